// The build that this test program was compiled for, and its tables.
#pragma once

#include <gtest/gtest.h>

#include <bit>
#include <cmath>

#include "host/host.h"
#include "support/fenced_image.h"
#include "support/inputs.h"
#include "support/model.h"

namespace zorvane::test {

using enum AddressMode;
using enum FilterMode;
using model::Colour;
using model::Kind;

inline constexpr Build build = Build::ZORVANE_BUILD;
inline constexpr bool unnormalized = false, normalized = true;

inline const host::Library& library() {
  static const host::Library loaded(ZORVANE_LIBRARY);
  return loaded;
}

template <Layout L>
const BuildTable<L, build>& table() {
  static const auto& found = library().table<L, build>();
  return found;
}

template <Layout L, class Signature>
auto* entry(Slot<L, Signature> slot) {
  return zorvane::entry(table<L>(), slot);
}

/// For typed tests that run in both layouts, as `TypeParam::layout`.
using BothLayouts = testing::Types<RegularSlots, TransposedSlots>;

/// Where `pixels` colours in layout `L` keep a channel of a pixel.
template <Layout L>
int position(int pixel, int channel, int pixels) {
  return L == Layout::regular ? 4 * pixel + channel : pixels * channel + pixel;
}

/// One of `pixels` colours in layout `L`.
template <Layout L, class Floats>
Colour colour_at(const Floats& floats, int pixel, int pixels) {
  Colour colour;
  for (int c = 0; c < 4; ++c) colour[c] = floats[position<L>(pixel, c, pixels)];
  return colour;
}

inline testing::AssertionResult same_colour(const Colour& actual, const Colour& expected) {
  if (model::matches(actual, expected)) return testing::AssertionSuccess();
  testing::Message text;
  for (int c = 0; c < 4; ++c) {
    text << "RGBA"[c] << " is " << actual[c] << ", expected " << expected[c] << "; ";
  }
  return testing::AssertionFailure(text);
}

inline testing::AssertionResult same_colour(float4 actual, const Colour& expected) {
  return same_colour(std::bit_cast<Colour>(actual), expected);
}

/// Rows 4 GiB and some pages apart; and slices 5 GiB apart, whose rows lie close.
inline constexpr Shape far_rows = {{13, 6}, {.row = 4 * gibibyte + 3 * 4096}};
inline constexpr Shape far_slices = {{8, 3, 3}, {.slice = 5 * gibibyte + 4096}};

/// Width 41 scales the centre of texel 0 to just below 0.5. The long axes pass 2^23, where
/// subtracting 0.5 rounds, and 2^24, where subtracting 1.0 does. In the last two an offset cut to
/// 32 bits lands between rows.
inline constexpr std::initializer_list<Shape> awkward_sizes = {
    {1, 1, 1},        {2, 3, 1},       {5, 1, 4},        {41, 4, 3},
    {1 << 23, 1, 1},  {8388610, 1, 1}, {16777220, 1, 1}, {1, 16777220, 1},
    {1, 1, 16777220}, far_rows,        far_slices};

/// The image's descriptor, with nonsense wherever a read of this kind must not look.
inline ImageDescriptor descriptor_for(const FencedImage& image, Kind kind) {
  ImageDescriptor descriptor = image.descriptor;
  for (int lane = kind == Kind::image_1d || kind == Kind::image_2d ? 2 : 3; lane < 4; ++lane) {
    descriptor.max_index[lane] = -7;
    descriptor.size[lane] = NAN;
  }
  return descriptor;
}

/// Calls `check(image, random)` for each shape with each fence, on random texels of which some are
/// -0.0, infinite or NaN, until a check fails.
template <class Check>
void for_each_image(std::initializer_list<Shape> shapes, Check check) {
  std::mt19937 random(1);
  for (const Shape& shape : shapes) {
    for (const Fence fence : both_fences) {
      const host::Size size = shape.size;
      SCOPED_TRACE(testing::Message()
                   << size.width << " x " << size.height << " x " << size.depth << ", pitches "
                   << shape.pitches.row << " and " << shape.pitches.slice);
      const FencedImage image(shape, fence);
      image.randomize(random, 8);
      check(image, random);
      if (testing::Test::HasFailure()) return;
    }
  }
}

}  // namespace zorvane::test
