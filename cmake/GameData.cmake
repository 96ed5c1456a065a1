# The game's generated pictures, sounds and record files, written into GAME_DIR: the game
# directory of the desktop build, and the data bundle's source in the browser build.
set(GAME_DIR ${CMAKE_BINARY_DIR}/game)
find_program(DATA_PYTHON python3 PATHS /usr/bin NO_DEFAULT_PATH REQUIRED)
file(GLOB_RECURSE DATAGEN_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tools/datagen/*.py)
# The handheld's build gets the help page and the name entry that name the pad's buttons.
set(DATA_FLAVOUR)
if(SAUCER_HANDHELD)
    set(DATA_FLAVOUR --handheld)
endif()
add_custom_command(
    OUTPUT ${GAME_DIR}/data.stamp
    COMMAND ${DATA_PYTHON} ${CMAKE_SOURCE_DIR}/tools/datagen/make_data.py --out ${GAME_DIR}
            ${DATA_FLAVOUR} --icons ${CMAKE_BINARY_DIR}/icons
    COMMAND ${CMAKE_COMMAND} -E touch ${GAME_DIR}/data.stamp
    DEPENDS ${DATAGEN_SOURCES}
    COMMENT "Generating the game data and the desktop icons"
    VERBATIM)
add_custom_target(gamedata ALL DEPENDS ${GAME_DIR}/data.stamp)
