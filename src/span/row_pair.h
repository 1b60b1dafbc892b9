// A linear span along a row, at a step that is not whole. Its one or two rows lie inside the image
// and serve every pixel, so only x has a footprint to find, and that needs no address mode.
#pragma once

#include "span/span.h"

namespace zorvane::ZORVANE_BUILD {

struct RowPair {
  const byte *top, *bottom;
  bool two_rows;
  float4 weight;
};

template <Layout L, Columns C>
[[gnu::always_inline]] inline Group blend_rows(const RowPair& rows, const Axis (&x)[1]) {
  const Group top = blend<L, C>(rows.top, x);
  if (!rows.two_rows) return top;
  return lerp(top, blend<L, C>(rows.bottom, x), spread<L>(rows.weight));
}

/// Whether a group on four texel centres goes without its x blend. That shows in infinities and in
/// -0.0, so callers may rely on these very cases.
template <SpanKind K>
inline bool skips_centres(float step, bool two_rows) {
  if (step < 0.0F) return false;
  return K.sampler.address_mode == clamp_edge || (K.layout == Layout::regular && two_rows);
}

template <SpanKind K>
[[gnu::noinline]] inline void read_row_pair(const Span<K.layout> span, const RowPair rows) {
  constexpr Layout layout = K.layout;
  const Extent width = extent(span.image, 0);
  // Bounded by the last index, as every fetch is: `size` need not agree with it.
  const float4 last_index = to_float(width.max_index);
  const bool always_blends = !skips_centres<K>(span.step[0], rows.two_rows);

  float4 t = group_t(span, 0);
  for (int64_t g = 0; g < span.groups; ++g, t += 4.0F) {
    const float4 x = coords(span, 0, t);
    Group colours = {};
    if (all((0.5F <= x) & (x - 0.5F <= last_index))) [[likely]] {
      const Footprint taps = open_footprint(x);
      const Axis axis[] = {{taps, texel_size, always_blends || any(has_two_taps(taps))}};
      colours = opaque<layout>(are_pairs(taps) ? blend_rows<layout, Columns::pairs>(rows, axis)
                                               : blend_rows<layout, Columns::inside>(rows, axis));
    } else if (K.sampler.address_mode != clamp || !all(is_before(x) | is_after(x, width.size))) {
      colours = K.read4(&span.image, x, splat(span.start[1]));
    }
    store_group(span.out, g, colours);
  }
}

}  // namespace zorvane::ZORVANE_BUILD
