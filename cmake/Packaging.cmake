# What `cmake --install` puts beside the programs, and the Debian package CPack makes of it.
# The project's version and the release date below feed the manual pages, the AppStream release,
# the package's changelog and the package itself.
set(LW_RELEASE_DATE 2026-12-24)
set(LW_HOMEPAGE https://github.com/lumenwatch/lumenwatch)
set(LW_PICTURES_URL https://raw.githubusercontent.com/lumenwatch/lumenwatch/v${PROJECT_VERSION}/docs)
# Whoever builds the package for a distribution names themselves here.
set(LW_DEB_MAINTAINER "The LumenWatch authors <lumenwatch@users.noreply.github.com>"
    CACHE STRING "Maintainer field of the Debian package")
set(lw_doc_dir ${CMAKE_INSTALL_DATAROOTDIR}/doc/lumenwatch)
set(lw_data ${CMAKE_BINARY_DIR}/data)

# Manual pages carry the version; installed compressed, as Debian ships them. The window's page,
# like its desktop files below, comes only with the window program.
set(lw_pages lumenwatch-replay.1)
if(TARGET lumenwatch)
  list(APPEND lw_pages lumenwatch.1)
endif()
set(lw_man_pages)
foreach(page IN LISTS lw_pages)
  configure_file(docs/man/${page} ${lw_data}/${page} @ONLY)
  add_custom_command(OUTPUT ${lw_data}/${page}.gz
                     COMMAND gzip -n -9 -k -f ${page}
                     WORKING_DIRECTORY ${lw_data} DEPENDS ${lw_data}/${page})
  list(APPEND lw_man_pages ${lw_data}/${page}.gz)
endforeach()

configure_file(docs/desktop/lumenwatch.metainfo.xml ${lw_data}/${LW_APP_ID}.metainfo.xml @ONLY)
configure_file(docs/desktop/lumenwatch.desktop ${lw_data}/${LW_APP_ID}.desktop @ONLY)

# Debian's copyright file: each licence's terms, from their first word, indented as its format asks.
function(lw_deb_licence_text file first_word out)
  file(READ ${file} text)
  string(FIND "${text}" "${first_word}" from)
  string(SUBSTRING "${text}" ${from} -1 text)
  string(STRIP "${text}" text)
  string(REGEX REPLACE "\n\n" "\n.\n" text "${text}")
  string(REGEX REPLACE "\n" "\n " text "${text}")
  set(${out} " ${text}" PARENT_SCOPE)
endfunction()
lw_deb_licence_text(${CMAKE_SOURCE_DIR}/LICENSE Permission lw_mit_text)
lw_deb_licence_text(${CMAKE_SOURCE_DIR}/docs/fonts/LICENSE-spleen.txt Redistribution lw_spleen_text)
configure_file(cmake/debian/copyright.in ${lw_data}/copyright @ONLY)

# A native package's changelog, in Debian's format; what each release brings is in CHANGELOG.md.
execute_process(COMMAND date -u -R -d ${LW_RELEASE_DATE} OUTPUT_VARIABLE lw_release_rfc2822
                OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
configure_file(cmake/debian/changelog.in ${lw_data}/changelog @ONLY)
add_custom_command(OUTPUT ${lw_data}/changelog.gz COMMAND gzip -n -9 -k -f changelog
                   WORKING_DIRECTORY ${lw_data} DEPENDS ${lw_data}/changelog)
add_custom_target(lw_installed_data ALL DEPENDS ${lw_man_pages} ${lw_data}/changelog.gz)

install(FILES ${lw_man_pages} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
if(TARGET lumenwatch)
  install(FILES ${lw_data}/${LW_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/applications)
  install(FILES ${lw_data}/${LW_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/metainfo)
  install(FILES docs/desktop/lumenwatch.svg DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/icons/hicolor/scalable/apps)
  install(FILES docs/xscreensaver/lumenwatch.xml DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/xscreensaver/config)
  foreach(size 16 32 48 256)
    install(FILES docs/desktop/lumenwatch-${size}.png DESTINATION
            ${CMAKE_INSTALL_DATAROOTDIR}/icons/hicolor/${size}x${size}/apps RENAME lumenwatch.png)
  endforeach()
endif()
install(FILES LICENSE docs/fonts/LICENSE-spleen.txt CHANGELOG.md ${lw_data}/copyright ${lw_data}/changelog.gz
        DESTINATION ${lw_doc_dir})

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME lumenwatch)
set(CPACK_PACKAGE_VENDOR "The LumenWatch authors")
set(CPACK_PACKAGE_CONTACT "${LW_DEB_MAINTAINER}")
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE ${LW_HOMEPAGE})
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
# On a Wayland compositor that leaves window frames to the programs (weston, for one), SDL draws
# the window's frame through a libdecor plugin; without one the window has none.
if(TARGET lumenwatch)
  set(CPACK_DEBIAN_PACKAGE_RECOMMENDS libdecor-0-plugin-1-cairo)
endif()
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "desk clock with drifting stars, an alarm and a graphic show")
# CPack puts the summary first and indents the rest as the control file wants.
set(CPACK_PACKAGE_DESCRIPTION "LumenWatch is a desk clock in the manner of the late 1980s: stars drift from
right to left behind a 12-hour time and date readout, an alarm rings as a
rising sweep of tones until a key is pressed, and a graphic show of mirrored
line figures runs for as many minutes as asked. It runs on an emulated
640x480 16-colour and 320x200 256-colour display, in a window or full screen.

The package also holds lumenwatch-replay, which runs the clock without a
window from a script of timed key presses and screenshots.")
include(CPack)
