// Unnormalized linear spans under `clamp_edge` and `clamp`: the choice of path. Walks give a pixel
// the start's weights and the other paths its own, so the choice shows in the last bits.
#pragma once

#include "span/diagonal_walk.h"
#include "span/inline.h"
#include "span/row_pair.h"
#include "span/row_walk.h"

namespace zorvane::ZORVANE_BUILD {

/// Whether both ends of the span lie beyond the same edge. Its padding does not count.
template <Layout L>
inline bool misses_image(const Span<L>& span, int64_t last) {
  const float4 a = span.start + span.step * static_cast<float>(span.first);
  const float4 b = span.start + span.step * static_cast<float>(last);
  const int4 before = is_before(a) & is_before(b);
  const int4 after = is_after(a, span.image.size) & is_after(b, span.image.size);
  return (signs(before | after) & 0b11) != 0;
}

/// True on the axes where every pixel's footprint is the start's, moved by whole texels. From 2^23
/// on the start's own footprint is rounded, which matters once the span moves away from there.
template <Layout L>
inline int4 steps_by_texels(const Span<L>& span, int64_t last) {
  const int4 whole = to_float(round_to_int(span.step)) == span.step;
  const int4 exact_start = (abs(span.start) < 0x1p23F) | (span.step == 0.0F);
  return whole & exact_start & keeps_its_texel(span.start - 0.5F, last);
}

template <Layout L>
inline Track track(const Span<L>& span, const Footprint& start, int axis) {
  const int64_t step = round_to_int(span.step)[axis];
  return {start.lower[axis] + step * span.first, step, has_two_taps(start)[axis] != 0};
}

template <SpanKind K>
[[gnu::always_inline]] inline void read_linear_span(Span<K.layout> span) {
  const ImageDescriptor& image = span.image;
  constexpr bool border = K.sampler.address_mode == clamp;
  if constexpr (!border) span.start = min(span.start, splat(0x1p30F));

  const int64_t room = int64_t{INT32_MAX} - span.first;
  if (span.count - 1 > as<uint64_t>(room)) return read_inline<K>(span);
  const int64_t last = span.first + as<int64_t>(span.count - 1);
  if (border && misses_image(span, last)) return fill(span.out, {0, span.groups}, border_colour);

  const int4 whole = steps_by_texels(span, last);
  if (whole[1] == 0 || !has_exact_centres(image)) return read_inline<K>(span);

  const Footprint start = open_footprint(span.start);
  if (whole[0] == 0) {
    const int32_t top = start.lower[1], bottom = start.upper[1];
    if (span.step[1] != 0.0F || top < 0 || bottom > image.max_index[1]) return read_inline<K>(span);
    return read_row_pair<K>(span, {texel_address(image, 0, top), texel_address(image, 0, bottom),
                                   top != bottom, splat(start.weight[1])});
  }

  const Track x = track(span, start, 0), y = track(span, start, 1);
  if (y.step != 0) return walk_diagonal<K>(span, x, y, start.weight);
  if (x.step != 0) return walk_along_row<K>(span, x, start);
  fill(span.out, {0, span.groups}, K.read(&image, span.start));
}

}  // namespace zorvane::ZORVANE_BUILD
