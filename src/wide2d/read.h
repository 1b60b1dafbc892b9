// Four- and eight-wide 2D reads. Four pixels that follow a row are fetched as one run.
#pragma once

#include "sampling/gather.h"

namespace zorvane::ZORVANE_BUILD {

using Read4Entry = Group(const ImageDescriptor*, float4 x, float4 y);

/// True in the lanes whose index is that of lane 0 plus `step` for each lane between.
inline int4 steps_by(int32_t step, int4 index) {
  // Unsigned sums wrap, where signed ones would overflow for an index near the top of the range.
  // With step 2 and lane 0 at 5, the lanes must hold 5, 7, 9 and 11.
  return as<uint4>(index) == as<uint4>(splat(index[0])) + as<uint4>(lane_index * step);
}
inline int4 steps_by(int32_t step, const Footprint& taps) {
  // Both taps must keep the step. Lower taps alone can agree while an upper one differs, as it may
  // at an edge.
  return steps_by(step, taps.lower) & steps_by(step, taps.upper);
}

template <Layout L, Sampler S>
[[gnu::always_inline]] inline Group read4_nearest(const ImageDescriptor& image, float4 x,
                                                  float4 y) {
  const int4 column = nearest_index<S>(x, extent(image, 0));
  const int4 row = nearest_index<S>(y, extent(image, 1));
  // Only under clamp do marked indices matter: one marked column or row keeps the whole group off
  // the run path.
  const int4 marks = S.address_mode == clamp ? column | row : int4{};
  // Columns 5, 6, 7 and 8 in one row pass, and a single fetch from column 5 then serves all four
  // pixels.
  if (all(steps_by(1, column) & steps_by(0, row) & ~marks)) {
    return opaque<L>(fetch_run<L, 1>(texel_address(image, column[0], row[0])));
  }
  // Each lane has its own byte offset from texel (0, 0), so the pixels may lie anywhere.
  return gather_nearest<L, S.address_mode>(
      texel_address(image, 0, 0), offsets(column, texel_size) + offsets(row, image.row_pitch));
}

template <Layout L, Sampler S>
[[gnu::always_inline]] inline Group read4_linear(const ImageDescriptor& image, float4 x, float4 y) {
  const Footprint columns = footprint<S>(x, extent(image, 0));
  const Footprint rows = footprint<S>(y, extent(image, 1));
  // One pixel with two taps along an axis is enough to mark the axis as blended for the whole
  // group.
  const Axis axes[] = {{columns, texel_size, any(has_two_taps(columns))},
                       {rows, image.row_pitch, any(has_two_taps(rows))}};
  const byte* const origin = texel_address(image, 0, 0);

  // This test must come first, because the run paths below end in opaque and so suit only groups
  // that lie wholly inside the image.
  if (S.address_mode == clamp && any(touches_border(axes))) {
    return blend<L, Columns::marked>(origin, axes);
  }
  if (all(steps_by(0, rows))) {
    // Lower taps 5 to 8 with upper taps 6 to 9 overlap, so five texels of a row are enough.
    if (all(steps_by(1, columns))) return opaque<L>(blend<L, Columns::run>(origin, axes));
    // At a step of two, lower taps 5, 7, 9 and 11 head four pairs that do not overlap.
    if (all(steps_by(2, columns.lower)) && are_pairs(columns)) {
      return opaque<L>(blend<L, Columns::pair_run>(origin, axes));
    }
  }
  return gather_inside<L>(origin, axes);
}

template <Layout L, Sampler S>
[[gnu::always_inline]] inline Group read4(const ImageDescriptor& image, float4 x, float4 y) {
  if constexpr (S.filter_mode == FilterMode::linear) {
    return read4_linear<L, S>(image, x, y);
  } else {
    return read4_nearest<L, S>(image, x, y);
  }
}

/// Two calls of the four-wide entry, so that each half makes its own choices.
template <Layout L, Read4Entry* Read4>
[[gnu::always_inline]] inline Read8Result* read8(Read8Result* area, const ImageDescriptor& image,
                                                 float8 x, float8 y) {
  const Group a = Read4(&image, low(x), low(y));
  const Group b = Read4(&image, high(x), high(y));
  if constexpr (L == Layout::regular) {
    store_aligned(area->values, a);
    store_aligned(area->values + 16, b);
  } else {
    // Each group holds four r, then g, b and a. Joining the quarters in pairs gives eight r and
    // eight g in the first half of the area, then eight b and eight a.
    store_aligned(area->values, concat(quarter<0>(a), quarter<0>(b), quarter<1>(a), quarter<1>(b)));
    store_aligned(area->values + 16,
                  concat(quarter<2>(a), quarter<2>(b), quarter<3>(a), quarter<3>(b)));
  }
  return area;
}

}  // namespace zorvane::ZORVANE_BUILD
