#pragma once

// Marks a plain array loop to be compiled twice, for plain x86-64 and for AVX2, the loader
// picking the one the processor runs. Same operations, same results.
#if defined(__x86_64__) && defined(__GNUC__) && !defined(__clang__)
#define MAPLORE_VECTOR_CLONES __attribute__((target_clones("avx2", "default")))
#else
#define MAPLORE_VECTOR_CLONES
#endif
