# Cross-building for 64-bit Windows on Debian with mingw-w64 (make windows). The -posix compiler,
# as the -win32 one has no std::thread or std::mutex; everything linked in (-static), so that the
# programs need no DLL beside them; no link time stamp, so that two builds give the same bytes;
# SSE4.1, or the rounding of the machine's arithmetic is x87 code at a third of the speed.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(lw_mingw x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${lw_mingw}-gcc-posix)
set(CMAKE_CXX_COMPILER ${lw_mingw}-g++-posix)
set(CMAKE_RC_COMPILER ${lw_mingw}-windres)
set(CMAKE_FIND_ROOT_PATH /usr/${lw_mingw})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
set(CMAKE_CXX_FLAGS_INIT "-msse4.1")
set(CMAKE_C_FLAGS_INIT "-msse4.1")
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static -Wl,--no-insert-timestamp")
# ctest runs the Windows programs under Debian's 64-bit wine, without its wrapper's notes.
find_program(LW_WINE NAMES wine64 wine PATHS /usr/lib/wine NO_DEFAULT_PATH)
find_program(LW_WINE NAMES wine64 wine)
set(CMAKE_CROSSCOMPILING_EMULATOR ${LW_WINE})
