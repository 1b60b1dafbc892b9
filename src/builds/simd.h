// The vector vocabulary of the library, and the few primitives that differ between builds.
//
// Every source is compiled once per build, with ZORVANE_BUILD naming it. All code lives in the
// namespace of that name and calls nothing of the standard library, so that the linker can never
// merge an AVX copy of an inline function into an SSE build.
#pragma once

#include <immintrin.h>

#include <cstddef>
#include <cstdint>

#include "zorvane/zorvane.h"

namespace zorvane::ZORVANE_BUILD {

inline constexpr Build build = Build::ZORVANE_BUILD;
inline constexpr bool has_byte_shuffle = build != Build::SSE3;

using std::byte;
using std::int32_t;
using std::int64_t;
using std::ptrdiff_t;
using std::uint16_t;
using std::uint32_t;
using std::uint64_t;

/// Eight binary16 codes. The lanes are signed because SSE2 compares no other way.
using half8 = std::int16_t __attribute__((vector_size(16)));
using ulong2 = uint64_t __attribute__((vector_size(16)));

inline constexpr int4 lane_index = {0, 1, 2, 3};

// ---- Bits and memory ----

template <class To, class From>
inline To as(From bits) {
  return __builtin_bit_cast(To, bits);
}

template <class T>
inline T load(const void* from) {
  T value;
  __builtin_memcpy(&value, from, sizeof value);
  return value;
}

template <class T>
inline void store(void* to, T value) {
  __builtin_memcpy(to, &value, sizeof value);
}

/// For the hosts' float arrays, which are aligned to 16 bytes however wide `T` is.
template <class T>
inline T load_aligned(const float* from) {
  T value;
  __builtin_memcpy(&value, __builtin_assume_aligned(from, 16), sizeof value);
  return value;
}

template <class T>
inline void store_aligned(float* to, T value) {
  __builtin_memcpy(__builtin_assume_aligned(to, 16), &value, sizeof value);
}

/// `v`, with its origin hidden from the optimiser. Clang merges a shuffle with the loads and
/// shuffles before it, and for 16-bit lanes the outcome can be ten times what was written.
template <class Vector>
inline Vector settled(Vector v) {
  __asm__("" : "+x"(v));
  return v;
}

// ---- Lanes ----

inline float4 splat(float x) { return float4{x, x, x, x}; }
inline int4 splat(int32_t x) { return int4{x, x, x, x}; }

inline float4 low(float8 v) { return __builtin_shufflevector(v, v, 0, 1, 2, 3); }
inline float4 high(float8 v) { return __builtin_shufflevector(v, v, 4, 5, 6, 7); }
inline float8 concat(float4 a, float4 b) {
  return __builtin_shufflevector(a, b, 0, 1, 2, 3, 4, 5, 6, 7);
}

/// The lanes of `v` in general registers. Two 64-bit moves and two shifts are cheaper than the four
/// lane extracts that the compiler would turn them into, were it not for the empty `asm`.
inline void extract(int4 v, uint64_t (&lanes)[4]) {
  for (int k = 0; k < 4; k += 2) {
    uint64_t both = as<ulong2>(v)[k / 2];
    __asm__("" : "+r"(both));
    lanes[k] = both & 0xFFFFFFFF;
    lanes[k + 1] = both >> 32;
  }
}

/// Bit k is the sign of lane k: set where a comparison holds, or where an index is negative.
inline unsigned signs(int4 v) { return _mm_movemask_ps(as<float4>(v)); }
inline bool any(int4 v) { return signs(v) != 0; }
inline bool all(int4 v) { return signs(v) == 0b1111; }

// ---- Arithmetic ----

/// Both give `b` where either operand is NaN. The rules rely on it to turn NaN into a bound.
inline float4 min(float4 a, float4 b) { return _mm_min_ps(a, b); }
inline float4 max(float4 a, float4 b) { return _mm_max_ps(a, b); }

/// One instruction from SSE4.1 on, a compare and a select before.
inline int4 min(int4 a, int4 b) { return a < b ? a : b; }
inline int4 max(int4 a, int4 b) { return a > b ? a : b; }

inline int64_t min(int64_t a, int64_t b) { return a < b ? a : b; }
inline int64_t max(int64_t a, int64_t b) { return a > b ? a : b; }

inline float4 abs(float4 x) { return as<float4>(as<int4>(x) & 0x7FFFFFFF); }
inline float4 to_float(int4 x) { return __builtin_convertvector(x, float4); }

/// Toward zero, and to nearest even. NaN and all that 32 bits cannot hold give -2^31.
inline int4 trunc_to_int(float4 x) { return as<int4>(_mm_cvttps_epi32(x)); }
inline int4 round_to_int(float4 x) { return as<int4>(_mm_cvtps_epi32(x)); }

#ifdef __SSE4_1__

inline float4 floor(float4 x) { return _mm_round_ps(x, _MM_FROUND_TO_NEG_INF | _MM_FROUND_NO_EXC); }
inline float4 rint(float4 x) {
  return _mm_round_ps(x, _MM_FROUND_TO_NEAREST_INT | _MM_FROUND_NO_EXC);
}

#else

/// A round trip through integers fails from 2^31 on, but from 2^23 on every float is whole already.
inline float4 unless_whole(float4 x, int4 rounded) {
  return abs(x) < 0x1p23F ? to_float(rounded) : x;
}

inline float4 floor(float4 x) {
  const int4 truncated = trunc_to_int(x);
  return unless_whole(x, truncated + (x < to_float(truncated)));  // a true comparison is -1
}
inline float4 rint(float4 x) { return unless_whole(x, round_to_int(x)); }

#endif

}  // namespace zorvane::ZORVANE_BUILD
