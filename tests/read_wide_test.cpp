/*
 * Checks the reads of four and eight pixels at once, in both layouts, against the model's group
 * read. `sweep` draws the lanes of each axis with `random_lanes` and hands them to a test's
 * lambda, which calls the table entry and lets `expect_group` compare the colours. Lanes are
 * judged as a group because one lane can change how the others are blended. The last two tests use
 * fixed results instead of the model.
 */
#include "support/under_test.h"

namespace zorvane::test {
namespace {

using model::Four;
using model::Point;

/// One axis of four pixels: scattered, or evenly spaced so that runs and near misses come up.
float4 random_lanes(std::mt19937& random, Sampler sampler, int length, float spacing) {
  const float first = random_coord(random, sampler, length);
  // Turns a spacing in texels into coordinate units: at a length of 8, one texel is 1/8 if
  // coordinates are normalized.
  const float texel = sampler.normalized_coords ? 1.0F / static_cast<float>(length) : 1.0F;
  // Only 0 to 3 name a lane, so about a quarter of the evenly spaced groups get one lane out of
  // line, which makes a near miss of a run.
  const int stray = random_int(random, 0, 15);
  float4 lanes;
  for (int k = 0; k < 4; ++k) {
    const bool scattered = std::isnan(spacing) || k == stray;
    lanes[k] = scattered ? random_coord(random, sampler, length) : first + spacing * texel * k;
  }
  return lanes;
}

template <Layout L>
void expect_group(Read4Result actual, const model::Image& image, Sampler sampler, float4 x,
                  float4 y, float4 z) {
  Four<Point> at;
  for (int k = 0; k < 4; ++k) {
    at[k] = {x[k], y[k], z[k]};
    // One undefined lane drops the whole group, since the model needs all four points to decide
    // how each is read.
    if (!is_defined(image, sampler, at[k])) return;
  }
  const bool is_3d = image.kind == Kind::image_3d;
  const Four<Colour> expected = read4(image, sampler, at, {is_3d, is_3d, is_3d});
  for (int k = 0; k < 4; ++k) {
    ASSERT_TRUE(same_colour(colour_at<L>(actual, k, 4), expected[k]))
        << "sampler " << sampler_index(sampler) << ", lane " << k << " of "
        << testing::PrintToString(at);
  }
}

/// Calls `check(image, sampler, x, y, z)` for every sampler, on random images and coordinates.
template <class Check>
void sweep(Kind kind, std::initializer_list<Shape> sizes, Check check) {
  for_each_image(sizes, [&](const FencedImage& image, std::mt19937& random) {
    const ImageDescriptor descriptor = descriptor_for(image, kind);
    for (const Sampler sampler : float_samplers()) {
      for (int i = 0; i < 400 && !testing::Test::HasFailure(); ++i) {
        // Whole steps along x with none across keep many groups on one row, where runs can occur.
        // NaN makes `random_lanes` scatter that axis.
        const float along = pick(random, {1.0F, 1.0F, 2.0F, 2.0F, -1.0F, 0.75F, NAN});
        const float across = pick(random, {0.0F, 0.0F, 0.0F, 0.125F, 1.0F, NAN});
        const float4 x = random_lanes(random, sampler, image.size.width, along);
        const float4 y = random_lanes(random, sampler, image.size.height, across);
        const float4 z = random_lanes(random, sampler, image.size.depth, across);
        check(model::Image{descriptor, build, kind}, sampler, x, y, z);
      }
    }
  });
}

/// Exactly as wide as a run of 24, 30 and 48 bytes, and then with room to move.
constexpr std::initializer_list<Shape> run_sizes = {{4, 2}, {5, 3}, {8, 2}, {16, 8}};

template <class>
struct ReadWide : testing::Test {};
TYPED_TEST_SUITE(ReadWide, BothLayouts);

TYPED_TEST(ReadWide, Four2dMatchTheModel) {
  for (const auto& sizes : {awkward_sizes, run_sizes}) {
    sweep(Kind::image_2d, sizes,
          [](const model::Image& m, Sampler s, float4 x, float4 y, float4 z) {
            const Read4Result actual = entry(TypeParam::read4_2d_ff[s])(&m.descriptor, x, y);
            expect_group<TypeParam::layout>(actual, m, s, x, y, z);
          });
  }
}

TYPED_TEST(ReadWide, Four3dMatchTheModel) {
  for (const auto& sizes : {awkward_sizes, {{8, 4, 4}}}) {
    sweep(Kind::image_3d, sizes,
          [](const model::Image& m, Sampler s, float4 x, float4 y, float4 z) {
            const Read4Result actual = entry(TypeParam::read4_3d_ff[s])(&m.descriptor, x, y, z);
            expect_group<TypeParam::layout>(actual, m, s, x, y, z);
          });
  }
}

TYPED_TEST(ReadWide, EightAreTwoIndependentFours) {
  constexpr Layout layout = TypeParam::layout;
  sweep(Kind::image_2d, {{8, 8, 8}, far_rows},
        [](const model::Image& m, Sampler s, float4 x, float4 y, float4 z) {
          Read8Result area;
          // The second four take (z, x) where the first take (x, y), so the halves often differ in
          // their taps, and a choice carried from one half to the other would show.
          const float8 xs = __builtin_shufflevector(x, z, 0, 1, 2, 3, 4, 5, 6, 7);
          const float8 ys = __builtin_shufflevector(y, x, 0, 1, 2, 3, 4, 5, 6, 7);
          ASSERT_EQ(entry(TypeParam::read8_2d_ff[s])(&area, &m.descriptor, xs, ys), &area);
          Read4Result halves[2];
          for (int i = 0; i < 32; ++i) {
            // Value 22, for example, is component 2 of pixel 5, which becomes pixel 1 of the
            // second half.
            const int pixel = i / 4, c = i % 4;
            halves[pixel / 4][position<layout>(pixel % 4, c, 4)] =
                area.values[position<layout>(pixel, c, 8)];
          }
          expect_group<layout>(halves[0], m, s, x, y, float4{});
          expect_group<layout>(halves[1], m, s, z, x, float4{});
        });
}

// Worked by hand: lane 0 sits on a texel that holds an infinity and -0.0.
TYPED_TEST(ReadWide, OneLaneWithTwoTapsMakesAllBlend) {
  const FencedImage image({4}, Fence::before);
  image.at(0) = {0x7C00, 0x8000, 0x4000};
  const Sampler sampler = {clamp_edge, unnormalized, linear};
  // The two differ in lane 3 alone: 3.5 is a texel's centre, but 3.0 lies halfway between two and
  // needs a second tap.
  const float4 centres = {0.0F, 1.5F, 2.5F, 3.5F}, one_between = {0.0F, 1.5F, 2.5F, 3.0F},
               zero = {};
  const auto lane_0 = [](Read4Result group) { return colour_at<TypeParam::layout>(group, 0, 4); };
  auto* const read = entry(TypeParam::read4_2d_ff[sampler]);

  EXPECT_TRUE(same_colour(lane_0(read(&image.descriptor, centres, zero)), {INFINITY, -0.0F, 2, 1}));
  for (const Colour& blended :
       {lane_0(read(&image.descriptor, one_between, zero)),
        lane_0(entry(TypeParam::read4_3d_ff[sampler])(&image.descriptor, centres, zero, zero))}) {
    // A blend with weight zero still does the arithmetic: an infinity turns into NaN, and -0.0
    // plus 0.0 is 0.0. Lane 0 shows this although its own coordinate has not changed.
    EXPECT_TRUE(std::isnan(blended[0]));
    EXPECT_TRUE(same_colour(Colour{0, blended[1], blended[2], blended[3]}, {0, 0.0F, 2, 1}));
  }
}

TYPED_TEST(ReadWide, BorderTexelsAreNeverFetched) {
  // Nothing can be read at address 8, so a single fetch would crash the test.
  const ImageDescriptor unreadable = host::describe(reinterpret_cast<void*>(8), {4, 4, 4});
  // Each group has one axis wholly outside. Its -0.5 scales to -2, or -2.5 in a linear read, so
  // both taps miss the image and the colour must be all zero.
  const float4 outside = {-0.5F, 3e38F, NAN, -INFINITY}, inside = {0.1F, 0.4F, 0.6F, 0.9F};
  for (const FilterMode filter : {nearest, linear}) {
    const Sampler sampler = {clamp, normalized, filter};
    for (const Read4Result group :
         {entry(TypeParam::read4_2d_ff[sampler])(&unreadable, inside, outside),
          entry(TypeParam::read4_3d_ff[sampler])(&unreadable, inside, inside, outside)}) {
      for (int k = 0; k < 4; ++k) {
        EXPECT_TRUE(same_colour(colour_at<TypeParam::layout>(group, k, 4), {}));
      }
    }
  }
}

}  // namespace
}  // namespace zorvane::test
