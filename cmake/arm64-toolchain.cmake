# Cross builds for 64-bit ARM with Debian's crossbuild-essential-arm64; the programs run under
# qemu-aarch64 (Debian's qemu-user). See cmake/arm-cross.cmake.
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(SAUCER_TRIPLET aarch64-linux-gnu)
set(SAUCER_QEMU qemu-aarch64)
include(${CMAKE_CURRENT_LIST_DIR}/arm-cross.cmake)
