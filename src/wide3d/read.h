// Four-wide 3D reads. They look for no runs, and a linear one always blends all three axes.
#pragma once

#include "sampling/gather.h"

namespace zorvane::ZORVANE_BUILD {

template <Layout L, Sampler S>
[[gnu::always_inline]] inline Group read4(const ImageDescriptor& image, float4 x, float4 y,
                                          float4 z) {
  // Every offset below counts in bytes from the first texel of slice 0, so the shares of the three
  // axes simply add up.
  const byte* const origin = texel_address(image, 0, 0);
  if constexpr (S.filter_mode == FilterMode::linear) {
    // Unlike the 2D read, this leaves the two-tap flag of each axis at its default and does not
    // look at the footprints.
    const Axis axes[] = {{footprint<S>(x, extent(image, 0)), texel_size},
                         {footprint<S>(y, extent(image, 1)), image.row_pitch},
                         {footprint<S>(z, extent(image, 2)), image.slice_pitch}};
    return gather_linear<L, S.address_mode>(origin, axes);
  } else {
    // A texel at column 2, row 1, slice 3 lies at 2 * texel_size + row_pitch + 3 * slice_pitch.
    const Offsets at = offsets(nearest_index<S>(x, extent(image, 0)), texel_size) +
                       offsets(nearest_index<S>(y, extent(image, 1)), image.row_pitch) +
                       offsets(nearest_index<S>(z, extent(image, 2)), image.slice_pitch);
    return gather_nearest<L, S.address_mode>(origin, at);
  }
}

}  // namespace zorvane::ZORVANE_BUILD
