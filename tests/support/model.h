// The oracle: the sampling rules in plain scalar code, sharing nothing with the library.
#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include "zorvane/zorvane.h"

namespace zorvane::test::model {

using Colour = std::array<float, 4>;
using Point = std::array<float, 3>;
using Index = std::array<std::int64_t, 3>;

/// What lanes 1 and 2 of a coordinate mean.
enum class Kind { image_1d, array_1d, image_2d, array_2d, image_3d };

struct Image {
  const ImageDescriptor& descriptor;
  Build build;
  Kind kind = Kind::image_2d;
};

float decode(std::uint16_t code, Build build);

/// Whether `actual` has the bits of `expected`. A NaN that came out of a blend matches every NaN.
bool matches(const Colour& actual, const Colour& expected);

/// False for the coordinates at which a read may return any colour.
bool is_defined(const Image& image, Sampler sampler, Point coord);

/// The texel that a nearest read takes, or nothing for the border.
std::optional<Index> nearest_texel(const Image& image, Sampler sampler, Point coord);
std::optional<Index> integer_texel(const Image& image, AddressMode mode, Index coord);

Colour float_colour(const Image& image, std::optional<Index> texel);
std::array<std::int32_t, 4> integer_colour(const Image& image, std::optional<Index> texel);

/// The taps of a linear read along one axis. A negative index is a border texel.
struct Taps {
  std::int64_t lower, upper;
  float weight;
};
Taps open_taps(float texels);
Taps fixed_taps(Taps open, AddressMode mode, std::int64_t length);

/// The nested lerp over the axes that are `blended`; the others give their lower tap.
Colour blend(const Image& image, const std::array<Taps, 3>& taps, std::array<bool, 3> blended);

Colour read(const Image& image, Sampler sampler, Point coord);

template <class T>
using Four = std::array<T, 4>;

/// Whether a linear read of four pixels blends an axis on which none of them has two taps.
using AlwaysBlended = std::array<bool, 3>;

Four<Colour> read4(const Image& image, Sampler sampler, const Four<Point>& coords,
                   AlwaysBlended always = {});

}  // namespace zorvane::test::model
