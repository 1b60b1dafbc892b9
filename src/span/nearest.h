// Nearest spans under `clamp`. One that follows a row texel by texel is a plain conversion.
#pragma once

#include "span/group_loop.h"
#include "span/walk.h"

namespace zorvane::ZORVANE_BUILD {

template <Layout L>
inline bool follows_row(const Span<L>& span) {
  const bool exact_t = span.first >= -(1 << 24) && span.groups <= ((1 << 24) + 1 - span.first) / 4;
  return span.step[0] == 1.0F && span.step[1] == 0.0F && exact_t && has_exact_centres(span.image) &&
         keeps_its_texel(span.start, as<int64_t>(span.count - 1))[0] != 0;
}

/// The x of one pixel.
template <Layout L>
inline float x_at(const Span<L>& span, int64_t g, int pixel) {
  return coords(span, 0, group_t(span, g))[pixel];
}

/// The groups between the edges take consecutive texels, whatever their own x rounds to.
template <SpanKind K>
inline void read_along_row(const Span<K.layout>& span) {
  const ImageDescriptor& image = span.image;
  const float width = image.size[0], y = span.start[1];
  const int64_t groups = y >= 0.0F && y < image.size[1] ? span.groups : 0;

  int64_t g = 0;
  while (g < groups && x_at(span, g, 3) < 0.0F) ++g;
  fill(span.out, {0, g}, border_colour);
  if (g < groups && x_at(span, g, 0) < 0.0F) read_group<K>(span, g++);

  if (g < groups && x_at(span, g, 0) < width) {
    const auto column = static_cast<int64_t>(x_at(span, g, 0));
    int64_t end = min(groups, g + (image.max_index[0] + 1 - column) / 4);
    if (end > g && x_at(span, end - 1, 3) >= width) --end;  // rounded up, out of the image
    const Walk walk = {.texel = texel_address(image, column, static_cast<int64_t>(y))};
    walk_loop<K.layout, 1, false, false>(span.out, {g, end}, walk);
    g = end;
  }

  if (g < groups && x_at(span, g, 0) < width) read_group<K>(span, g++);
  fill(span.out, {g, span.groups}, border_colour);
}

template <SpanKind K>
[[gnu::always_inline]] inline void read_nearest_span(const Span<K.layout>& span) {
  // Normalized, a step of 1.0 is the whole width: there would be no run to find.
  if (!K.sampler.normalized_coords && follows_row(span)) return read_along_row<K>(span);
  read_group_by_group<K, true>(span);
}

}  // namespace zorvane::ZORVANE_BUILD
