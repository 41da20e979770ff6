# Shared by the window's tests and their wine prefix (sourced): Debian's 64-bit wine, quiet, on the
# test run's own prefix in the Windows build folder (never ~/.wine; not the unit tests' either, as
# these end what runs on theirs), with no offer to install .NET or a browser engine, no menu entries
# made on the desktop, and no sound drivers: the tests are of a clock without sound. The sourcing
# script sets build (that folder) first.
wine_dir=/usr/lib/wine
wine=$(command -v wine64 || echo "$wine_dir/wine64")
wineserver=$(command -v wineserver || echo "$wine_dir/wineserver")
export WINEPREFIX="$build/wine-window-prefix" WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml,winemenubuilder.exe,winealsa.drv,winepulse.drv,wineoss.drv=d"
