#pragma once

#include "pixel/texel.h"

namespace zorvane::ZORVANE_BUILD {

/// What the lanes of a single pixel's coordinate mean.
struct Shape {
  int axes;      // the first lanes: addressed, filtered and tested against the border
  bool layered;  // lane 2 is the layer of an image array

  constexpr bool operator==(const Shape&) const = default;
};

inline constexpr Shape image_1d = {1, false}, array_1d = {1, true};
inline constexpr Shape image_2d = {2, false}, array_2d = {2, true};
inline constexpr Shape image_3d = {3, false};

/// The sign bits of the lanes that are axes.
template <Shape S>
inline unsigned axis_signs(int4 lanes) {
  return signs(lanes) & ((1U << S.axes) - 1);
}

template <Shape S>
inline byte* texel_address(const ImageDescriptor& image, int4 index) {
  return texel_address(image, index[0], index[1], S.axes == 3 || S.layered ? index[2] : 0);
}

}  // namespace zorvane::ZORVANE_BUILD
