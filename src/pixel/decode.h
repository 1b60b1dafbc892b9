// From binary16 to float, exactly.
#pragma once

#include "builds/simd.h"

namespace zorvane::ZORVANE_BUILD {

struct TwoTexels {
  float4 first, second;
};

#ifdef __F16C__

inline float8 half_to_float(half8 codes) { return _mm256_cvtph_ps(codes); }

// The first four codes of each argument. Keeping to 128 bits spares a read its `vzeroupper`.
inline float4 texel_to_float(half8 codes) { return _mm_cvtph_ps(codes); }
inline TwoTexels texels_to_float(half8 a, half8 b) { return {_mm_cvtph_ps(a), _mm_cvtph_ps(b)}; }

#else

/// Moved 13 bits up, a code's exponent and fraction stand where a float has them, and that float is
/// the code's value times 2^-112, subnormals included: one exact multiplication finishes the job.
/// The two words of each float are built apart, so that every integer step serves eight codes.
/// A NaN comes out quiet, with its payload and without its sign.
inline float8 half_to_float(half8 codes) {
  const half8 magnitude = codes & 0x7FFF;
  // Infinity and NaN have five exponent bits set, and need all eight.
  const half8 exponent_fill = (magnitude > 0x7BFF) & 0x7000;
  // As integers the negative NaNs are -1023 to -1. Adding 1023 clears their signs and no other.
  const half8 sign = as<half8>(_mm_adds_epi16(codes, _mm_set1_epi16(1023))) & ~0x7FFF;
  const half8 upper = sign | exponent_fill | magnitude >> 3;
  const half8 lower = _mm_slli_epi16(codes, 13);
  return concat(as<float4>(_mm_unpacklo_epi16(lower, upper)),
                as<float4>(_mm_unpackhi_epi16(lower, upper))) *
         0x1p112F;
}

// The first four codes of each argument.
inline float4 texel_to_float(half8 codes) { return low(half_to_float(codes)); }
inline TwoTexels texels_to_float(half8 a, half8 b) {
  const float8 both = half_to_float(_mm_unpacklo_epi64(a, b));
  return {low(both), high(both)};
}

#endif

/// What an integer read makes of the first four codes: the codes themselves, except in the SSE3
/// build, which rounds their values. Hosts may rely on either.
inline int4 half_to_int(half8 codes) {
  if constexpr (build == Build::SSE3) return round_to_int(texel_to_float(codes));
  return _mm_unpacklo_epi16(codes, _mm_setzero_si128());
}

}  // namespace zorvane::ZORVANE_BUILD
