/*
 * Compares single-pixel reads with a software model at random coordinates, and then with results
 * worked by hand. Each test indexes a table block by sampler, calls the entry it gives and sets
 * the colour against the expected one for the same descriptor and point. In the float sweeps the
 * read comes first and the check for a defined answer second, so undefined points still exercise
 * the library but are not compared.
 */
#include <cmath>

#include "support/under_test.h"

namespace zorvane::test {
namespace {

using S = TransposedSlots;
using Ints = std::array<std::int32_t, 4>;

/// The blocks that read one kind of image.
struct Blocks {
  Kind kind;
  // The first letter of a name is the result's type and the second the coordinate's, so `if_`
  // gives int4 for a float4; `if` alone is a keyword.
  Block<S::layout, Read<float4, float4>> ff;
  Block<S::layout, Read<int4, float4>> if_;
  Block<S::layout, Read<uint4, float4>> uf;
  Block<S::layout, Read<float4, int4>> fi;
  Block<S::layout, Read<int4, int4>> ii;
  Block<S::layout, Read<uint4, int4>> ui;
};
constexpr Blocks all_blocks[] = {
    {Kind::image_2d, S::read_2d_ff, S::read_2d_if, S::read_2d_uf, S::read_2d_fi, S::read_2d_ii,
     S::read_2d_ui},
    {Kind::image_3d, S::read_3d_ff, S::read_3d_if, S::read_3d_uf, S::read_3d_fi, S::read_3d_ii,
     S::read_3d_ui},
    {Kind::array_2d, S::read_2d_arr_ff, S::read_2d_arr_if, S::read_2d_arr_uf, S::read_2d_arr_fi,
     S::read_2d_arr_ii, S::read_2d_arr_ui}};

/// Calls `check(expected, coord, point)` at random coordinates.
template <class Check>
void sweep(Kind kind, Sampler sampler, const FencedImage& image, std::mt19937& random,
           Check check) {
  const ImageDescriptor descriptor = descriptor_for(image, kind);
  // An ASSERT inside `check` only leaves the lambda, so the loop has to look for a failure itself
  // and stop.
  for (int i = 0; i < 400 && !testing::Test::HasFailure(); ++i) {
    const model::Point at = {
        random_coord(random, sampler, image.size.width),
        random_coord(random, sampler, image.size.height),
        random_coord(random, kind == Kind::image_3d ? sampler : Sampler{}, image.size.depth)};
    // The fourth component must not matter; as a NaN it would upset a blend that used it.
    check(model::Image{descriptor, build, kind}, float4{at[0], at[1], at[2], NAN}, at);
  }
}

void sweep_floats(Kind kind, Block<S::layout, Read<float4, float4>> block, Sampler sampler,
                  const FencedImage& image, std::mt19937& random) {
  sweep(kind, sampler, image, random, [&](const model::Image& m, float4 coord, model::Point at) {
    const float4 colour = entry(block[sampler])(&m.descriptor, coord);
    if (!is_defined(m, sampler, at)) return;
    ASSERT_TRUE(same_colour(colour, read(m, sampler, at)))
        << "slot " << block[sampler].number << " at " << testing::PrintToString(at);
  });
}

TEST(ReadPixel, FloatCoordinatesMatchTheModel) {
  for_each_image(awkward_sizes, [](const FencedImage& image, std::mt19937& random) {
    for (const Sampler sampler : float_samplers()) {
      for (const Blocks& blocks : all_blocks) {
        sweep_floats(blocks.kind, blocks.ff, sampler, image, random);
      }
      if (sampler.address_mode == clamp && sampler.filter_mode == linear) {
        sweep_floats(Kind::image_1d, S::read_1d_ff, sampler, image, random);
        sweep_floats(Kind::array_1d, S::read_1d_arr_ff, sampler, image, random);
      }
    }
  });
}

TEST(ReadPixel, IntegerResultsMatchTheModel) {
  for_each_image(awkward_sizes, [](const FencedImage& image, std::mt19937& random) {
    for (const Sampler sampler : float_samplers()) {
      // Integer results are compared with one texel's bits, so a sampler that blends has no
      // expected value here.
      if (sampler.filter_mode == linear) continue;
      for (const Blocks& blocks : all_blocks) {
        sweep(blocks.kind, sampler, image, random,
              [&](const model::Image& m, float4 coord, model::Point at) {
                const int4 ints = entry(blocks.if_[sampler])(&m.descriptor, coord);
                const uint4 uints = entry(blocks.uf[sampler])(&m.descriptor, coord);
                if (!is_defined(m, sampler, at)) return;
                const Ints expected = integer_colour(m, nearest_texel(m, sampler, at));
                ASSERT_EQ(std::bit_cast<Ints>(ints), expected) << blocks.if_[sampler].number;
                ASSERT_EQ(std::bit_cast<Ints>(uints), expected) << blocks.uf[sampler].number;
              });
      }
    }
  });
}

TEST(ReadPixel, IntegerCoordinatesMatchTheModel) {
  for_each_image(awkward_sizes, [](const FencedImage& image, std::mt19937& random) {
    // Half of the entries lie inside the image, the last texel twice; the rest are one step past
    // either end and the extremes of int. A length of 5 gives 0, 2, 4, 4, 5 and -1 before those.
    const auto index = [&](int length) {
      return pick(random,
                  {0, length / 2, length - 1, length - 1, length, -1, INT32_MIN, INT32_MAX});
    };
    for (int i = 0; i < 2000; ++i) {
      // The divisor is the number of rows in `all_blocks`; a further row would not be reached
      // until it is raised.
      const Blocks& blocks = all_blocks[i % 3];
      const Sampler sampler = {pick(random, {clamp_none, clamp, clamp_edge})};
      const int4 at = {index(image.size.width), index(image.size.height), index(image.size.depth),
                       -1};
      const ImageDescriptor d = descriptor_for(image, blocks.kind);
      const model::Image m = {d, build, blocks.kind};
      const auto texel = integer_texel(m, sampler.address_mode, {at[0], at[1], at[2]});
      SCOPED_TRACE(testing::Message() << "slot " << blocks.fi[sampler].number << " at " << at[0]
                                      << ", " << at[1] << ", " << at[2]);
      ASSERT_TRUE(same_colour(entry(blocks.fi[sampler])(&d, at), float_colour(m, texel)));
      ASSERT_EQ(std::bit_cast<Ints>(entry(blocks.ii[sampler])(&d, at)), integer_colour(m, texel));
      ASSERT_EQ(std::bit_cast<Ints>(entry(blocks.ui[sampler])(&d, at)), integer_colour(m, texel));
    }
  });
}

// Worked by hand, so that the model and the library cannot agree on a wrong rule.
TEST(ReadPixel, BlendsInTheRightFormAndOrder) {
  // The first read has x = 0.8, which is 0.3 past the centre at 0.5, and y on a centre, so green
  // is about 1.5 + 0.3 * (5.0 - 1.5) = 2.55.
  const Sampler sampler = {clamp_edge, unnormalized, linear};
  const FencedImage image({2, 2, 2}, Fence::after);
  image.at(0, 0, 0) = {0x4700, 0x3E00, 0};  // R = 7.0, G = 1.5
  image.at(1, 0, 0) = {0, 0x4500, 0};       // G = 5.0
  image.at(1, 1, 0) = {0x3800, 0, 0};       // R = 0.5

  // A fused multiply-add and (1 - w) * a + w * b would both give 2.54999995.
  EXPECT_EQ(entry(S::read_2d_ff[sampler])(&image.descriptor, float4{0.8F, 0.5F})[1], 2.55000019F);
  // Blending y or z first would give 0x403E147C.
  const float4 colour = entry(S::read_3d_ff[sampler])(&image.descriptor, float4{0.8F, 0.75F, 0.7F});
  // Along x the two rows give 4.9 and 0.15, along y these give 3.7125, and along z, with a weight
  // of 0.2 towards zero, about 2.97. The order shows only in the last bits.
  EXPECT_EQ(std::bit_cast<Ints>(colour)[0], 0x403E147A);
}

TEST(ReadPixel, AddressModesAtTheEdges) {
  const FencedImage image({4}, Fence::before);
  const std::uint16_t one_to_four[] = {0x3C00, 0x4000, 0x4200, 0x4400};
  for (int x = 0; x < 4; ++x) image.at(x).r = one_to_four[x];
  // u is scaled by the width 4, and a linear read then subtracts 0.5. So u = 0.0625 lands at
  // -0.25, where texel 0 weighs 0.75: the border adds nothing, while repeating adds 0.25 * 4 from
  // the last texel for 1.75. The fraction of -0x1p-25 rounds up to 1 and wraps to the first texel,
  // but that of -0x1p-24 stays just below 1 and takes the last.
  const struct {
    AddressMode mode;
    FilterMode filter;
    float u, red, alpha;
  } cases[] = {{clamp, linear, 0.0625F, 0.75F, 0.75F},
               {clamp, linear, 1.0F, 2.0F, 0.5F},
               {clamp, linear, 3e38F, 0.0F, 0.0F},
               {clamp, linear, NAN, 0.0F, 0.0F},
               {clamp, nearest, -0.0F, 1.0F, 1.0F},
               {clamp, nearest, 1.0F, 0.0F, 0.0F},
               {clamp_edge, linear, NAN, 4.0F, 1.0F},
               {clamp_repeat, linear, 0.0625F, 1.75F, 1.0F},
               {clamp_repeat, linear, 3e9F, 2.5F, 1.0F},
               {clamp_repeat, nearest, -0x1p-25F, 1.0F, 1.0F},
               {clamp_repeat, nearest, -0x1p-24F, 4.0F, 1.0F},
               {clamp_mirrored_repeat, linear, 1.625F, 2.0F, 1.0F},
               {clamp_mirrored_repeat, nearest, 0x1p23F + 1, 4.0F, 1.0F}};
  for (const auto& c : cases) {
    const auto slot = S::read_2d_ff[{c.mode, normalized, c.filter}];
    EXPECT_TRUE(
        same_colour(entry(slot)(&image.descriptor, float4{c.u, 0.5F}), {c.red, 0, 0, c.alpha}))
        << "slot " << slot.number << " at " << c.u;
  }
}

}  // namespace
}  // namespace zorvane::test
