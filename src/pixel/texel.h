// One stored pixel: where it is, and how to fetch and store it without touching its neighbours.
#pragma once

#include "builds/simd.h"

namespace zorvane::ZORVANE_BUILD {

inline constexpr ptrdiff_t texel_size = sizeof(StoredPixel);

inline ptrdiff_t row_pitch(const ImageDescriptor& image) { return as<ptrdiff_t>(image.row_pitch); }
inline ptrdiff_t slice_pitch(const ImageDescriptor& image) {
  return as<ptrdiff_t>(image.slice_pitch);
}

inline byte* texel_address(const ImageDescriptor& image, int64_t x, int64_t y, int64_t z = 0) {
  return static_cast<byte*>(image.data) +
         (z * slice_pitch(image) + y * row_pitch(image) + x * texel_size);
}

/// Four codes, into the first four lanes.
inline half8 load_words(const byte* from) { return ulong2{load<uint64_t>(from), 0}; }

/// The texel that ends at `end`, in one load that also takes the two bytes before the texel.
inline half8 load_texel_before(const byte* end) { return as<ulong2>(load_words(end - 8)) >> 16; }

/// R, G and B, from exactly the texel's six bytes. The fourth lane is zero.
inline half8 fetch_texel(const byte* texel) {
  half8 codes = uint4{load<uint32_t>(texel), 0, 0, 0};
  codes[2] = load<std::int16_t>(texel + 4);
  return codes;
}

/// The same with an alpha of 1.0, which tells the texel from the border colour.
inline half8 fetch_opaque_texel(const byte* texel) {
  half8 codes = fetch_texel(texel);
  codes[3] = 0x3C00;
  return codes;
}

inline void store_texel(void* texel, half8 codes) {
  store(texel, as<uint4>(codes)[0]);
  store(static_cast<byte*>(texel) + 4, codes[2]);
}

}  // namespace zorvane::ZORVANE_BUILD
