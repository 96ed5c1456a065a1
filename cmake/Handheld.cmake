# The game directory as the handheld's menu launcher expects it: the program, bmp/, wav/ and the
# launch script saucer-range.gpe that the menu lists and runs. The `handheld_package` target lays
# it out in build/handheld/saucer-range and packs it into saucer-range-handheld.zip, to be
# unpacked onto the handheld's card. Built with a handheld toolchain and -DSAUCER_HANDHELD=ON
# (see docs/HANDHELDS.md) the program is the handheld's own; on a desktop build the same target makes
# a directory that runs in place.

set(HANDHELD_DIR ${CMAKE_BINARY_DIR}/handheld/saucer-range)
set(HANDHELD_ZIP ${CMAKE_BINARY_DIR}/saucer-range-handheld.zip)

add_custom_command(
    OUTPUT ${HANDHELD_ZIP}
    COMMAND ${CMAKE_COMMAND} -E rm -rf ${HANDHELD_DIR}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${HANDHELD_DIR}
    COMMAND ${CMAKE_COMMAND} -E copy $<TARGET_FILE:saucer-range> ${HANDHELD_DIR}/
    COMMAND ${CMAKE_COMMAND} -E copy_directory ${GAME_DIR}/bmp ${HANDHELD_DIR}/bmp
    COMMAND ${CMAKE_COMMAND} -E copy_directory ${GAME_DIR}/wav ${HANDHELD_DIR}/wav
    COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_SOURCE_DIR}/dist/saucer-range.gpe ${HANDHELD_DIR}/
    COMMAND ${CMAKE_COMMAND} -E chdir ${CMAKE_BINARY_DIR}/handheld
            ${CMAKE_COMMAND} -E tar cf ${HANDHELD_ZIP} --format=zip saucer-range
    DEPENDS saucer-range ${GAME_DIR}/data.stamp ${CMAKE_SOURCE_DIR}/dist/saucer-range.gpe
    COMMENT "Laying out the handheld's game directory"
    VERBATIM)
add_custom_target(handheld_package ALL DEPENDS ${HANDHELD_ZIP})
