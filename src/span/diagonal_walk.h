// A linear span that moves by whole texels, and from row to row.
#pragma once

#include "span/walk.h"

namespace zorvane::ZORVANE_BUILD {

template <SpanKind K>
inline void walk_diagonal(const Span<K.layout>& span, Track x, Track y, float4 weight) {
  const ImageDescriptor& image = span.image;
  const Crossing across = crossing(x, image.max_index[0], span.groups);
  const Crossing down = crossing(y, image.max_index[1], span.groups);
  const int64_t begin = max(across.enters, down.enters);
  const int64_t end = max(begin, min(across.leaves, down.leaves));

  // Beyond one edge a `clamp_edge` span still slides along it, but the border is all alike.
  Range near = {0, span.groups};
  if constexpr (K.sampler.address_mode == clamp) {
    near = {max(across.touches, down.touches), max(end, min(across.clears, down.clears))};
    fill(span.out, {0, near.begin}, border_colour);
    fill(span.out, {near.end, span.groups}, border_colour);
  }
  read_groups<K>(span, {near.begin, begin});
  if (begin < end) {
    const Walk walk = {.texel = texel_address(image, lower_tap(x, begin), lower_tap(y, begin)),
                       .stride = x.step * texel_size + y.step * row_pitch(image),
                       .row_pitch = row_pitch(image),
                       .two_columns = x.two_taps,
                       .two_rows = y.two_taps,
                       .weight = weight};
    walk_groups<K.layout, any_stride>(span.out, {begin, end}, walk);
  }
  read_groups<K>(span, {end, near.end});
}

}  // namespace zorvane::ZORVANE_BUILD
