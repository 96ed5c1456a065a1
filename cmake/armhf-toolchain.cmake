# Cross builds for 32-bit ARM (ARMv7, hard float) with Debian's crossbuild-essential-armhf; the
# programs run under qemu-arm (Debian's qemu-user), which ctest and test discovery use on their
# own. See cmake/arm-cross.cmake.
set(CMAKE_SYSTEM_PROCESSOR arm)
set(SAUCER_TRIPLET arm-linux-gnueabihf)
set(SAUCER_QEMU qemu-arm)
include(${CMAKE_CURRENT_LIST_DIR}/arm-cross.cmake)
