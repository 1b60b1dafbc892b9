// A sampler is never an argument: its index picks the entry within a block of 256 slots.
#pragma once

namespace zorvane {

enum class AddressMode {
  clamp_none,            ///< the caller keeps the coordinates inside the image
  clamp,                 ///< texels outside the image are the border colour, (0, 0, 0, 0)
  clamp_edge,            ///< the edge texels continue outward
  clamp_repeat,          ///< the image tiles the plane; normalized coordinates only
  clamp_mirrored_repeat  ///< the same, with every other tile mirrored
};
enum class FilterMode { nearest, linear, anisotropic };
enum class MipMode { none, linear, anisotropic };

/// A sampler that an access does not accept, such as any with a mip mode, selects a trap stub.
struct Sampler {
  AddressMode address_mode = AddressMode::clamp_none;
  bool normalized_coords = false;
  FilterMode filter_mode = FilterMode::nearest;
  MipMode mip_mode = MipMode::none;
};

inline constexpr int sampler_count = 256;

constexpr int sampler_index(Sampler sampler) {
  return static_cast<int>(sampler.address_mode) | static_cast<int>(sampler.normalized_coords) << 3 |
         static_cast<int>(sampler.filter_mode) << 4 | static_cast<int>(sampler.mip_mode) << 6;
}

/// The inverse of `sampler_index`. Fields may come out with values that have no name.
constexpr Sampler sampler_at(int index) {
  return {static_cast<AddressMode>(index & 7), (index & 8) != 0,
          static_cast<FilterMode>(index >> 4 & 3), static_cast<MipMode>(index >> 6 & 3)};
}

}  // namespace zorvane
