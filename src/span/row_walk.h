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

/// Walks `groups`, whose columns all lie inside the image. `rows` is the span's y footprint, in
/// every lane. Where one of its rows is the border, the other is walked and then faded.
template <Layout L>
inline void walk_covered(const Span<L>& span, Range groups, Track x, const Footprint& rows,
                         float4 weight) {
  const int32_t top = rows.lower[0], bottom = rows.upper[0];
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

  const Group wy = spread<L>(rows.weight);
  for (int64_t g = groups.begin; g < groups.end; ++g) {
    const Group row = load_group(span.out, g);
    store_group(span.out, g, top < 0 ? lerp(Group{}, row, wy) : lerp(row, Group{}, wy));
  }
}

/// Whether the group after `covered` gets the start's weights too, and not its own: in the
/// transposed layout, at a unit step, if its very last tap is all that lies outside. The border
/// spans make two exceptions. Callers can tell all this from the last bits, and may rely on it.
template <SpanKind K>
inline bool overhangs(const Span<K.layout>& span, Range covered, Track x, const Footprint& rows) {
  if (K.layout != Layout::transposed || !x.two_taps || covered.end == span.groups) return false;
  if constexpr (K.sampler.address_mode == clamp) {
    if (rows.upper[0] < 0 || (x.step < 0 && (covered.end - covered.begin) % 2 != 0)) return false;
  }
  const int64_t last_pixel = lower_tap(x, covered.end) + 3 * x.step;
  return (x.step == 1 && last_pixel == span.image.max_index[0]) ||
         (x.step == -1 && last_pixel == -1);
}

/// That one group, texel by texel.
template <SpanKind K>
inline void walk_overhang(const Span<K.layout>& span, int64_t g, Track x, const Footprint& rows,
                          float4 weight) {
  constexpr AddressMode mode = K.sampler.address_mode;
  const int4 lower =
      static_cast<int32_t>(lower_tap(x, g)) + static_cast<int32_t>(x.step) * lane_index;
  const Footprint open = {lower, lower + 1, splat(weight[0])};
  const Axis axes[] = {{fix_up<mode>(open, extent(span.image, 0).max_index), texel_size},
                       {rows, span.image.row_pitch, any(has_two_taps(rows))}};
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
inline void walk_along_row(const Span<K.layout>& span, Track x, float4 weight) {
  const Footprint rows = fix_up<K.sampler.address_mode>(open_footprint(splat(span.start[1])),
                                                        extent(span.image, 1).max_index);
  const Crossing across = crossing(x, span.image.max_index[0], span.groups);
  Range covered = {across.enters, max(across.enters, across.leaves)};

  fill_beyond_edge<K>(span, {0, across.touches});
  read_groups<K>(span, {across.touches, covered.begin});
  if (covered.begin < covered.end) {
    walk_covered(span, covered, x, rows, weight);
    if (overhangs<K>(span, covered, x, rows)) {
      walk_overhang<K>(span, covered.end++, x, rows, weight);
    }
  }
  read_groups<K>(span, {covered.end, across.clears});
  fill_beyond_edge<K>(span, {max(covered.end, across.clears), span.groups});
}

}  // namespace zorvane::ZORVANE_BUILD
