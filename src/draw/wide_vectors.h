// The blend loops run over many bytes at once. On x86-64 desktops they are built twice, for the
// baseline processor and for one with AVX2, and the one the processor can run is chosen when
// the program starts. Elsewhere (the handheld's ARM) the attribute is empty.
#pragma once

#if defined(__x86_64__) && defined(__GNUC__) && !defined(__clang__) && \
    !defined(__SANITIZE_ADDRESS__)
#define SAUCER_WIDE_VECTORS __attribute__((target_clones("avx2", "default")))
#define SAUCER_WIDE_VECTOR_CLONES 1
#else
#define SAUCER_WIDE_VECTORS
#endif
