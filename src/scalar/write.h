// Writes. They check nothing: keeping the pixels inside the image is the caller's duty.
#pragma once

#include "pixel/encode.h"
#include "pixel/group.h"
#include "pixel/texel.h"

namespace zorvane::ZORVANE_BUILD {

inline void write_texel(void* texel, float4 colour, const ConstantSlot* write_constants) {
  store_texel(texel, float_to_half(colour, write_constants));
}

/// Unsigned colours come here too, and hosts may rely on their being converted as signed.
inline void write_texel(void* texel, int4 colour, const ConstantSlot* write_constants) {
  write_texel(texel, to_float(colour), write_constants);
}

template <class Colour>
inline void write_pixel(const ImageDescriptor& image, Colour colour, int32_t x, int32_t y,
                        int32_t z = 0) {
  write_texel(texel_address(image, x, y, z), colour, image.write_constants);
}

template <Layout L>
inline void write_group(const ImageDescriptor& image, Group group, int2 coord) {
  store_texels<L>(texel_address(image, coord[0], coord[1]), group, table_at(image.write_constants));
}

/// The colours of a span write.
template <Layout L>
struct Input;

template <>
struct Input<Layout::regular> {
  const float4* colours;
};

template <>
struct Input<Layout::transposed> {
  const float *r, *g, *b;
};

inline float4 pixel_at(Input<Layout::regular> in, uint64_t i) { return in.colours[i]; }
inline float4 pixel_at(Input<Layout::transposed> in, uint64_t i) {
  return float4{in.r[i], in.g[i], in.b[i], 0.0F};
}

inline Group group_at(Input<Layout::regular> in, uint64_t i) {
  return concat(in.colours[i], in.colours[i + 1], in.colours[i + 2], in.colours[i + 3]);
}
inline Group group_at(Input<Layout::transposed> in, uint64_t i) {
  return concat(load_aligned<float4>(in.r + i), load_aligned<float4>(in.g + i),
                load_aligned<float4>(in.b + i), float4{});
}

/// Whole groups go through the four-pixel encoder, the rest through the single-pixel one.
template <Layout L>
inline int write_span(const ImageDescriptor& image, int64_t x, int64_t y, uint64_t count,
                      Input<L> in) {
  if (count == 0) return 1;
  byte* const texels = texel_address(image, x, y);
  const WriteConstants k = table_at(image.write_constants);  // a copy, which no store can alias
  uint64_t i = 0;
  for (; count - i >= 4; i += 4) store_texels<L>(texels + i * texel_size, group_at(in, i), k);
  for (; i < count; ++i) {
    write_texel(texels + i * texel_size, pixel_at(in, i), image.write_constants);
  }
  return 1;
}

}  // namespace zorvane::ZORVANE_BUILD
