// The linear span that nothing else serves: a bilinear gather in the loop, with no call, no search
// for runs, and both axes always blended.
#pragma once

#include "span/span.h"

namespace zorvane::ZORVANE_BUILD {

/// Negative in the lanes where `clamp` has marked both taps.
inline int4 is_all_border(const Footprint& taps) { return taps.lower & taps.upper; }

template <SpanKind K>
[[gnu::noinline]] inline void read_inline(const Span<K.layout> span) {
  const Extent width = extent(span.image, 0), height = extent(span.image, 1);
  const byte* const origin = texel_address(span.image, 0, 0);
  const uint64_t pitch = span.image.row_pitch;
  bool was_inside = false;

  float4 t = group_t(span, 0);
  for (int64_t g = 0; g < span.groups; ++g, t += 4.0F) {
    const float4 x = coords(span, 0, t), y = coords(span, 1, t);
    Axis axes[] = {{open_footprint(x), texel_size}, {open_footprint(y), pitch}};
    Footprint &columns = axes[0].taps, &rows = axes[1].taps;

    const int4 at_edge =
        reaches_out(columns, width.max_index) | reaches_out(rows, height.max_index);
    if (any(at_edge)) [[unlikely]] {
      columns = footprint<K.sampler>(x, width);
      rows = footprint<K.sampler>(y, height);
      if constexpr (K.sampler.address_mode == clamp) {
        const bool outside = all(is_all_border(columns) | is_all_border(rows));
        // A line that has left the image never comes back.
        if (outside && was_inside) return fill(span.out, {g, span.groups}, border_colour);
        store_group(span.out, g,
                    outside ? Group{} : blend<K.layout, Columns::marked>(origin, axes));
        continue;
      }
    }
    store_group(span.out, g, gather_inside<K.layout>(origin, axes));
    was_inside = true;
  }
}

}  // namespace zorvane::ZORVANE_BUILD
