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

# The package's changelog, compressed the same way.
add_custom_command(
    OUTPUT ${DIST_OUT}/changelog.gz
    COMMAND ${CMAKE_COMMAND} -E copy ${DIST_DIR}/changelog ${DIST_OUT}/changelog
    COMMAND gzip -9nf ${DIST_OUT}/changelog
    DEPENDS ${DIST_DIR}/changelog
    COMMENT "Compressing the changelog"
    VERBATIM)
add_custom_target(changelog ALL DEPENDS ${DIST_OUT}/changelog.gz)

install(TARGETS saucer-range RUNTIME DESTINATION ${SAUCER_INSTALL_BINDIR})
# The compiler's name and version in the .comment section are of no use to the installed program
# (Debian's packages leave it out too).
install(CODE "execute_process(COMMAND ${CMAKE_OBJCOPY} --remove-section=.comment
    \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${SAUCER_INSTALL_BINDIR}/saucer-range\"
    COMMAND_ERROR_IS_FATAL ANY)")
install(DIRECTORY ${GAME_DIR}/bmp ${GAME_DIR}/wav DESTINATION ${SAUCER_INSTALL_DATADIR})
install(FILES ${DIST_DIR}/saucer-range.desktop DESTINATION share/applications)
install(FILES ${DIST_OUT}/${SAUCER_APP_ID}.metainfo.xml DESTINATION share/metainfo)
foreach(size IN LISTS ICON_SIZES)
    install(FILES ${ICON_DIR}/${size}/saucer-range.png
            DESTINATION share/icons/hicolor/${size}x${size}/apps)
endforeach()
install(FILES ${DIST_OUT}/saucer-range.6.gz DESTINATION share/man/man6)
install(FILES ${DIST_DIR}/copyright ${DIST_OUT}/changelog.gz DESTINATION share/doc/saucer-range)

set(CPACK_PACKAGE_NAME saucer-range)
set(CPACK_PACKAGE_VENDOR "Hayloft Byteworks")
set(CPACK_PACKAGE_CONTACT "Hayloft Byteworks <games@hayloftbyteworks.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "arcade game: defend the herd from the flying saucers")
set(CPACK_PACKAGE_DESCRIPTION
    "You are the Guy, a cowboy in a pickup truck, defending a herd of thirteen\n\
cows on a wrap-around prairie from flying saucers that beam up whatever\n\
passes under them. Throw forks at the saucers through five waves, then face\n\
the mother ship. Made for 320 x 240 handhelds; on the desktop it plays with\n\
the keyboard or a gamepad, sharp at any whole scale.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_GENERATOR DEB)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
# What dpkg-shlibdeps finds, except that SDL 1.2 is either of the two the game is tested with:
# Debian's sdl12-compat first, or the classic SDL 1.2.15 (scripts/check-deb.sh plays the
# installed program on both).
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS OFF)
set(CPACK_DEBIAN_PACKAGE_DEPENDS
    "libc6 (>= 2.34), libgcc-s1 (>= 3.4), libstdc++6 (>= 11), \
libsdl1.2-compat-shim (>= 1.2.60) | libsdl1.2debian (>= 1.2.15), \
libsdl-image1.2 (>= 1.2.10), libsdl-mixer1.2 (>= 1.2.12), libsdl-gfx1.2-5 (>= 2.0.25)")
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_RESOURCE_FILE_LICENSE ${CMAKE_SOURCE_DIR}/LICENSE)
include(CPack)
