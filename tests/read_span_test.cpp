#include <algorithm>
#include <vector>

#include "support/span_model.h"
#include "support/under_test.h"

namespace zorvane::test {
namespace {

using model::Span;

constexpr Sampler nearest_border = {clamp};
constexpr Sampler linear_edge = {clamp_edge, unnormalized, linear};
constexpr Sampler linear_border = {clamp, unnormalized, linear};

/// Reads a span into memory that is aligned to 16 bytes and no more, and checks that nothing is
/// written before, between or after the outputs.
template <Layout L>
std::vector<Colour> read_span(const ImageDescriptor& image, Sampler sampler, const Span& span) {
  constexpr float canary = -7.25e33F;  // no blend of halves comes near it
  const int pixels = static_cast<int>((span.count + 3) / 4 * 4);
  const int plane = L == Layout::regular ? 4 * pixels : pixels + 4;
  std::vector<float> memory(4 * pixels + 32, canary);
  float* const out = &memory[reinterpret_cast<std::uintptr_t>(memory.data()) % 32 == 0 ? 4 : 8];
  const float4 start = {span.start[0], span.start[1], NAN, -9},
               step = {span.step[0], span.step[1], 5, 0};

  auto* const read = entry(Slots<L>::read_array_2d_ff[sampler]);
  if constexpr (L == Layout::regular) {
    EXPECT_EQ(read(&image, span.first, span.count, out, start, step), 0);
  } else {
    EXPECT_EQ(read(&image, span.first, span.count, out, out + plane, out + 2 * plane,
                   out + 3 * plane, start, step),
              0);
  }
  std::vector<Colour> colours(pixels);
  for (int i = 0; i < pixels; ++i) {
    colours[i] = colour_at<L>(out, i, plane);
    EXPECT_EQ(std::count(colours[i].begin(), colours[i].end(), canary), 0) << span;
  }
  EXPECT_EQ(std::count(memory.begin(), memory.end(), canary), 32) << span;
  return colours;
}

/// Expects each of the span's `count` pixels to be the single-pixel read at its own coordinate.
template <Layout L>
void expect_own_samples(const FencedImage& image, Sampler sampler, const Span& span) {
  ImageDescriptor descriptor = image.descriptor;
  descriptor.size[2] = descriptor.size[3] = -1;  // would put every span outside, if it counted
  const model::Image expected = {descriptor, build};
  const std::vector<Colour> actual = read_span<L>(descriptor, sampler, span);
  for (std::uint64_t i = 0; i < span.count; ++i) {
    const model::Point at = span.at(static_cast<float>(static_cast<int>(span.first + i)));
    if (!is_defined(expected, sampler, at)) continue;
    ASSERT_TRUE(same_colour(actual[i], read(expected, sampler, at)))
        << "sampler " << sampler_index(sampler) << ", pixel " << i << " of " << span;
  }
}

/// Expects every pixel that the span writes, padding included, to be the span model's.
template <Layout L>
void expect_modelled(const ImageDescriptor& image, Sampler sampler, const Span& span) {
  const auto actual = read_span<L>(image, sampler, span);
  const auto expected = read_span({image, build}, sampler, L, span);
  for (std::size_t k = 0; k < expected.size(); ++k) {
    ASSERT_TRUE(same_colour(actual[k], expected[k]))
        << "sampler " << sampler_index(sampler) << ", pixel " << k << " of " << span;
  }
}

/// A span that comes by the image, if `coord` gives places there and `step` is not wild.
template <class Coord>
Span random_span(std::mt19937& random, host::Size size, Coord coord, std::array<float, 2> step) {
  Span span = {{coord(size.width), coord(size.height)}, step, 0, random() % 48};
  span.first = -random_int(random, 0, static_cast<int>(span.count));
  if (random() % 2 == 0) {
    const int shift = random_int(random, -1000, 1000);
    span.first += shift;
    for (int axis = 0; axis < 2; ++axis) span.start[axis] -= step[axis] * static_cast<float>(shift);
  }
  return span;
}

std::array<float, 2> random_step(std::mt19937& random) {
  return {pick(random, {1.0F, 1.0F, 1.0F, -1.0F, -1.0F, 2.0F, -2.0F, 3.0F, -5.0F, 0.0F, -0.0F,
                        0.75F, -0.5F, 2.5F}),
          pick(random, {0.0F, 0.0F, 0.0F, 0.0F, -0.0F, 1.0F, -1.0F, 2.0F, 0.25F})};
}

constexpr std::initializer_list<Shape> sizes = {{1, 1},   {3, 2},   {8, 4},
                                                {13, 11}, {38, 23}, far_rows};

template <class>
struct ReadSpan : testing::Test {};
TYPED_TEST_SUITE(ReadSpan, BothLayouts);

// On a grid of 1/256 nothing rounds, so with finite texels no path may show.
TYPED_TEST(ReadSpan, OnAGridEveryPixelIsItsOwnSample) {
  for_each_image(sizes, [](const FencedImage& image, std::mt19937& random) {
    image.randomize(random, 0);
    const auto on_grid = [&](int length) {
      return static_cast<float>(random_int(random, -1, length)) +
             pick(random, {0.5F, random() % 256 / 256.0F});
    };
    for (const Sampler sampler : float_samplers()) {
      const int rounds = sampler.normalized_coords || sampler.address_mode == clamp_none ? 20 : 500;
      for (int i = 0; i < rounds && !testing::Test::HasFailure(); ++i) {
        Span span = random_span(random, image.size, on_grid, random_step(random));
        if (sampler.normalized_coords) {
          for (int axis = 0; axis < 2; ++axis) span.start[axis] /= 16, span.step[axis] /= 16;
        }
        expect_own_samples<TypeParam::layout>(image, sampler, span);
      }
    }
  });
}

// Off the grid, and with infinities and -0.0 among the texels, each choice of path shows.
TYPED_TEST(ReadSpan, FastPathsMatchTheModel) {
  for_each_image(sizes, [](const FencedImage& image, std::mt19937& random) {
    const ImageDescriptor descriptor = descriptor_for(image, Kind::image_2d);
    for (int i = 0; i < 6000 && !testing::Test::HasFailure(); ++i) {
      const Sampler sampler = pick(random, {nearest_border, linear_edge, linear_edge, linear_border,
                                            linear_border, Sampler{clamp_edge}});
      const auto anywhere = [&](int length) { return random_coord(random, sampler, length); };
      Span span = random_span(random, image.size, anywhere, random_step(random));
      if (random() % 8 == 0) {
        span.step[random() % 2] = pick(random, {0x1p-30F, -0x1p-30F, 0.866F, 4e8F, 0x1p30F,
                                                -0x1p31F, 0x1p31F, 3e38F, INFINITY, NAN});
      }
      if (random() % 8 == 0) {
        const int far = pick(random, {1 << 22, -(1 << 22), 1 << 23, (1 << 24) - 20, -(1 << 24),
                                      INT32_MAX - 40, INT32_MIN + 40});
        span.first = far + random_int(random, -40, 40);
        span.start[0] -= span.step[0] * static_cast<float>(far);
      }
      expect_modelled<TypeParam::layout>(descriptor, sampler, span);
    }
  });
}

// No true descriptor has a width above its last index + 1, but every path still takes its bound
// from the index. Here the row pair's second group would otherwise take the texel after the row.
TYPED_TEST(ReadSpan, FetchesKeepToTheLastIndex) {
  for_each_image({{8, 1}}, [](const FencedImage& image, std::mt19937&) {
    ImageDescriptor descriptor = image.descriptor;
    descriptor.size[0] = 9;
    for (const Sampler sampler : {linear_edge, linear_border}) {
      expect_modelled<TypeParam::layout>(descriptor, sampler, {{6.5F, 0.5F}, {0.5F, 0}, 0, 8});
    }
  });
}

TYPED_TEST(ReadSpan, ExtremeArgumentsStayInsideAndInPlace) {
  const struct {
    host::Size size;
    Span span;
  } cases[] = {
      {{5, 1}, {{0.5F, 0.5F}, {1, 0}, 0, 5}},                   // the padding lies outside
      {{8, 4}, {{0.5F, 0.5F}, {0, 0x1p30F}, 0, 4}},             // rows and columns pass 32 bits
      {{8, 4}, {{0.5F, 0.5F}, {0x1p30F, 0}, 0, 4}},             //
      {{8, 8}, {{0.25F, 0.5F}, {4e8F, 0}, 0, 5}},               //
      {{16, 4}, {{0x1p23F + 2, 1.5F}, {4, 0}, -(1 << 21), 4}},  // start - 0.5 rounds
      {{16, 8}, {{8388617, 0.5F}, {-2, 0}, 4194303, 4}},        //
      {{8, 4}, {{0.5F, 0.5F}, {NAN, 0}, 0, 4}},
      {{8, 8}, {{NAN, 0.5F}, {0.5F, 0}, 0, 4}},
      {{8, 4}, {{0.5F, NAN}, {1, 0}, 0, 4}},
      {{2, 1}, {{0x1p26F, 0.5F}, {1, 0}, -67108867, 4}},        // t is inexact
      {{9, 1}, {{2 - 5 * 0x1p-23F, 0.5F}, {1, 0}, 0, 8}},       // pixel 7 is just inside
      {{8, 8}, {{36, 0.5F}, {0x1p-26F, 0}, INT32_MAX - 1, 4}},  // the last index wraps
      {{8, 8}, {{7.5F, 0.5F}, {0, 1}, 0, 8}},                   // down the last column
      {{8, 8}, {{0.5F, -0.49999997F}, {1, 0}, 0, 8}},           // one tap, in row -1
      {{8, 8}, {{0.5F, -0.49999997F}, {0, 0}, 0, 8}},           //
      {{16777220, 1}, {{16777215.0F, 0.5F}, {1, 0}, 0, 16}},    // no exact centres
      {{16777220, 1}, {{16777216.0F, 0.5F}, {0.5F, 0}, 0, 16}},
  };
  for (const auto& c : cases) {
    for_each_image({c.size}, [&](const FencedImage& image, std::mt19937& random) {
      image.randomize(random, 0);
      for (const Sampler sampler : float_samplers()) {
        // Only the nearest read of that start is exact.
        if (c.size.width == 9 && sampler.filter_mode == linear) continue;
        expect_own_samples<TypeParam::layout>(image, sampler, c.span);
      }
    });
  }
}

TYPED_TEST(ReadSpan, EmptyAndOutsideSpansFetchNothing) {
  const ImageDescriptor unreadable = host::describe(reinterpret_cast<void*>(8), {8, 8});
  for (const Sampler sampler : float_samplers()) {
    for (const std::uint64_t count : {std::uint64_t{0}, UINT64_MAX - 2}) {
      read_span<TypeParam::layout>(unreadable, sampler, {{1.25F, 1.25F}, {0, 0}, 0, count});
    }
  }
  const auto expect_border = [&](Sampler sampler, const Span& span) {
    for (const Colour& colour : read_span<TypeParam::layout>(unreadable, sampler, span)) {
      EXPECT_TRUE(same_colour(colour, {})) << span;
    }
  };
  expect_border(nearest_border, {{0, 8}, {1, 0}, 0, 8});
  expect_border(linear_border, {{-0.5F, 2}, {3, 0}, 0, 1});       // its padding lies inside
  expect_border(linear_border, {{-9, 4}, {1.5F, -1.5F}, 0, 16});  // past a corner
  expect_border(linear_border, {{-9, 4}, {1, -1}, 0, 16});
}

/// Cases worked by hand, so that the model and the library cannot agree on a wrong rule. Red is the
/// column's number, in every row.
template <class S>
struct ReadSpanByHand : testing::Test {
  ReadSpanByHand() {
    for (int i = 0; i < 16 * 8; ++i) {
      const float4 colour = {static_cast<float>(i % 16)};
      entry(TransposedSlots::write_2d_fi)(&image.descriptor, colour, int2{i % 16, i / 16});
    }
  }

