# The browser build (scripts/build-web.sh): SDL 1.2 compiled from Debian's source package with the
# game's own web back end in place of its dummy drivers, the game's sources unchanged on top, and
# the page, the program's .js and .wasm and the data bundle written to site/.
enable_language(C)

set(SAUCER_SDL12_SOURCE "" CACHE PATH "SDL 1.2's source tree, as scripts/build-web.sh fetches it")
if(NOT EXISTS "${SAUCER_SDL12_SOURCE}/src/SDL.c")
    message(FATAL_ERROR "SAUCER_SDL12_SOURCE must name SDL 1.2's source tree (scripts/build-web.sh)")
endif()
set(SDL12 ${SAUCER_SDL12_SOURCE})
set(WEB_DIR ${CMAKE_SOURCE_DIR}/web)

# SDL's public headers with the web build's settings and the game's mixer and picture headers,
# reachable as <SDL/SDL.h> and as <SDL.h>.
set(WEB_INCLUDE ${CMAKE_BINARY_DIR}/sdl-include)
file(GLOB SDL12_HEADERS ${SDL12}/include/*.h)
list(FILTER SDL12_HEADERS EXCLUDE REGEX "SDL_config.*\\.h$")
file(COPY ${SDL12_HEADERS} ${WEB_DIR}/sdl/SDL_config.h ${WEB_DIR}/include/SDL/SDL_mixer.h
     ${WEB_DIR}/include/SDL/SDL_image.h DESTINATION ${WEB_INCLUDE}/SDL)

file(GLOB SDL12_SOURCES
    ${SDL12}/src/*.c
    ${SDL12}/src/audio/SDL_audio.c ${SDL12}/src/audio/SDL_audiocvt.c
    ${SDL12}/src/audio/SDL_mixer.c ${SDL12}/src/audio/SDL_wave.c
    ${SDL12}/src/audio/dummy/*.c
    ${SDL12}/src/cdrom/SDL_cdrom.c ${SDL12}/src/cdrom/dummy/*.c
    ${SDL12}/src/cpuinfo/*.c
    ${SDL12}/src/events/*.c
    ${SDL12}/src/file/*.c
    ${SDL12}/src/joystick/SDL_joystick.c ${SDL12}/src/joystick/dummy/*.c
    ${SDL12}/src/loadso/dummy/*.c
    ${SDL12}/src/stdlib/*.c
    ${SDL12}/src/thread/SDL_thread.c ${SDL12}/src/thread/generic/*.c
    ${SDL12}/src/timer/SDL_timer.c
    ${SDL12}/src/video/*.c)
# SDL's own code is not held to the game's warnings.
set_source_files_properties(${SDL12_SOURCES} PROPERTIES COMPILE_OPTIONS "-w")
add_library(sdl12_web STATIC ${SDL12_SOURCES} ${WEB_DIR}/sdl/web_video.c ${WEB_DIR}/sdl/web_timer.c)
target_include_directories(sdl12_web PUBLIC ${WEB_INCLUDE} ${WEB_INCLUDE}/SDL)
target_include_directories(sdl12_web PRIVATE ${SDL12}/src)

file(GLOB_RECURSE GAME_SOURCES CONFIGURE_DEPENDS
    src/shell/*.cpp src/draw/*.cpp src/front/*.cpp src/sound/*.cpp src/platform/*.cpp)
list(REMOVE_ITEM GAME_SOURCES ${CMAKE_SOURCE_DIR}/src/shell/main.cpp)
add_executable(saucer-range ${GAME_SOURCES} ${WEB_DIR}/main.cpp ${WEB_DIR}/mixer.cpp
               ${WEB_DIR}/image.cpp ${WEB_DIR}/later.cpp)
target_link_libraries(saucer-range PRIVATE saucer_core sdl12_web)
target_compile_definitions(saucer-range PRIVATE SAUCER_WEB=1 SAUCER_VERSION="${PROJECT_VERSION}"
                           SAUCER_DATA_FROM_BIN="../share/games/saucer-range")
target_compile_definitions(saucer_core PUBLIC SAUCER_WEB=1)
# emscripten's copy of stb_image decodes the pictures; its warnings are not the game's.
set_source_files_properties(${WEB_DIR}/image.cpp PROPERTIES
    COMPILE_OPTIONS "-isystem;${EMSCRIPTEN_ROOT_PATH}/third_party")

# The data, generated as for the desktop. What the first pictures need is packed into the bundle
# that lands in /game before the game starts; the other pictures and the sounds (as MP3) become
# files of the site that the page fetches while the game runs, with stand-ins in the bundle
# (tools/web/site_data.py).
include(${CMAKE_SOURCE_DIR}/cmake/GameData.cmake)
set(SITE_DIR ${CMAKE_BINARY_DIR}/site)
set(WEB_BUNDLE ${CMAKE_BINARY_DIR}/bundle)
set(LATER_LIST ${CMAKE_BINARY_DIR}/later.txt)
# The packers the site is made with: a missing one stops the configure rather than the build.
# site_data.py runs lame and zopflipng by name, as found on the PATH.
find_program(LAME lame REQUIRED)
find_program(ZOPFLI zopfli REQUIRED)
find_program(ZOPFLIPNG zopflipng REQUIRED)
add_custom_command(
    OUTPUT ${LATER_LIST}
    COMMAND ${DATA_PYTHON} ${CMAKE_SOURCE_DIR}/tools/web/site_data.py ${GAME_DIR} ${WEB_BUNDLE}
            ${SITE_DIR} ${LATER_LIST}
    DEPENDS ${GAME_DIR}/data.stamp ${CMAKE_SOURCE_DIR}/tools/web/site_data.py
    COMMENT "Packing the game data for the page"
    VERBATIM)
add_custom_target(webdata DEPENDS ${LATER_LIST})
add_dependencies(webdata gamedata)
add_dependencies(saucer-range webdata)

# The program is linked beside the site; the site gets it compressed (below).
set(PROGRAM_DIR ${CMAKE_BINARY_DIR}/program)
set_target_properties(saucer-range PROPERTIES OUTPUT_NAME saucer-range SUFFIX ".js"
                      RUNTIME_OUTPUT_DIRECTORY ${PROGRAM_DIR} LINK_DEPENDS ${LATER_LIST})
target_link_options(saucer-range PRIVATE
    -sASYNCIFY -sASYNCIFY_STACK_SIZE=65536 -sALLOW_MEMORY_GROWTH=1 -sENVIRONMENT=web
    -sEXIT_RUNTIME=1 -sFORCE_FILESYSTEM=1
    "-sEXPORTED_RUNTIME_METHODS=['FS','addRunDependency','removeRunDependency']"
    "SHELL:--preload-file ${WEB_BUNDLE}/bmp@/game/bmp" "SHELL:--preload-file ${WEB_BUNDLE}/wav@/game/wav")

# The program's three files travel gzip-compressed whatever the host does (a static host need not
# compress), by zopfli, which packs gzip tighter than gzip itself: the page unpacks them with the
# browser's own DecompressionStream.
set(PROGRAM_PACKS)
foreach(ext js wasm data)
    set(pack ${SITE_DIR}/saucer-range.${ext}.gz)
    add_custom_command(OUTPUT ${pack}
        COMMAND sh -c "\"$0\" -c \"$1\" > \"$2\"" ${ZOPFLI} ${PROGRAM_DIR}/saucer-range.${ext} ${pack}
        COMMAND ${CMAKE_COMMAND} -E rm -f ${SITE_DIR}/saucer-range.${ext}
        DEPENDS saucer-range $<TARGET_FILE:saucer-range>
        VERBATIM)
    list(APPEND PROGRAM_PACKS ${pack})
endforeach()
add_custom_target(program_packs ALL DEPENDS ${PROGRAM_PACKS})
# The page itself, copied whenever it changes.
set(PAGE_FILES index.html page.css keys.js screen.js touch.js storage.js loading.js page.js
               manifest.webmanifest)
set(PAGE_COPIES)
foreach(name ${PAGE_FILES})
    add_custom_command(OUTPUT ${SITE_DIR}/${name}
        COMMAND ${CMAKE_COMMAND} -E copy ${WEB_DIR}/page/${name} ${SITE_DIR}/${name}
        DEPENDS ${WEB_DIR}/page/${name} VERBATIM)
    list(APPEND PAGE_COPIES ${SITE_DIR}/${name})
endforeach()
# The page's icons, drawn by the data generator like the desktop's.
set(WEB_ICONS ${SITE_DIR}/icon-32.png ${SITE_DIR}/icon-192.png ${SITE_DIR}/icon-512.png)
add_custom_command(OUTPUT ${WEB_ICONS}
    COMMAND ${DATA_PYTHON} ${CMAKE_SOURCE_DIR}/tools/datagen/make_data.py --web-icons ${SITE_DIR}
    DEPENDS ${DATAGEN_SOURCES}
    COMMENT "Drawing the page's icons"
    VERBATIM)
add_custom_target(page ALL DEPENDS ${PAGE_COPIES} ${WEB_ICONS})
# Last, the site's list of files with their sizes and content hashes (files.js, for the page's
# loading) and the service worker that keeps them (sw.js).
add_custom_command(OUTPUT ${SITE_DIR}/sw.js ${SITE_DIR}/files.js
    COMMAND ${DATA_PYTHON} ${CMAKE_SOURCE_DIR}/tools/web/site_manifest.py ${SITE_DIR} ${LATER_LIST}
            ${WEB_DIR}/page/sw.js.in
    DEPENDS ${PAGE_COPIES} ${WEB_ICONS} ${PROGRAM_PACKS} ${LATER_LIST} ${WEB_DIR}/page/sw.js.in
            ${CMAKE_SOURCE_DIR}/tools/web/site_manifest.py
    VERBATIM)
add_custom_target(service_worker ALL DEPENDS ${SITE_DIR}/sw.js)
add_dependencies(service_worker page program_packs webdata)
