// The vector types of the entries' signatures. They must be true vectors: a struct of the same
// size would travel in other registers.
#pragma once

#include <cstdint>

namespace zorvane {

using int2 = std::int32_t __attribute__((vector_size(8)));
using int4 = std::int32_t __attribute__((vector_size(16)));
using uint4 = std::uint32_t __attribute__((vector_size(16)));
using float4 = float __attribute__((vector_size(16)));
using float8 = float __attribute__((vector_size(32)));

/// Four colours, returned in xmm0-3 (SSE builds) or ymm0-1 (AVX builds). Channel c of pixel k is
/// float 4k + c in the regular layout and float 4c + k in the transposed one.
using Read4Result = float __attribute__((vector_size(64)));

/// The caller's area for eight colours. Channel c of pixel k is float 4k + c in the regular layout
/// and float 8c + k in the transposed one.
struct alignas(16) Read8Result {
  float values[32];
};

}  // namespace zorvane