  std::vector<float> reds(Sampler sampler, const Span& span) const {
    std::vector<float> values;
    for (const Colour& colour : read_span<S::layout>(image.descriptor, sampler, span)) {
      values.push_back(colour[0]);
    }
    return values;
  }

  FencedImage image{{16, 8}, Fence::after};
};
TYPED_TEST_SUITE(ReadSpanByHand, BothLayouts);

using Reds = std::vector<float>;

TYPED_TEST(ReadSpanByHand, NearestRunTakesConsecutiveTexels) {
  // From the second pixel on, x rounds up to a whole number. A count of 3 is enough to notice that.
  EXPECT_EQ(this->reds(nearest_border, {{4 - 0x1p-22F, 0}, {1, 0}, 0, 2}), (Reds{3, 4, 5, 6}));
  EXPECT_EQ(this->reds(nearest_border, {{4 - 0x1p-22F, 0}, {1, 0}, 0, 3}), (Reds{3, 5, 6, 7}));
  // A group is no part of the run if its last x rounds up out of the image.
  this->image.descriptor.size[0] = 7;
  this->image.descriptor.max_index[0] = 6;
  EXPECT_EQ(this->reds(nearest_border, {{4 - 0x1p-22F, 0}, {1, 0}, 0, 2}), (Reds{3, 5, 6, 0}));
}

TYPED_TEST(ReadSpanByHand, TAccumulatesAndTheStartIsCapped) {
  // t starts as -2^24 - (4, 2, 0, 0), and the second group keeps those errors.
  EXPECT_EQ(this->reds({clamp_edge}, {{0x1p24F + 4, 0}, {1, 0}, -(1 << 24) - 3, 8}),
            (Reds{0, 2, 4, 4, 4, 6, 8, 8}));
  EXPECT_EQ(this->reds(linear_edge, {{3e9F, 0}, {-0x1p30F, 0.5F}, 0, 2}), (Reds{15, 0, 0, 0}));
}

TYPED_TEST(ReadSpanByHand, WalksKeepTheWeightsOfTheStart) {
  // The start's weight is 2^-24, which any other pixel's own coordinate would round away. Column 5
  // is made infinite, so that a pixel on column 4 shows whether it has a second tap.
  for (int y = 0; y < 8; ++y) this->image.at(5, y).r = 0x7C00;
  for (const Sampler sampler : {linear_edge, linear_border}) {
    for (const std::array<float, 2> step : {std::array{1.0F, 0.0F}, {2, 0}, {4, 0}, {1, 1}}) {
      const Span span = {{0.5F + 0x1p-24F, 0.5F}, step, 0, 8};
      EXPECT_EQ(this->reds(sampler, span)[4 / static_cast<int>(step[0])], INFINITY) << span;
    }
  }
}

TYPED_TEST(ReadSpanByHand, TransposedWalksTakeTheGroupWithOneTapOutside) {
  // As above: the last group's first pixel, on column 12 or 2, meets an infinity if it is walked.
  this->image.at(13).r = this->image.at(3).r = 0x7C00;
  const struct {
    Sampler sampler;
    float step;
    int first, count;
    bool walked;
  } cases[] = {{linear_edge, 1, 0, 16, true},      {linear_border, 1, 0, 16, true},
               {linear_edge, -1, -6, 8, true},     {linear_border, -1, -6, 8, false},
               {linear_border, -1, -10, 12, true}, {linear_edge, -1, -2, 4, false}};
  for (const auto& c : cases) {
    const Span span = {{0.5F + 0x1p-24F, 0.5F}, {c.step, 0}, c.first, std::uint64_t(c.count)};
    EXPECT_EQ(std::isinf(this->reds(c.sampler, span)[c.count - 4]),
              c.walked && TypeParam::layout == Layout::transposed)
        << span;
  }
}

TYPED_TEST(ReadSpanByHand, RowPairSkipsItsBlendOnCentres) {
  this->image.at(3, 3).r = 0x7C00;
  const struct {
    Sampler sampler;
    float y, step;
    bool skips;
  } cases[] = {{linear_edge, 2.75F, 0x1p-30F, true},
               {linear_edge, 3.5F, 0x1p-30F, true},
               {linear_edge, 2.75F, -0x1p-30F, false},
               {linear_border, 2.75F, 0x1p-30F, TypeParam::layout == Layout::regular},
               {linear_border, 3.5F, 0x1p-30F, false},
               {linear_border, 2.75F, -0x1p-30F, false}};
  for (const auto& c : cases) {
    const Span span = {{3.5F, c.y}, {c.step, 0}, 0, 4};
    EXPECT_EQ(std::fpclassify(this->reds(c.sampler, span)[0]), c.skips ? FP_INFINITE : FP_NAN)
        << span;
  }
}

}  // namespace
}  // namespace zorvane::test
