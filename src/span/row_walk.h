// A linear span that moves by whole texels along a row.
#pragma once

#include "span/walk.h"

namespace zorvane::ZORVANE_BUILD {

template <Layout L>
inline void walk_columns(Output<L> out, Range groups, int64_t dx, const Walk& walk) {
  switch (dx) {
    case 1: return walk_groups<L, 1>(out, groups, walk);
    case -1: return walk_groups<L, -1>(out, groups, walk);
    case 2: return walk_groups<L, 2>(out, groups, walk);
    case -2: return walk_groups<L, -2>(out, groups, walk);
    default: return walk_groups<L, any_stride>(out, groups, walk);
  }
}

/// The start's two rows, after the address mode, and its weights along x and y.
struct Rows {
  int32_t top, bottom;
  float4 weight;
};

/// Walks `groups`, whose columns all lie inside the image. Where one of the rows is the border, the
/// other is walked and then faded.
template <Layout L>
inline void walk_covered(const Span<L>& span, Range groups, Track x, const Rows& rows) {
  const auto [top, bottom, weight] = rows;
  if (top < 0 && bottom < 0) return fill(span.out, groups, border_colour);

  const bool fades = top < 0 || bottom < 0;
  const Walk walk = {
      .texel = texel_address(span.image, lower_tap(x, groups.begin), top < 0 ? bottom : top),
      .stride = x.step * texel_size,
      .row_pitch = row_pitch(span.image),
      .two_columns = x.two_taps,
      .two_rows = top != bottom && !fades,
      .weight = weight};
  walk_columns(span.out, groups, x.step, walk);
  if (!fades) return;

  const Group wy = splat_group(weight[1]);
  for (int64_t g = groups.begin; g < groups.end; ++g) {
    const Group row = load_group(span.out, g);
    store_group(span.out, g, top < 0 ? lerp(Group{}, row, wy) : lerp(row, Group{}, wy));
  }
}

/// Whether the group after `covered` gets the start's weights too, and not its own: in the
/// transposed layout, at a unit step, if its very last tap is all that lies outside. The border
/// spans make two exceptions. Callers can tell all this from the last bits, and may rely on it.
template <SpanKind K>
inline bool overhangs(const Span<K.layout>& span, Range covered, Track x, const Rows& rows) {
  if (K.layout != Layout::transposed || !x.two_taps || covered.end == span.groups) return false;
  if constexpr (K.sampler.address_mode == clamp) {
    if (rows.bottom < 0 || (x.step < 0 && (covered.end - covered.begin) % 2 != 0)) return false;
  }
  const int64_t last_pixel = lower_tap(x, covered.end) + 3 * x.step;
  return (x.step == 1 && last_pixel == span.image.max_index[0]) ||
         (x.step == -1 && last_pixel == -1);
}

/// That one group, texel by texel.
template <SpanKind K>
inline void walk_overhang(const Span<K.layout>& span, int64_t g, Track x, const Rows& rows) {
  constexpr AddressMode mode = K.sampler.address_mode;
  const int4 lower =
      static_cast<int32_t>(lower_tap(x, g)) + static_cast<int32_t>(x.step) * lane_index;
  const Footprint open = {lower, lower + 1, splat(rows.weight[0])};
  const Footprint y = {splat(rows.top), splat(rows.bottom), splat(rows.weight[1])};
  const Axis axes[] = {{fix_up<mode>(open, extent(span.image, 0).max_index), texel_size},
                       {y, span.image.row_pitch, rows.top != rows.bottom}};
  store_group(span.out, g, blend<K.layout, Columns::marked>(texel_address(span.image, 0, 0), axes));
}

/// Fills groups that lie wholly beyond one edge, where all pixels are alike.
template <SpanKind K>
inline void fill_beyond_edge(const Span<K.layout>& span, Range groups) {
  if constexpr (K.sampler.address_mode == clamp) {
    fill(span.out, groups, border_colour);
  } else if (groups.begin < groups.end) {
    const float4 first_pixel = span.start + span.step * group_t(span, groups.begin)[0];
    fill(span.out, groups, K.read(&span.image, first_pixel));
  }
}

template <SpanKind K>
inline void walk_along_row(const Span<K.layout>& span, Track x, const Footprint& start) {
  const Footprint taps = fix_up<K.sampler.address_mode>(start, span.image.max_index);
  const Rows rows = {taps.lower[1], taps.upper[1], taps.weight};
  const Crossing across = crossing(x, span.image.max_index[0], span.groups);
  Range covered = {across.enters, max(across.enters, across.leaves)};

  fill_beyond_edge<K>(span, {0, across.touches});
  read_groups<K>(span, {across.touches, covered.begin});
  if (covered.begin < covered.end) {
    walk_covered(span, covered, x, rows);
    if (overhangs<K>(span, covered, x, rows)) {
      walk_overhang<K>(span, covered.end++, x, rows);
    }
  }
  read_groups<K>(span, {covered.end, across.clears});
  fill_beyond_edge<K>(span, {max(covered.end, across.clears), span.groups});
}

}  // namespace zorvane::ZORVANE_BUILD
