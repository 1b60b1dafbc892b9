// From float to binary16. Both encoders round to nearest even and overflow to infinity; they differ
// in the codes that they give to NaNs, and in `zero_threshold`.
#pragma once

#include "builds/simd.h"

namespace zorvane::ZORVANE_BUILD {

inline const WriteConstants& table_at(const ConstantSlot* slot_zero) {
  return *reinterpret_cast<const WriteConstants*>(slot_zero + first_constant_slot);
}

// The single-pixel encoder: the codes of `colour`, in the first four lanes.
#ifdef __F16C__

/// A NaN keeps its sign and the leading bits of its payload.
inline half8 float_to_half(float4 colour, const ConstantSlot* /*write_constants*/) {
  return _mm_cvtps_ph(colour, _MM_FROUND_TO_NEAREST_INT);
}

#else

/// For a magnitude with exponent E, floats near 2^(E + 13) are one binary16 step apart, so adding
/// such a float rounds the magnitude and leaves its eleven bits at the bottom of the sum. The
/// addend carries E + 14 in bits 10 to 14, where the hidden bit raises it to the code's exponent.
/// Below 2^-14 the addend is 0.5, whose neighbours are one subnormal step away. NaN gives 0xFFFF.
inline half8 float_to_half(float4 colour, const ConstantSlot* write_constants) {
  const WriteConstants& k = table_at(write_constants);
  const uint4 sign = as<uint4>(colour) & k.sign_mask;
  const uint4 magnitude = as<uint4>(colour) & ~k.sign_mask;
  const uint4 is_nan = as<int4>(magnitude) > as<int4>(k.exponent_mask);
  const float4 clamped = min(as<float4>(magnitude), k.overflow_clamp);
  const uint4 exponent = as<uint4>(clamped) & k.exponent_mask;
  const float4 addend = max(as<float4>(exponent + k.rebias + (exponent >> 13)), k.denormal_bias);
  const auto codes = as<half8>(as<uint4>(clamped + addend) | (sign | is_nan) >> 16);
  return __builtin_shufflevector(codes, codes, 0, 2, 4, 6, -1, -1, -1, -1);
}

#endif

/// The codes of four magnitudes, one to a lane; a NaN gives more than 0x7FFF. Adding and then
/// subtracting 2^(E + 13) rounds a magnitude with exponent E to binary16 precision. Rescaled to the
/// binary16 exponent bias, the result holds its code in bits 13 and up.
inline int4 magnitude_codes(float4 values, const WriteConstants& k) {
  const auto magnitude = as<float4>(as<uint4>(values) & ~k.sign_mask);
  const float4 clamped = min(k.overflow_clamp, magnitude);  // in this order NaN stays NaN
  // Subnormal codes have the precision of E = -14. The upper words suffice to compare exponents.
  const uint4 normal = _mm_max_epi16(as<half8>(clamped), as<half8>(k.min_normal));
  const auto addend = as<float4>((normal + k.quantum_offset) & k.exponent_mask);
  const float4 rounded = (clamped + addend) - addend;
  return as<int4>(as<uint4>(rounded * k.rebias_scale) >> 13) & ~(magnitude < k.zero_threshold);
}

/// The four-pixel encoder: the codes of `a`, then those of `b`. The saturating packs turn NaN into
/// 0x7FFF and carry each float's sign into its word.
inline half8 floats_to_halves(float4 a, float4 b, const WriteConstants& k) {
  const half8 magnitudes = _mm_packs_epi32(magnitude_codes(a, k), magnitude_codes(b, k));
  const half8 signed_words = _mm_packs_epi32(as<int4>(a), as<int4>(b));
  return magnitudes | (signed_words & as<half8>(k.sign_word_mask));
}

}  // namespace zorvane::ZORVANE_BUILD
