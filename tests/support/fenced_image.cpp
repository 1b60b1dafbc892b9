/*
 * Maps a test image into anonymous memory where only the pages that hold rows can be accessed. The
 * constructor reserves one closed range, opens the pages of the rows, and points the descriptor so
 * that one end of the pixels touches a closed page. `at` and `randomize` work through that
 * descriptor until the destructor unmaps the range.
 */
#include "support/fenced_image.h"

#include <sys/mman.h>

#include <algorithm>
#include <cerrno>
#include <system_error>

namespace zorvane::test {
namespace {

constexpr std::size_t page = 4096;

std::size_t whole_pages(std::size_t bytes) { return (bytes + page - 1) / page * page; }

void check(bool ok) {
  if (!ok) throw std::system_error(errno, std::generic_category(), "mapping a test image");
}

/// The index after `i` on an axis, skipping the middle of a very long one.
int next(int i, int length) { return i == 64 && length > 4096 ? length - 64 : i + 1; }

}  // namespace

FencedImage::FencedImage(Shape shape, Fence fence) : size(shape.size) {
  const std::size_t rows = std::size_t{1} * size.height * size.depth;
  const std::size_t row_bytes = sizeof(StoredPixel) * size.width;
  // Each opened row splits the mapping into more regions, which Linux limits per process, so above
  // 4096 rows the image is one open field.
  const bool fence_each_row = rows <= 4096;
  const std::size_t used = fence_each_row ? row_bytes : row_bytes * rows;
  const std::size_t field = whole_pages(used);

  std::size_t row_pitch = row_bytes, slice_pitch = row_bytes * size.height;
  if (fence_each_row) {
    // Whole pages keep row starts on page boundaries, as `mprotect` demands, and the extra page
    // stays closed.
    row_pitch = std::max(whole_pages(shape.pitches.row), field + page);
    slice_pitch = std::max(whole_pages(shape.pitches.slice), row_pitch * size.height);
  }
  const auto row_at = [&](int y, int z) { return z * slice_pitch + y * row_pitch; };
  const int fenced_rows = fence_each_row ? size.height : 1;
  const int fenced_slices = fence_each_row ? size.depth : 1;
  const std::size_t last_row = row_at(fenced_rows - 1, fenced_slices - 1);

  // Unreadable until a row is made readable, and so not counted against the memory limit.
  mapping_size_ = page + last_row + field + page;
  mapping_ =
      mmap(nullptr, mapping_size_, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
  check(mapping_ != MAP_FAILED);
  char* const first = static_cast<char*>(mapping_) + page;
  for (int z = 0; z < fenced_slices; ++z) {
    for (int y = 0; y < fenced_rows; ++y) {
      check(mprotect(first + row_at(y, z), field, PROT_READ | PROT_WRITE) == 0);
    }
  }
  // One shift serves all fenced rows, since their pitches are whole pages: 78 bytes in a 4096-byte
  // field start at 4018.
  descriptor = host::describe(fence == Fence::before ? first : first + field - used, size,
                              row_pitch, slice_pitch);
}

FencedImage::~FencedImage() { munmap(mapping_, mapping_size_); }

StoredPixel& FencedImage::at(int x, int y, int z) const {
  char* const row =
      static_cast<char*>(descriptor.data) + z * descriptor.slice_pitch + y * descriptor.row_pitch;
  return reinterpret_cast<StoredPixel*>(row)[x];
}

void FencedImage::randomize(std::mt19937& random, unsigned special_odds) const {
  const auto code = [&]() -> std::uint16_t {
    constexpr std::uint16_t specials[] = {0x8000, 0x8000, 0x8000, 0x7C00, 0xFC00, 0x7C01, 0xFE55};
    // Testing for 0 first avoids a remainder by zero.
    if (special_odds != 0 && random() % special_odds == 0) return specials[random() % 7];
    const unsigned magnitude = random() % 0x7C00;
    // Zero gets no sign, so -0.0 can come only from `specials`.
    return magnitude == 0 ? 0 : magnitude | (random() & 0x8000);
  };
  // For a length of 5000, `next` visits 0 to 64 and then 4936 to 4999; the texels between are left
  // as they were.
  for (int z = 0; z < size.depth; z = next(z, size.depth)) {
    for (int y = 0; y < size.height; y = next(y, size.height)) {
      for (int x = 0; x < size.width; x = next(x, size.width)) {
        at(x, y, z) = {code(), code(), code()};
      }
    }
  }
}

}  // namespace zorvane::test
