# The installed game in the layout of Debian's games: the program in games/, the pictures and
# sounds under share/games/saucer-range, and what a desktop needs to offer it in its menu (the
# entry, the icons, the AppStream description) with the manual page. `cpack -G DEB` packs it.

set(SAUCER_APP_ID org.hayloftbyteworks.saucer_range)
set(DIST_DIR ${CMAKE_SOURCE_DIR}/dist)
set(DIST_OUT ${CMAKE_BINARY_DIR}/dist)
set(ICON_DIR ${CMAKE_BINARY_DIR}/icons)
set(ICON_SIZES 16 22 24 32 48 64 128 256)

configure_file(${DIST_DIR}/${SAUCER_APP_ID}.metainfo.xml.in
               ${DIST_OUT}/${SAUCER_APP_ID}.metainfo.xml @ONLY)
configure_file(${DIST_DIR}/saucer-range.6.in ${DIST_OUT}/saucer-range.6 @ONLY)

# Manual pages are installed compressed; -n keeps the bytes the same on every build.
add_custom_command(
    OUTPUT ${DIST_OUT}/saucer-range.6.gz
    COMMAND gzip -9nf -k ${DIST_OUT}/saucer-range.6
    DEPENDS ${DIST_OUT}/saucer-range.6
    COMMENT "Compressing the manual page"
    VERBATIM)
add_custom_target(manual ALL DEPENDS ${DIST_OUT}/saucer-range.6.gz)

install(TARGETS saucer-range RUNTIME DESTINATION ${SAUCER_INSTALL_BINDIR})
install(DIRECTORY ${GAME_DIR}/bmp ${GAME_DIR}/wav DESTINATION ${SAUCER_INSTALL_DATADIR})
install(FILES ${DIST_DIR}/saucer-range.desktop DESTINATION share/applications)
install(FILES ${DIST_OUT}/${SAUCER_APP_ID}.metainfo.xml DESTINATION share/metainfo)
foreach(size IN LISTS ICON_SIZES)
    install(FILES ${ICON_DIR}/${size}/saucer-range.png
            DESTINATION share/icons/hicolor/${size}x${size}/apps)
endforeach()
install(FILES ${DIST_OUT}/saucer-range.6.gz DESTINATION share/man/man6)

set(CPACK_PACKAGE_NAME saucer-range)
set(CPACK_PACKAGE_VENDOR "Hayloft Byteworks")
set(CPACK_PACKAGE_CONTACT "Hayloft Byteworks <games@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "arcade game: defend the herd from the flying saucers")
set(CPACK_PACKAGE_DESCRIPTION
    "You are the Guy, a cowboy in a pickup truck, defending a herd of thirteen cows on a\n\
wrap-around prairie from flying saucers that beam up whatever passes under them.\n\
Throw forks at the saucers through five waves, then face the mother ship.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_GENERATOR DEB)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_STRIP_FILES ON)
include(CPack)
