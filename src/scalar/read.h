// Single-pixel reads. The lanes of every vector here are the axes of the one pixel.
#pragma once

#include <type_traits>

#include "pixel/decode.h"
#include "pixel/texel.h"
#include "sampling/rules.h"
#include "scalar/shape.h"

namespace zorvane::ZORVANE_BUILD {

/// The texel at `index` or, where `Bordered` allows an index to be marked, the border colour.
template <class Colour, Shape S, bool Bordered>
[[gnu::always_inline]] inline Colour read_texel(const ImageDescriptor& image, int4 index) {
  if (Bordered && axis_signs<S>(index) != 0) return Colour{};
  const half8 codes = fetch_opaque_texel(texel_address<S>(image, index));
  if constexpr (std::is_same_v<Colour, float4>) {
    return texel_to_float(codes);
  } else {
    return half_to_int(codes);
  }
}

/// Blends the texel at `left` with the next one. The fourth lane is left meaningless.
inline float4 blend_pair(const byte* left, float4 weight) {
  const half8 a = load_words(left), b = load_texel_before(left + 2 * texel_size);
  const auto [first, second] = texels_to_float(a, b);
  return lerp(first, second, weight);
}

/// Blends the first `Axes` axes, x innermost, of the texels from `index` on. An axis whose bit in
/// `blended` is clear takes one fetch and no blend, so infinities and -0.0 pass through it.
/// `Adjacent` promises that no tap is a border texel and that x does not wrap.
template <Shape S, bool Adjacent, int Axes = S.axes>
[[gnu::always_inline]] inline float4 blend(const ImageDescriptor& image, const Footprint& taps,
                                           unsigned blended, int4 index) {
  if constexpr (Axes == 0) {
    return read_texel<float4, S, !Adjacent>(image, index);
  } else {
    constexpr int axis = Axes - 1;
    const bool two_taps = (blended >> axis & 1) != 0;
    const float4 weight = splat(taps.weight[axis]);
    if (Adjacent && axis == 0 && two_taps) {
      return blend_pair(texel_address<S>(image, index), weight);
    }
    const float4 lower = blend<S, Adjacent, axis>(image, taps, blended, index);
    if (!two_taps) return lower;
    index[axis] = taps.upper[axis];
    return lerp(lower, blend<S, Adjacent, axis>(image, taps, blended, index), weight);
  }
}

template <Shape S>
inline int4 with_layer(int4 index, const ImageDescriptor& image, float4 coord) {
  if constexpr (S.layered) index[2] = layer_index(coord, extent(image))[2];
  return index;
}

inline float4 opaque_colour(float4 colour) {
  colour[3] = 1.0F;
  return colour;
}

template <Shape S, Sampler Smp>
[[gnu::always_inline]] inline float4 read_linear(const ImageDescriptor& image, float4 coord) {
  // Most reads fall between texels and well inside, and need not wait for the address mode.
  if constexpr (S.axes > 1) {
    const Footprint open = open_footprint(to_texels<Smp>(coord, image.size));
    const Footprint both = {open.lower, open.lower + 1, open.weight};
    if (axis_signs<S>(reaches_out(both, image.max_index) | ~(open.weight > 0.0F)) == 0) [[likely]] {
      return opaque_colour(
          blend<S, true>(image, both, ~0U, with_layer<S>(both.lower, image, coord)));
    }
  }

  const Footprint open = open_footprint(fold<Smp>(coord, image.size));
  const Footprint taps = fix_up<Smp.address_mode>(open, image.max_index);
  const unsigned blended = signs(has_two_taps(taps));

  int4 index = with_layer<S>(taps.lower, image, coord);
  if constexpr (S == image_1d) index[1] = bound(open.lower, image.max_index)[1];
  if constexpr (S == array_1d) index[1] = 0;

  if (Smp.address_mode == clamp && axis_signs<S>(touches_border(taps)) != 0) {
    return blend<S, false>(image, taps, blended, index);
  }
  if (Smp.address_mode == clamp_repeat && taps.upper[0] < taps.lower[0]) {
    // Across the seam a 2D read, and no other, blends y even where y has one tap.
    return blend<S, false>(image, taps, S == image_2d ? 0b11 : blended, index);
  }
  return opaque_colour(blend<S, true>(image, taps, blended, index));
}

/// A read at float coordinates.
template <class Colour, Shape S, Sampler Smp>
[[gnu::always_inline]] inline Colour read_pixel(const ImageDescriptor& image, float4 coord) {
  if constexpr (Smp.filter_mode == FilterMode::linear) {
    return read_linear<S, Smp>(image, coord);
  } else {
    const int4 index = with_layer<S>(nearest_index<Smp>(coord, extent(image)), image, coord);
    return read_texel<Colour, S, Smp.address_mode == clamp>(image, index);
  }
}

/// A read at integer coordinates.
template <class Colour, Shape S, Sampler Smp>
[[gnu::always_inline]] inline Colour read_pixel(const ImageDescriptor& image, int4 coord) {
  int4 index = confine<Smp.address_mode>(coord, image.max_index);
  if constexpr (S.layered) index[2] = bound(coord, image.max_index)[2];
  return read_texel<Colour, S, Smp.address_mode == clamp>(image, index);
}

}  // namespace zorvane::ZORVANE_BUILD
