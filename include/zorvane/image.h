// The records that a host owns and fills: the image descriptor and the two constant tables.
#pragma once

#include <cstddef>
#include <cstdint>

#include "zorvane/vectors.h"

namespace zorvane {

/// Three little-endian IEEE 754 binary16 values. Pixels need no alignment; alpha reads as 1.0.
struct [[gnu::packed]] StoredPixel {
  std::uint16_t r, g, b;
};
static_assert(sizeof(StoredPixel) == 6 && alignof(StoredPixel) == 1);

/// A constant table is an array of these, addressed by a signed slot number.
using ConstantSlot = uint4;

/// Pixel (x, y, z) starts at `data` + z * `slice_pitch` + y * `row_pitch` + x * 6.
struct ImageDescriptor {
  int4 max_index;  ///< width - 1, height - 1, depth or layer count - 1; lane 3 is ignored
  float4 size;     ///< `max_index` + 1 in every lane that the image has
  std::uint64_t row_pitch;
  std::uint64_t slice_pitch;
  void* data;
  const ConstantSlot* read_constants;   ///< `slot_zero` of a `ReadConstants`
  const ConstantSlot* write_constants;  ///< `slot_zero` of a `WriteConstants`
};
static_assert(alignof(ImageDescriptor) == 16);
static_assert(offsetof(ImageDescriptor, max_index) == 0);
static_assert(offsetof(ImageDescriptor, size) == 16);
static_assert(offsetof(ImageDescriptor, row_pitch) == 32);
static_assert(offsetof(ImageDescriptor, slice_pitch) == 40);
static_assert(offsetof(ImageDescriptor, data) == 48);
static_assert(offsetof(ImageDescriptor, read_constants) == 56);
static_assert(offsetof(ImageDescriptor, write_constants) == 64);

/// Both constant tables begin at this slot, ahead of the slot that descriptors point to.
inline constexpr int first_constant_slot = -4;

/// The constants of the reads. A default-constructed table is ready to use, for every image.
struct ReadConstants {
  uint4 sign_mask = uint4{} + 0x80000000;
  ConstantSlot unused0[1] = {};
  uint4 inf_nan_threshold = uint4{} + 0x7BFF0000;
  uint4 inf_nan_exponent = uint4{} + 0x7F800000;
  float4 exponent_scale = float4{} + 0x1p112F;
  ConstantSlot unused1[2] = {};
  float4 point_five = float4{} + 0.5F;
  ConstantSlot unused2[2] = {};
  float4 one = float4{} + 1.0F;
  float4 integral_threshold = float4{} + 0x1p23F;
  ConstantSlot unused3[4] = {};
  int4 lane_index = {0, 1, 2, 3};
  uint4 upper_word_mask = uint4{} + 0xFFFF0000;
  ConstantSlot unused4[2] = {};
  float4 four = float4{} + 4.0F;
};

/// The constants of the encoders. A default-constructed table is ready to use, for every image.
struct WriteConstants {
  uint4 sign_mask = uint4{} + 0x80000000;
  float4 denormal_bias = float4{} + 0.5F;
  ConstantSlot unused0[11] = {};
  uint4 sign_word_mask = uint4{} + 0x80008000;
  uint4 exponent_mask = uint4{} + 0x7F800000;
  uint4 quantum_offset = uint4{} + (13 << 23);
  float4 min_normal = float4{} + 0x1p-14F;
  float4 overflow_clamp = float4{} + 65536.0F;
  /// The host's one choice: writes of whole groups store smaller magnitudes as signed zeros.
  float4 zero_threshold = {};
  float4 rebias_scale = float4{} + 0x1p-112F;
  ConstantSlot unused1[1] = {};
  uint4 rebias = uint4{} + ((13 << 23) - (113 << 10));
  std::uint8_t pack_shuffle[16] = {0, 1, 4, 5, 8, 9};
};

inline const ConstantSlot* slot_zero(const ReadConstants& table) {
  return reinterpret_cast<const ConstantSlot*>(&table) - first_constant_slot;
}
inline const ConstantSlot* slot_zero(const WriteConstants& table) {
  return reinterpret_cast<const ConstantSlot*>(&table) - first_constant_slot;
}

constexpr std::size_t constant_slot_offset(int slot) {
  return sizeof(ConstantSlot) * static_cast<std::size_t>(slot - first_constant_slot);
}
static_assert(offsetof(ReadConstants, sign_mask) == constant_slot_offset(-4));
static_assert(offsetof(ReadConstants, inf_nan_threshold) == constant_slot_offset(-2));
static_assert(offsetof(ReadConstants, inf_nan_exponent) == constant_slot_offset(-1));
static_assert(offsetof(ReadConstants, exponent_scale) == constant_slot_offset(0));
static_assert(offsetof(ReadConstants, point_five) == constant_slot_offset(3));
static_assert(offsetof(ReadConstants, one) == constant_slot_offset(6));
static_assert(offsetof(ReadConstants, integral_threshold) == constant_slot_offset(7));
static_assert(offsetof(ReadConstants, lane_index) == constant_slot_offset(12));
static_assert(offsetof(ReadConstants, upper_word_mask) == constant_slot_offset(13));
static_assert(offsetof(ReadConstants, four) == constant_slot_offset(16));
static_assert(offsetof(WriteConstants, sign_mask) == constant_slot_offset(-4));
static_assert(offsetof(WriteConstants, denormal_bias) == constant_slot_offset(-3));
static_assert(offsetof(WriteConstants, sign_word_mask) == constant_slot_offset(9));
static_assert(offsetof(WriteConstants, exponent_mask) == constant_slot_offset(10));
static_assert(offsetof(WriteConstants, quantum_offset) == constant_slot_offset(11));
static_assert(offsetof(WriteConstants, min_normal) == constant_slot_offset(12));
static_assert(offsetof(WriteConstants, overflow_clamp) == constant_slot_offset(13));
static_assert(offsetof(WriteConstants, zero_threshold) == constant_slot_offset(14));
static_assert(offsetof(WriteConstants, rebias_scale) == constant_slot_offset(15));
static_assert(offsetof(WriteConstants, rebias) == constant_slot_offset(17));
static_assert(offsetof(WriteConstants, pack_shuffle) == constant_slot_offset(18));

}  // namespace zorvane
