// The build that this test program was compiled for, and its tables.
#pragma once

#include <gtest/gtest.h>

#include <bit>

#include "host/host.h"
#include "support/fenced_image.h"
#include "support/inputs.h"
#include "support/model.h"

namespace zorvane::test {

using enum AddressMode;
using enum FilterMode;
using model::Colour;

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

/// Calls `check(image, random)` for each size with each fence, on random texels of which some are
/// -0.0, infinite or NaN, until a check fails.
template <class Check>
void for_each_image(std::initializer_list<host::Size> sizes, Check check) {
  std::mt19937 random(1);
  for (const host::Size size : sizes) {
    for (const Fence fence : both_fences) {
      SCOPED_TRACE(testing::Message() << size.width << " x " << size.height << " x " << size.depth);
      const FencedImage image(size, fence);
      image.randomize(random, 8);
      check(image, random);
      if (testing::Test::HasFailure()) return;
    }
  }
}

}  // namespace zorvane::test
