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

/// An image where one stray byte is a crash. It starts out as zeros, and memory that a test does
/// not touch costs nothing. An image of very many rows is fenced as a whole.
class FencedImage {
 public:
  FencedImage(host::Size size, Fence fence);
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
