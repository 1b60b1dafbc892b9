/*
 * Works out the colour a read should give, one texel at a time. `fold` first applies the address
 * mode and brings a coordinate to texel units. A nearest read then picks one index, while a linear
 * read turns the coordinate into two open taps and a weight, maps the taps into the image or to
 * the border, and blends them axis by axis. Both end in `float_colour`, which decodes the stored
 * half floats. `read4` differs from four single reads in that its pixels share the choice of
 * blended axes.
 */
#include "support/model.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>

namespace zorvane::test::model {
namespace {

using std::int64_t;
using enum AddressMode;

/// No decoded texel has these bits.
constexpr std::uint32_t any_nan = 0x7FC00001;

// Depends on the order of the enumerators in `Kind`.
int axes(Kind kind) { return kind == Kind::image_3d ? 3 : kind >= Kind::image_2d ? 2 : 1; }
bool layered(Kind kind) { return kind == Kind::array_1d || kind == Kind::array_2d; }
int64_t length(const Image& image, int axis) { return image.descriptor.max_index[axis] + 1LL; }
int64_t inside(int64_t index, int64_t length) { return std::clamp<int64_t>(index, 0, length - 1); }

float fold(Sampler sampler, float s, float size) {
  const float scale = sampler.normalized_coords ? size : 1.0F;
  const float end = sampler.normalized_coords ? 1.0F : size;
  switch (sampler.address_mode) {
    case clamp_edge: return scale * (std::isnan(s) ? end : std::clamp(s, 0.0F, end));
    case clamp_repeat: return size * (s - std::floor(s));
    case clamp_mirrored_repeat: return size * std::fabs(s - 2 * std::nearbyint(s / 2));
    default: return scale * s;
  }
}

int64_t layer(const Image& image, float coord) {
  const double last = static_cast<double>(length(image, 2) - 1);
  // Ties round to even in the default rounding mode, so 2.5 picks layer 2 and 3.5 picks layer 4,
  // before the clamp.
  return std::isnan(coord) ? last : std::clamp<double>(std::nearbyint(coord), 0, last);
}

std::array<std::uint16_t, 3> codes(const Image& image, Index texel) {
  const ImageDescriptor& d = image.descriptor;
  std::array<std::uint16_t, 3> stored;
  std::memcpy(
      stored.data(),
      static_cast<char*>(d.data) + texel[2] * d.slice_pitch + texel[1] * d.row_pitch + texel[0] * 6,
      6);
  return stored;
}

Colour lerp(Colour a, const Colour& b, float weight) {
  for (int c = 0; c < 4; ++c) {
    a[c] += weight * (b[c] - a[c]);
    // Marks the NaN as one made by blending, so that `matches` accepts any NaN for it. Even a
    // weight of 0 can make one: equal infinities subtract to NaN, and so does 0 times infinity.
    // Whether an axis is blended therefore shows in the result.
    if (std::isnan(a[c])) a[c] = std::bit_cast<float>(any_nan);
  }
  return a;
}

std::array<Taps, 3> footprint(const Image& image, Sampler sampler, Point coord) {
  std::array<Taps, 3> taps = {};
  for (int axis = 0; axis < axes(image.kind); ++axis) {
    taps[axis] = fixed_taps(open_taps(fold(sampler, coord[axis], image.descriptor.size[axis])),
                            sampler.address_mode, length(image, axis));
  }
  // Lane 1 still picks a row in a linear read, by its lower tap, clamped into the image and not
  // blended.
  if (image.kind == Kind::image_1d) {
    const int64_t row = open_taps(fold(sampler, coord[1], image.descriptor.size[1])).lower;
    taps[1].lower = taps[1].upper = inside(row, length(image, 1));
  }
  if (layered(image.kind)) taps[2].lower = taps[2].upper = layer(image, coord[2]);
  return taps;
}

}  // namespace

float decode(std::uint16_t code, Build build) {
  const int exponent = code >> 10 & 31;
  const unsigned fraction = code & 1023;
  const bool negative = code >= 0x8000;
  // The NaN is made quiet and keeps its payload, so 0x7C01 becomes 0x7FC02000; only the F16C build
  // keeps its sign.
  if (exponent == 31 && fraction != 0) {
    const unsigned sign = negative && build == Build::F16C ? 0x80000000 : 0;
    return std::bit_cast<float>(sign | 0x7FC00000 | fraction << 13);
  }
  // Exponent 0 holds zero and the subnormals, in units of 2^-24. For 0x3C00 the last case gives
  // 1024 * 2^-10 = 1.
  const float magnitude = exponent == 31  ? INFINITY
                          : exponent == 0 ? std::ldexp(fraction, -24)
                                          : std::ldexp(1024 + fraction, exponent - 25);
  return negative ? -magnitude : magnitude;
}

bool matches(const Colour& actual, const Colour& expected) {
  return std::equal(actual.begin(), actual.end(), expected.begin(), [](float a, float e) {
    const auto bits = std::bit_cast<std::uint32_t>(e);
    // Comparing bits tells -0.0 from 0.0 and one decoded NaN from another.
    return bits == any_nan ? std::isnan(a) : bits == std::bit_cast<std::uint32_t>(a);
  });
}

bool is_defined(const Image& image, Sampler sampler, Point coord) {
  const bool linear = sampler.filter_mode == FilterMode::linear;
  for (int axis = 0; axis < axes(image.kind); ++axis) {
    const float folded = fold(sampler, coord[axis], image.descriptor.size[axis]);
    if (linear && length(image, axis) > 1 << 23) return false;
    // The negated comparison also catches a NaN.
    if (linear && sampler.address_mode == clamp_none && !(std::fabs(folded) < 0x1p31F))
      return false;
    // Infinite coordinates end here too, since folding them subtracts infinity from infinity.
    if (sampler.address_mode >= clamp_repeat && std::isnan(folded)) return false;
  }
  return true;
}

std::optional<Index> nearest_texel(const Image& image, Sampler sampler, Point coord) {
  Index texel = {};
  for (int axis = 0; axis < axes(image.kind); ++axis) {
    const float size = image.descriptor.size[axis];
    const float c = fold(sampler, coord[axis], size);
    // A NaN fails this test, and so becomes the border under `clamp`.
    if (c >= 0 && c < size) {
      texel[axis] = static_cast<int64_t>(c);
    } else if (sampler.address_mode == clamp) {
      return std::nullopt;
    } else {
      // Under `clamp_repeat`, `c` can round up to `size`, which is texel 0 of the next period.
      texel[axis] = c < 0 || sampler.address_mode == clamp_repeat ? 0 : length(image, axis) - 1;
    }
  }
  if (layered(image.kind)) texel[2] = layer(image, coord[2]);
  return texel;
}

std::optional<Index> integer_texel(const Image& image, AddressMode mode, Index coord) {
  Index texel = {};
  for (int axis = 0; axis < axes(image.kind); ++axis) {
    texel[axis] = inside(coord[axis], length(image, axis));
    if (mode == clamp && texel[axis] != coord[axis]) return std::nullopt;
  }
  // A layer is clamped in every mode and does not lead to the border.
  if (layered(image.kind)) texel[2] = inside(coord[2], length(image, 2));
  return texel;
}

Colour float_colour(const Image& image, std::optional<Index> texel) {
  if (!texel) return {};
  const auto [r, g, b] = codes(image, *texel);
  return {decode(r, image.build), decode(g, image.build), decode(b, image.build), 1.0F};
}

std::array<std::int32_t, 4> integer_colour(const Image& image, std::optional<Index> texel) {
  if (!texel) return {};
  const auto [r, g, b] = codes(image, *texel);
  // Other builds return the raw codes, with 0x3C00, the code of 1.0, as alpha.
  if (image.build != Build::SSE3) return {r, g, b, 0x3C00};
  const auto rounded = [](std::uint16_t code) {
    const float value = decode(code, Build::SSE3);
    // INT32_MIN is what the x86 float-to-integer conversions give for values they cannot
    // represent.
    return std::isfinite(value) ? static_cast<std::int32_t>(std::nearbyint(value)) : INT32_MIN;
  };
  return {rounded(r), rounded(g), rounded(b), 1};
}

Taps open_taps(float texels) {
  // Texel centres lie at halves. 2.75 gives taps 2 and 3 with weight 0.25, while 2.5 gives tap 2
  // twice with weight 0.
  const float t = texels - 0.5F;
  if (!(std::fabs(t) < 0x1p31F)) return {INT32_MIN, INT32_MIN, 0.0F};
  const float f = std::floor(t);
  return {static_cast<int64_t>(f), static_cast<int64_t>(f) + (t != f ? 1 : 0), t - f};
}

Taps fixed_taps(Taps open, AddressMode mode, int64_t length) {
  const auto fixed = [&](int64_t index) -> int64_t {
    if (mode == clamp) return index < length ? index : -1;
    // The remainder keeps the sign of `index`, hence the second one: -1 in a length of 5 gives 4.
    if (mode == clamp_repeat) return (index % length + length) % length;
    return inside(index, length);
  };
  return {fixed(open.lower), fixed(open.upper), open.weight};
}

Colour blend(const Image& image, const std::array<Taps, 3>& taps, std::array<bool, 3> blended) {
  const auto along = [&](int axis, auto value_at) {
    const Colour lower = value_at(taps[axis].lower);
    return blended[axis] ? lerp(lower, value_at(taps[axis].upper), taps[axis].weight) : lower;
  };
  // x is blended innermost, then y, then z; another nesting would round differently.
  return along(2, [&](int64_t z) {
    return along(1, [&](int64_t y) {
      return along(0, [&](int64_t x) {
        return x < 0 || y < 0 || z < 0 ? Colour{} : float_colour(image, Index{x, y, z});
      });
    });
  });
}

Colour read(const Image& image, Sampler sampler, Point coord) {
  if (sampler.filter_mode == FilterMode::nearest) {
    return float_colour(image, nearest_texel(image, sampler, coord));
  }
  const std::array<Taps, 3> taps = footprint(image, sampler, coord);
  std::array<bool, 3> blended;
  for (int axis = 0; axis < 3; ++axis) blended[axis] = taps[axis].lower != taps[axis].upper;
  const bool x_wraps = sampler.address_mode == clamp_repeat && taps[0].upper < taps[0].lower;
  // Blending two equal y taps leaves finite colours alone but turns an infinity into a NaN.
  if (image.kind == Kind::image_2d && x_wraps) blended[1] = true;
  return blend(image, taps, blended);
}

Four<Colour> read4(const Image& image, Sampler sampler, const Four<Point>& coords,
                   AlwaysBlended always) {
  std::array<bool, 3> blended = always;
  for (const Point& coord : coords) {
    const std::array<Taps, 3> taps = footprint(image, sampler, coord);
    // One pixel with two taps makes all four blend on that axis.
    for (int axis = 0; axis < 3; ++axis) blended[axis] |= taps[axis].lower != taps[axis].upper;
  }
  Four<Colour> colours;
  for (int k = 0; k < 4; ++k) {
    colours[k] = sampler.filter_mode == FilterMode::nearest
                     ? read(image, sampler, coords[k])
                     : blend(image, footprint(image, sampler, coords[k]), blended);
  }
  return colours;
}

}  // namespace zorvane::test::model
