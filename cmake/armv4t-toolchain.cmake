# Cross builds for the handheld's own processor, an ARM920T (ARMv4T, no floating-point unit),
# with Debian's crossbuild-essential-armel: ARM code (no Thumb), soft-float calls for any
# floating point. Used for the SDL-free core; the programs run under qemu-arm with an ARMv5
# processor model, the oldest that Debian's armel C library runs on. See cmake/arm-cross.cmake.
set(CMAKE_SYSTEM_PROCESSOR arm)
set(SAUCER_TRIPLET arm-linux-gnueabi)
set(SAUCER_QEMU qemu-arm)
set(CMAKE_C_FLAGS_INIT "-march=armv4t -marm -mfloat-abi=soft")
set(CMAKE_CXX_FLAGS_INIT "-march=armv4t -marm -mfloat-abi=soft")
include(${CMAKE_CURRENT_LIST_DIR}/arm-cross.cmake)
