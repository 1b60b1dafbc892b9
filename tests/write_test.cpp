#include <cmath>
#include <cstring>
#include <vector>

#include "support/under_test.h"

namespace zorvane::test {
namespace {

using S = TransposedSlots;
using Codes = std::vector<std::uint16_t>;

/// A 12 x 3 x 2 image at an odd address, with gaps after its rows and slices.
struct Canvas {
  static constexpr std::size_t row_pitch = 77, slice_pitch = 250;
  std::vector<char> memory = std::vector<char>(2 * slice_pitch, 0x55);
  ImageDescriptor image = host::describe(&memory[1], {12, 3, 2}, row_pitch, slice_pitch);

  /// Expects `codes` from pixel (x, y, z) on and every other byte untouched, then wipes the image.
  void expect(const Codes& codes, int x, int y, int z = 0) {
    std::vector<char> expected(memory.size(), 0x55);
    std::copy_n(reinterpret_cast<const char*>(codes.data()), 2 * codes.size(),
                &expected[1 + z * slice_pitch + y * row_pitch + x * 6]);
    EXPECT_EQ(memory, expected);
    std::fill(memory.begin(), memory.end(), 0x55);
  }
};

TEST(Write, SinglePixels) {
  Canvas canvas;
  const float4 floats = {1.0F, -2.0F, 0.5F, 7.0F};
  entry(S::write_2d_fi)(&canvas.image, floats, int2{3, 2});
  canvas.expect({0x3C00, 0xC000, 0x3800}, 3, 2);
  entry(S::write_3d_fi)(&canvas.image, floats, int4{11, 2, 1, -9});
  canvas.expect({0x3C00, 0xC000, 0x3800}, 11, 2, 1);

  entry(S::write_2d_ii)(&canvas.image, int4{1, -2, 2049, 7}, int2{0, 1});
  canvas.expect({0x3C00, 0xC000, 0x6800}, 0, 1);
  entry(S::write_3d_ii)(&canvas.image, int4{65519, 65520, -70000, 0}, int4{5, 0, 1});
  canvas.expect({0x7BFF, 0x7C00, 0xFC00}, 5, 0, 1);

  const uint4 unsigned_ints = {2051, 65520, 0xFFFFFFFF, 0};  // the third converts as -1
  entry(S::write_2d_ui)(&canvas.image, unsigned_ints, int2{4, 0});
  canvas.expect({0x6802, 0x7C00, 0xBC00}, 4, 0);
  entry(S::write_3d_ui)(&canvas.image, unsigned_ints, int4{1, 2, 1});
  canvas.expect({0x6802, 0x7C00, 0xBC00}, 1, 2, 1);

  char unaligned[17];
  std::memcpy(unaligned + 1, &floats, sizeof floats);
  entry(S::convert_pixel)(unaligned + 1, static_cast<StoredPixel*>(canvas.image.data),
                          canvas.image.write_constants);
  canvas.expect({0x3C00, 0xC000, 0x3800}, 0, 0);
}

TEST(Write, EightWideSpanStoresNothing) { EXPECT_EQ(entry(S::write8_array_2d_fi)(), 1); }

/// Channel c of pixel k has the code 0x4000 + 3k + c, and alpha is NaN.
float ramp(int pixel, int channel) {
  return channel == 3 ? NAN : model::decode(0x4000 + 3 * pixel + channel, build);
}
Codes ramp_codes(int pixels) {
  Codes codes;
  for (int i = 0; i < 3 * pixels; ++i) codes.push_back(0x4000 + i);
  return codes;
}

/// Writes `count` pixels from arrays that are no longer, so that ASan sees a read too many.
template <Layout L>
int write_span(const ImageDescriptor& image, int x, int y, int count, float (*value)(int, int)) {
  auto* const write = entry(Slots<L>::write_array_2d_fi);
  std::vector<float4> pixels(count);
  std::vector<std::vector<float>> planes(3, std::vector<float>(count));
  for (int k = 0; k < count; ++k) {
    pixels[k] = float4{value(k, 0), value(k, 1), value(k, 2), value(k, 3)};
    for (int c = 0; c < 3; ++c) planes[c][k] = value(k, c);
  }
  if constexpr (L == Layout::regular) {
    return write(&image, x, y, count, pixels.data());
  } else {
    return write(&image, x, y, count, planes[0].data(), planes[1].data(), planes[2].data());
  }
}

template <class>
struct WriteRun : testing::Test {};
TYPED_TEST_SUITE(WriteRun, BothLayouts);

/// The ramp's first four and first eight pixels, as the four- and eight-pixel writes take them.
template <Layout L>
struct RampVectors {
  RampVectors() {
    for (int k = 0; k < 4; ++k) {
      for (int c = 0; c < 4; ++c) {
        const int at = position<L>(k, c, 4);
        four[at / 4][at % 4] = eight[at / 4][at % 4] = ramp(k, c);
        eight[at / 4][at % 4 + 4] = ramp(k + 4, c);
      }
    }
  }
  void write4(const ImageDescriptor& image, int2 at) const {
    entry(Slots<L>::write4_2d_fi)(&image, four[0], four[1], four[2], four[3], at);
  }
  void write8(const ImageDescriptor& image, int2 at) const {
    entry(Slots<L>::write8_2d_fi)(&image, eight[0], eight[1], eight[2], eight[3], at);
  }

