#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <random>

#include "host/host.h"

namespace zorvane::test {

/// Which end of every row touches an unreadable page.
enum class Fence { before, after };
inline constexpr std::array both_fences = {Fence::before, Fence::after};

/// Pitches to use in place of the least ones, which leave one unreadable page between rows. Wider
/// pitches can put rows or slices gigabytes apart: only the rows themselves take memory.
struct Pitches {
  std::size_t row = 0, slice = 0;
};

inline constexpr std::size_t gibibyte = std::size_t{1} << 30;

/// A test image: its size, and how far apart its rows and slices lie.
struct Shape {
  constexpr Shape(int width, int height = 1, int depth = 1) : size{width, height, depth} {}
  constexpr Shape(host::Size size, Pitches pitches = {}) : size(size), pitches(pitches) {}

  host::Size size;
  Pitches pitches;
};

/// An image where one stray byte is a crash. It starts out as zeros, and memory that a test does
/// not touch costs nothing. An image of very many rows is fenced as a whole, and keeps no gaps.
class FencedImage {
 public:
  FencedImage(Shape shape, Fence fence);
  FencedImage(const FencedImage&) = delete;
  FencedImage& operator=(const FencedImage&) = delete;
  ~FencedImage();

  StoredPixel& at(int x, int y = 0, int z = 0) const;

  /// Fills the image, or the ends of very long axes, with random finite values other than -0.0.
  /// One in `special_odds`, if that is not 0, is instead -0.0, an infinity or a NaN.
  void randomize(std::mt19937& random, unsigned special_odds) const;

  host::Size size;
  ImageDescriptor descriptor;

 private:
  void* mapping_;
  std::size_t mapping_size_;
};

}  // namespace zorvane::test
