// A whole host, to be read from the top. It writes a tiny image, enlarges and turns it with span
// reads under four address modes and both filters, and saves the eight views as one PNG.
#include <png.h>

#include <cmath>
#include <cstdio>
#include <stdexcept>
#include <vector>

#include "host/host.h"

using namespace zorvane;

namespace {

using Table = FunctionTable<Layout::regular>;  // colours come and go as RGBA RGBA ...

constexpr int side = 12;   // of the image
constexpr int view = 200;  // the side of one view; spans write whole groups of four pixels
constexpr int gap = 8;
constexpr int sheet_width = 4 * (view + gap) + gap, sheet_height = 2 * (view + gap) + gap;
constexpr float paper = 0.92F;

/// A white F on a colour ramp. It has no symmetry, so that mirroring shows.
void paint(const Table& table, const ImageDescriptor& image) {
  auto* const write_row = entry(table, RegularSlots::write_array_2d_fi);
  for (int y = 0; y < side; ++y) {
    float4 row[side];
    for (int x = 0; x < side; ++x) {
      const bool letter =
          x >= 3 && y >= 2 && y < 10 && (x < 5 || (y < 4 && x < 9) || (y == 6 && x < 8));
      const float u = x / (side - 1.0F), v = y / (side - 1.0F);
      row[x] =
          letter ? float4{1, 1, 1} : float4{0.1F + 0.85F * u, 0.2F + 0.5F * v, 0.8F - 0.6F * u};
    }
    write_row(&image, 0, y, side, row);
  }
}

/// Draws one view at `corner`, a span for each of its rows.
void draw(const Table& table, const ImageDescriptor& image, Sampler sampler, png_byte* corner) {
  // The sampler is no argument: it picks the entry.
  auto* const read_span = entry(table, RegularSlots::read_array_2d_ff[sampler]);

  // In normalized coordinates: 2.6 images across, turned a little about the image's centre.
  const float4 right = float4{std::cos(0.3F), -std::sin(0.3F)} * (2.6F / view);
  const float4 down = {-right[1], right[0]};

  for (int y = 0; y < view; ++y) {
    // Pixel i is the sample at start + (first + i) * step.
    const float4 start = 0.5F + down * (y - view / 2.0F);
    alignas(16) float colours[view][4];
    read_span(&image, -view / 2, view, colours[0], start, right);

    // The border colour is transparent black, so the paper shows through it.
    png_byte* out = corner + 3 * sheet_width * y;
    for (const float* colour : colours) {
      for (int c = 0; c < 3; ++c) *out++ = std::lround(255 * (colour[c] + (1 - colour[3]) * paper));
    }
  }
}

void save(const std::vector<png_byte>& rgb, const char* path) {
  png_image png = {};
  png.version = PNG_IMAGE_VERSION;
  png.width = sheet_width;
  png.height = sheet_height;
  png.format = PNG_FORMAT_RGB;
  if (png_image_write_to_file(&png, path, 0, rgb.data(), 0, nullptr) == 0) {
    throw std::runtime_error(std::string("cannot write ") + path + ": " + png.message);
  }
}

}  // namespace

int main(int argc, char** argv) try {
  const char* const path = argc > 1 ? argv[1] : "demo.png";

  // Load the library, and take the table of the best build that this processor runs.
  const host::Library library(ZORVANE_LIBRARY);
  const Build build = host::best_build();
  const Table& table = library.table<Layout::regular>(build);

  // The host owns the pixels, and describes them to the library.
  StoredPixel pixels[side][side];
  const ImageDescriptor image = host::describe(pixels, {side, side});
  paint(table, image);

  using enum AddressMode;
  std::vector<png_byte> sheet(3 * sheet_width * sheet_height, 255);
  int top = gap;
  for (const FilterMode filter : {FilterMode::nearest, FilterMode::linear}) {
    int left = gap;
    for (const AddressMode mode : {clamp, clamp_edge, clamp_repeat, clamp_mirrored_repeat}) {
      const Sampler sampler = {
          .address_mode = mode, .normalized_coords = true, .filter_mode = filter};
      draw(table, image, sampler, &sheet[3 * (sheet_width * top + left)]);
      left += view + gap;
    }
    top += view + gap;
  }

  save(sheet, path);
  std::printf("Drawn by the %s build: %s\n", host::name(build), path);
} catch (const std::exception& error) {
  std::fprintf(stderr, "%s\n", error.what());
  return 1;
}
