// Span reads: which samplers have fast paths.
#pragma once

#include "span/group_loop.h"
#include "span/linear.h"
#include "span/nearest.h"

namespace zorvane::ZORVANE_BUILD {

// Chooses a span's path at compile time: nearest under `clamp` and unnormalized linear can use
// runs of texels, while the rest call the four-wide entry for each group.
template <SpanKind K>
[[gnu::always_inline]] inline int read_span(const Span<K.layout>& span) {
  constexpr AddressMode mode = K.sampler.address_mode;
  constexpr bool linear = K.sampler.filter_mode == FilterMode::linear;
  // The run searches compute `span.count - 1`, so an empty span must not reach them.
  if (span.groups == 0) return 0;
  if constexpr (!linear && mode == clamp) {
    read_nearest_span<K>(span);
  } else if constexpr (linear && !K.sampler.normalized_coords && mode != clamp_none) {
    read_linear_span<K>(span);
  } else {
    read_group_by_group<K>(span);
  }
  return 0;
}

}  // namespace zorvane::ZORVANE_BUILD
