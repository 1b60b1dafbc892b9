/*
 * Checks the 16-bit float codec through the entries of the transposed table. Decoding is compared
 * with the model for all 65536 codes. Encoding runs each value through both the single-pixel and
 * the four-pixel encoder, which agree on ordinary numbers but differ on NaNs and on the zero
 * threshold.
 */
#include <cmath>
#include <vector>

#include "support/under_test.h"

namespace zorvane::test {
namespace {

using S = TransposedSlots;
using std::uint16_t;

TEST(Decoder, IsExactForEveryCode) {
  auto* const read = entry(S::read_2d_fi[{}]);
  auto* const read_int = entry(S::read_2d_ii[{}]);
  StoredPixel pixel;
  const ImageDescriptor image = host::describe(&pixel, {1});
  const model::Image expected = {image, build};
  for (int code = 0; code < 65536; ++code) {
    // The image points at this pixel, so each store changes what the next read sees. Inverting the
    // bits and multiplying by the odd number 3 both permute the 16-bit codes, so every channel
    // meets every code.
    pixel = {uint16_t(code), uint16_t(~code), uint16_t(code * 3)};
    ASSERT_TRUE(same_colour(read(&image, int4{}), float_colour(expected, model::Index{}))) << code;
    ASSERT_EQ((std::bit_cast<std::array<int, 4>>(read_int(&image, int4{}))),
              integer_colour(expected, model::Index{}));
  }
}

/// The codes that the single-pixel encoder and the four-pixel encoder give to `value`.
std::pair<uint16_t, uint16_t> encode(float value, const WriteConstants& constants) {
  StoredPixel single, group[4];
  const float4 colour = {value, value, value, value};
  entry(S::convert_pixel)(&colour, &single, slot_zero(constants));
  ImageDescriptor image = host::describe(group, {4});
  // The group encoder takes its constants from the image, the single one as an argument. Both must
  // get the same.
  image.write_constants = slot_zero(constants);
  entry(S::write4_2d_fi)(&image, colour, colour, colour, colour, int2{});
  // The unary plus yields a plain value, so pair binds no reference to a member of StoredPixel.
  return {+single.g, +group[3].b};
}

TEST(Encoders, RoundToNearestEvenAtEveryBoundary) {
  std::vector<std::pair<float, int>> cases = {{1e-45F, 0}, {1e30F, 0x7C00}, {INFINITY, 0x7C00}};
  for (int code = 0; code < 0x7C00; ++code) {
    const float value = model::decode(code, build);
    // The code after 0x7BFF, which is 65504, is infinity. With 65536 in its place the midpoint is
    // 65520, and that tie goes to 0x7C00.
    const float above = code == 0x7BFF ? 65536.0F : model::decode(code + 1, build);
    const float midway = (value + above) / 2;
    // For 0x3C00, which is 1, the midpoint 1 + 2^-11 stays at the even code. For 0x3C01 the tie
    // moves up to 0x3C02.
    cases.insert(cases.end(), {{value, code},
                               {std::nextafter(midway, 0.0F), code},
                               {midway, code + code % 2},
                               {std::nextafter(midway, INFINITY), code + 1}});
  }
  const WriteConstants constants;
  for (const auto& [value, code] : cases) {
    ASSERT_EQ(encode(value, constants), (std::pair<uint16_t, uint16_t>(code, code))) << value;
    const uint16_t negative = code | 0x8000;
    ASSERT_EQ(encode(-value, constants), std::pair(negative, negative)) << -value;
  }
}

TEST(Encoders, GiveTheirOwnCodesToNans) {
  const struct {
    std::uint32_t bits;
    uint16_t processor, group;
  } cases[] = {{0x7FC00000, 0x7E00, 0x7FFF},
               {0xFFC00000, 0xFE00, 0xFFFF},
               {0x7F800001, 0x7E00, 0x7FFF},
               {0xFFAAA000, 0xFF55, 0xFFFF}};
  for (const auto& c : cases) {
    // F16C keeps the sign and the top payload bits and sets the quiet bit, so 0xFFAAA000 gives
    // 0xFF55. The other builds give 0xFFFF for any NaN, while the group encoder keeps only the
    // sign.
    const uint16_t single = build == Build::F16C ? c.processor : 0xFFFF;
    EXPECT_EQ(encode(std::bit_cast<float>(c.bits), {}), std::pair(single, c.group)) << c.bits;
  }
}

TEST(Encoders, ZeroThresholdFlushesGroupsOnly) {
  using Codes = std::pair<uint16_t, uint16_t>;
  const WriteConstants flushing = {.zero_threshold = float4{} + 0x1p-14F};
  EXPECT_EQ(encode(0x1p-14F, flushing), Codes(0x0400, 0x0400));
  // Just below the threshold the single encoder rounds up to 0x0400, but the group is flushed
  // before it is rounded. The threshold itself survives, and a flushed negative keeps its sign.
  EXPECT_EQ(encode(std::nextafter(0x1p-14F, 0.0F), flushing), Codes(0x0400, 0x0000));
  EXPECT_EQ(encode(-0x1p-24F, flushing), Codes(0x8001, 0x8000));
}

}  // namespace
}  // namespace zorvane::test
