// How coordinates become texel indices and weights, for every read of the library.
//
// The rules work on four lanes, which may be the axes of one pixel or one axis of four pixels.
// Whatever the coordinate, NaN and infinities included, an index that they give lies inside the
// image or, under `clamp` only, is negative to mark a border texel. No fetch checks again.
#pragma once

#include "builds/simd.h"

namespace zorvane::ZORVANE_BUILD {

using enum AddressMode;

/// The length of each lane's axis, in both of the descriptor's forms.
struct Extent {
  float4 size;
  int4 max_index;
};

/// For lanes that are the axes of one pixel.
inline Extent extent(const ImageDescriptor& image) { return {image.size, image.max_index}; }

/// For lanes that are one axis of four pixels.
inline Extent extent(const ImageDescriptor& image, int axis) {
  return {splat(image.size[axis]), splat(image.max_index[axis])};
}

inline int4 is_outside(int4 index, int4 max_index) {
  return as<uint4>(index) > as<uint4>(max_index);  // a negative index is huge
}

inline int4 bound(int4 index, int4 max_index) { return max(min(index, max_index), int4{}); }

/// Marks an index beyond the last texel as -1. A negative one is marked already, and keeps its
/// value: two different border texels count as two taps.
inline int4 mark(int4 index, int4 max_index) { return index | (index > max_index); }

/// What an address mode that does not wrap makes of an index. `clamp_none` promises nothing outside
/// the image, so in all of these rules it is as safe as `clamp_edge` by being the same.
template <AddressMode Mode>
inline int4 confine(int4 index, int4 max_index) {
  return Mode == clamp ? mark(index, max_index) : bound(index, max_index);
}

/// The coordinate in texels. The wrapping modes bring it into [0, size], or make NaN of it if it is
/// not finite.
template <Sampler S>
inline float4 to_texels(float4 coord, float4 size) {
  if constexpr (S.address_mode == clamp_repeat) {
    coord -= floor(coord);
  } else if constexpr (S.address_mode == clamp_mirrored_repeat) {
    const float4 periods = rint(coord * 0.5F);
    coord = abs(coord - (periods + periods));
  }
  return S.normalized_coords ? coord * size : coord;
}

/// The same, and within [0, size] under every mode but `clamp`.
template <Sampler S>
inline float4 fold(float4 coord, float4 size) {
  if constexpr (S.address_mode == clamp_edge || S.address_mode == clamp_none) {
    coord = max(min(coord, S.normalized_coords ? splat(1.0F) : size), float4{});
  }
  return to_texels<S>(coord, size);
}

/// The texel that a nearest read takes along one axis.
template <Sampler S>
inline int4 nearest_index(float4 coord, Extent extent) {
  const float4 folded = fold<S>(coord, extent.size);
  const int4 index = trunc_to_int(folded);
  if constexpr (S.address_mode == clamp) {
    return index | (folded < 0.0F) | (extent.size <= folded);  // NaN converts to a negative index
  } else if constexpr (S.address_mode == clamp_repeat) {
    return index & ~is_outside(index, extent.max_index);  // the fold can round up to `size`
  } else {
    return bound(index, extent.max_index);
  }
}

/// The layer of an image array: never scaled, never blended, never the border. NaN is the last one.
inline int4 layer_index(float4 coord, Extent extent) {
  return bound(round_to_int(min(coord, extent.size)), extent.max_index);
}

/// The two texels that a linear read blends along one axis.
struct Footprint {
  int4 lower, upper;  // equal where there is one tap; else consecutive, but for a wrap or a mark
  float4 weight;      // of `upper`; can round up to 1.0
};

/// The footprint of a coordinate in texels, as if the image had no end.
inline Footprint open_footprint(float4 folded) {
  const float4 from_centre = folded - 0.5F;
  const float4 whole = floor(from_centre);
  // Without the `max`, a coordinate that is not finite would have a NaN for its weight. With it,
  // it has one tap at -2^31, like every other coordinate that 32 bits cannot hold.
  const float4 weight = max(from_centre - whole, float4{});
  const int4 lower = trunc_to_int(whole);
  return {lower, lower - (weight > 0.0F), weight};
}

/// Negative in the lanes that need an address mode. Elsewhere the open footprint is the final one.
inline int4 reaches_out(const Footprint& open, int4 max_index) {
  return open.lower | (open.upper > max_index);
}

/// Applies an address mode to the indices. The weight stays, also where the two taps become one.
template <AddressMode Mode>
inline Footprint fix_up(Footprint open, int4 max_index) {
  if constexpr (Mode == clamp_repeat) {
    // After the fold only the seam is left: from the last texel to the first.
    return {is_outside(open.lower, max_index) ? max_index : open.lower,
            open.upper & ~is_outside(open.upper, max_index), open.weight};
  } else {
    return {confine<Mode>(open.lower, max_index), confine<Mode>(open.upper, max_index),
            open.weight};
  }
}

template <Sampler S>
[[gnu::always_inline]] inline Footprint footprint(float4 coord, Extent extent) {
  return fix_up<S.address_mode>(open_footprint(fold<S>(coord, extent.size)), extent.max_index);
}

inline int4 has_two_taps(const Footprint& taps) { return taps.lower != taps.upper; }

/// Negative in the lanes where `clamp` has marked a tap.
inline int4 touches_border(const Footprint& taps) { return taps.lower | taps.upper; }

/// Keep this form: (1 - w) * a + w * b and a fused multiply-add both round differently.
template <class Floats>
inline Floats lerp(Floats a, Floats b, Floats w) {
  return a + w * (b - a);
}

}  // namespace zorvane::ZORVANE_BUILD
