// The plainest span read: one four-wide read for each group.
#pragma once

#include "span/span.h"

namespace zorvane::ZORVANE_BUILD {

/// Calls the four-wide entry or, if `Inlined`, holds a copy of it.
template <SpanKind K, bool Inlined = false>
[[gnu::always_inline]] inline void read_group_by_group(const Span<K.layout> span) {
  float4 t = group_t(span, 0);
  for (int64_t g = 0; g < span.groups; ++g, t += 4.0F) {
    const float4 x = coords(span, 0, t), y = coords(span, 1, t);
    if constexpr (Inlined) {
      store_group(span.out, g, read4<K.layout, K.sampler>(span.image, x, y));
    } else {
      store_group(span.out, g, K.read4(&span.image, x, y));
    }
  }
}

}  // namespace zorvane::ZORVANE_BUILD
