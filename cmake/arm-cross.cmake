# What the ARM toolchain files share. Each sets SAUCER_TRIPLET (Debian's GNU triplet) and
# SAUCER_QEMU (the qemu-user program that runs it), then includes this file.
#
# With -DSAUCER_SDL_SYSROOT=DIR (a sysroot laid out by scripts/arm-sysroot.sh) the whole game
# builds against Debian's own SDL 1.2 stack for the architecture; without it only the SDL-free
# core does (-DSAUCER_CORE_ONLY=ON).
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_C_COMPILER ${SAUCER_TRIPLET}-gcc)
set(CMAKE_CXX_COMPILER ${SAUCER_TRIPLET}-g++)
set(CMAKE_FIND_ROOT_PATH /usr/${SAUCER_TRIPLET})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
# try_compile projects read this file again and need the sysroot too.
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES SAUCER_SDL_SYSROOT)

# The C++ runtime is the cross compiler's shared one, which the handheld packages carry beside
# the C library (scripts/handheld-zips.sh). No run path goes into anything built: the programs
# run under qemu with the library path given, and the packages are started by their own loader
# with theirs.
set(CMAKE_SKIP_RPATH ON)

set(_saucer_qemu_env "")
if(SAUCER_SDL_SYSROOT)
    set(_libs ${SAUCER_SDL_SYSROOT}/usr/lib/${SAUCER_TRIPLET})
    set(_lib ${SAUCER_SDL_SYSROOT}/lib/${SAUCER_TRIPLET})
    list(APPEND CMAKE_FIND_ROOT_PATH ${SAUCER_SDL_SYSROOT})
    # The headers come as <SDL/SDL.h>; the libraries' own needs are found beside them at link time.
    string(APPEND CMAKE_CXX_FLAGS_INIT " -isystem ${SAUCER_SDL_SYSROOT}/usr/include")
    # (libpulse keeps its private half in a directory of its own.)
    string(APPEND CMAKE_EXE_LINKER_FLAGS_INIT "-Wl,-rpath-link,${_libs}:${_lib}:${_libs}/pulseaudio")
    set(ENV{PKG_CONFIG_LIBDIR} ${_libs}/pkgconfig)
    set(ENV{PKG_CONFIG_SYSROOT_DIR} ${SAUCER_SDL_SYSROOT})
    set(_saucer_qemu_env -E LD_LIBRARY_PATH=${_libs}:${_lib}:${_libs}/pulseaudio)
endif()
set(CMAKE_CROSSCOMPILING_EMULATOR ${SAUCER_QEMU} -L /usr/${SAUCER_TRIPLET} ${_saucer_qemu_env})
