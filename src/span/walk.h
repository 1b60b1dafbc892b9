// A walk: where a span moves by whole texels, the start's weights serve every pixel and a stepping
// pointer finds the texels. Here are the loop, and the geometry that says which groups it covers.
#pragma once

#include "span/span.h"

namespace zorvane::ZORVANE_BUILD {

// ---- The loop ----

struct Walk {
  const byte* texel;              // the first tap of the first pixel
  ptrdiff_t stride = texel_size;  // from one pixel to the next
  ptrdiff_t row_pitch = 0;
  bool two_columns = false, two_rows = false;
  float4 weight = {};  // along x and y
};

/// `Dx` is the step in columns where it is one of -2, -1, 1 and 2 along a row. Else it is this.
inline constexpr int any_stride = 0;

/// One row of taps of a group, blended along x. At a unit step neighbours share a tap, so each
/// texel is decoded once: `carry` ends with the one that the group before has decoded already.
template <Layout L, int Dx, bool TwoColumns>
[[gnu::always_inline]] inline Group walk_row(const byte* texel, ptrdiff_t stride, Group weight,
                                             Group& carry) {
  if constexpr (!TwoColumns && Dx == any_stride) {
    return fetch_texels<L>(texel, strided(stride));
  } else if constexpr (!TwoColumns) {
    return fetch_run<L, Dx>(texel);
  } else if constexpr (Dx == 1 || Dx == -1) {
    const Group ahead = fetch_run<L, Dx>(Dx > 0 ? texel + texel_size : texel);
    const Group behind = shift_in<L>(carry, ahead);
    carry = ahead;
    return Dx > 0 ? lerp(behind, ahead, weight) : lerp(ahead, behind, weight);
  } else {
    return blend_pairs<L>(texel, strided(stride), weight);
  }
}

/// The `carry` for the first group of a row. Only unit steps with two columns use it.
template <Layout L, int Dx, bool TwoColumns>
[[gnu::always_inline]] inline Group first_carry(const byte* texel) {
  if constexpr (!TwoColumns) return Group{};
  return replicate<L>(texel_to_float(fetch_texel(Dx > 0 ? texel : texel + texel_size)));
}

template <Layout L, int Dx, bool TwoColumns, bool TwoRows>
[[gnu::noinline]] inline void walk_loop(const Output<L> out, const Range groups, const Walk walk) {
  const ptrdiff_t stride = Dx == any_stride ? walk.stride : Dx * texel_size;
  const Group wx = splat_group(walk.weight[0]), wy = splat_group(walk.weight[1]);
  Group top_carry = first_carry<L, Dx, TwoColumns>(walk.texel);
  Group bottom_carry = first_carry<L, Dx, TwoColumns>(walk.texel + TwoRows * walk.row_pitch);

  for (int64_t g = groups.begin; g < groups.end; ++g) {
    const byte* const texel = walk.texel + (g - groups.begin) * 4 * stride;
    Group colours = walk_row<L, Dx, TwoColumns>(texel, stride, wx, top_carry);
    if constexpr (TwoRows) {
      const byte* const below = texel + walk.row_pitch;
      // The span before this one will have left the top row in the cache, but not the bottom one.
      __builtin_prefetch(below + min(groups.end - 1 - g, 40) * 4 * stride);
      colours = lerp(colours, walk_row<L, Dx, TwoColumns>(below, stride, wx, bottom_carry), wy);
    }
    store_group(out, g, opaque<L>(colours));
  }
}

/// Walks at least one group. An axis with one tap is not blended.
template <Layout L, int Dx>
inline void walk_groups(Output<L> out, Range groups, const Walk& walk) {
  if (walk.two_columns) {
    if (walk.two_rows) return walk_loop<L, Dx, true, true>(out, groups, walk);
    return walk_loop<L, Dx, true, false>(out, groups, walk);
  }
  if (walk.two_rows) return walk_loop<L, Dx, false, true>(out, groups, walk);
  return walk_loop<L, Dx, false, false>(out, groups, walk);
}

// ---- The geometry ----

/// The taps of a span along one axis, in 64 bits: a 32-bit step times a 32-bit t must not wrap.
struct Track {
  int64_t lower;  // the first tap of the span's first pixel
  int64_t step;
  bool two_taps;
};

inline int64_t lower_tap(const Track& track, int64_t g) { return track.lower + 4 * g * track.step; }

/// How a span crosses the image along one axis, in at the near edge and out at the far one. Each
/// field is the first group that has ...
struct Crossing {
  int64_t touches;  // ... a tap past the near edge
  int64_t enters;   // ... all its taps past the near edge
  int64_t leaves;   // ... a tap past the far edge
  int64_t clears;   // ... all its taps past the far edge
};

/// The first group to cover `distance` when each moves by `stride`, or `groups` if none does.
inline int64_t first_to_cover(int64_t distance, int64_t stride, int64_t groups) {
  if (distance <= 0) return 0;
  if (distance > (groups - 1) * stride) return groups;
  return (distance + stride - 1) / stride;
}

inline Crossing crossing(const Track& track, int32_t max_index, int64_t groups) {
  // Seen in a mirror, a span that runs backward runs forward.
  const int64_t step = track.step < 0 ? -track.step : track.step;
  const int64_t rear = track.step < 0 ? max_index - (track.lower + track.two_taps) : track.lower;
  const int64_t front = rear + 3 * step + track.two_taps;
  const int64_t length = int64_t{max_index} + 1;
  return {first_to_cover(-front, 4 * step, groups), first_to_cover(-rear, 4 * step, groups),
          first_to_cover(length - front, 4 * step, groups),
          first_to_cover(length - rear, 4 * step, groups)};
}

}  // namespace zorvane::ZORVANE_BUILD