  float4 four[4];
  float8 eight[4];
};

TYPED_TEST(WriteRun, FourAndEightPixels) {
  const RampVectors<TypeParam::layout> ramps;
  Canvas canvas;
  ramps.write4(canvas.image, int2{2, 1});
  canvas.expect(ramp_codes(4), 2, 1);
  ramps.write8(canvas.image, int2{3, 2});
  canvas.expect(ramp_codes(8), 3, 2);
}

/// The codes of `pixels` stored pixels from (x, y, z) on.
Codes stored(const FencedImage& image, int x, int y, int z, int pixels) {
  Codes codes;
  for (int k = 0; k < pixels; ++k) {
    const StoredPixel& pixel = image.at(x + k, y, z);
    codes.insert(codes.end(), {pixel.r, pixel.g, pixel.b});
  }
  return codes;
}

// The offsets of the last rows and slices need more than 32 bits. Cut to 32, they would point
// between the rows, or into the first row, which must stay zero.
TYPED_TEST(WriteRun, RowsAndSlicesPast4GiB) {
  const FencedImage rows(far_rows, Fence::after), slices(far_slices, Fence::after);
  const int last = rows.size.height - 1;
  const RampVectors<TypeParam::layout> ramps;
  ramps.write4(rows.descriptor, int2{1, last});
  ramps.write8(rows.descriptor, int2{5, last});
  write_span<TypeParam::layout>(rows.descriptor, 0, last - 1, 13, ramp);
  const float4 first = {ramp(0, 0), ramp(0, 1), ramp(0, 2)};
  entry(S::write_2d_fi)(&rows.descriptor, first, int2{12, last - 2});
  entry(S::write_3d_fi)(&slices.descriptor, first, int4{7, 2, 2});

  Codes four_then_eight = ramp_codes(4);
  const Codes eight = ramp_codes(8);
  four_then_eight.insert(four_then_eight.end(), eight.begin(), eight.end());
  EXPECT_EQ(stored(rows, 1, last, 0, 12), four_then_eight);
  EXPECT_EQ(stored(rows, 0, last - 1, 0, 13), ramp_codes(13));
  EXPECT_EQ(stored(rows, 12, last - 2, 0, 1), ramp_codes(1));
  EXPECT_EQ(stored(slices, 7, 2, 2, 1), ramp_codes(1));
  EXPECT_EQ(stored(rows, 0, 0, 0, 13), Codes(39));
  EXPECT_EQ(stored(slices, 0, 0, 0, 8), Codes(24));
}

TYPED_TEST(WriteRun, SpansOfEveryLength) {
  Canvas canvas;
  for (int count = 0; count <= 11; ++count) {
    EXPECT_EQ(write_span<TypeParam::layout>(canvas.image, 1, 2, count, ramp), 1);
    canvas.expect(ramp_codes(count), 1, 2);
  }
}

TYPED_TEST(WriteRun, SpanEncodesItsLastPixelsSingly) {
  Canvas canvas;
  for (const int count : {4, 7}) {
    write_span<TypeParam::layout>(canvas.image, 0, 0, count, [](int, int) { return NAN; });
    Codes codes(12, 0x7FFF);
    codes.resize(3 * count, build == Build::F16C ? 0x7E00 : 0xFFFF);
    canvas.expect(codes, 0, 0);
  }
}

}  // namespace
}  // namespace zorvane::test
