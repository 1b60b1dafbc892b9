// The trap stubs, and which of them stands in each slot that no valid sampler reaches.
#pragma once

#include "builds/simd.h"

namespace zorvane::ZORVANE_BUILD {

// A stub's name is its whole message, and every table has its own stubs. Taking the frame's address
// gives the stub a frame for backtraces; the line number keeps linkers from folding two stubs.
#define ZORVANE_TRAP(reason)                                                 \
  static void reason() __asm__("__illegal_sampler_mode__" #reason);          \
  static void reason() {                                                     \
    __asm__ volatile("" : : "r"(__builtin_frame_address(0)), "a"(__LINE__)); \
    __builtin_trap();                                                        \
  }

ZORVANE_TRAP(clamp_repeat_must_use_normalized_coords)
ZORVANE_TRAP(clamp_mirrored_repeat_must_use_normalized_coords)
ZORVANE_TRAP(unknown_address_mode)
ZORVANE_TRAP(anisotropic_filtering_is_not_a_feature_of_OpenCL_1_0)
ZORVANE_TRAP(unknown_filter_mode)
ZORVANE_TRAP(linear_mip_filtering_is_not_a_feature_of_OpenCL_1_0)
ZORVANE_TRAP(anisotropic_mip_filtering_is_not_a_feature_of_OpenCL_1_0)
ZORVANE_TRAP(unknown_mip_mode)
ZORVANE_TRAP(integer_coords_may_not_use_clamp_repeat)
ZORVANE_TRAP(integer_coords_may_not_use_clamp_mirrored_repeat)
ZORVANE_TRAP(integer_coords_may_not_use_normalized_coords)
ZORVANE_TRAP(integer_coords_must_use_nearest_filter_mode)
ZORVANE_TRAP(read_imagei_and_read_imageu_must_use_nearest_filter_mode)

#undef ZORVANE_TRAP

enum class BlockKind { floats, integer_coords, integer_result };

/// The stub for the first rule that `sampler` breaks, or null if a block of this kind accepts it.
static constexpr Entry trap_for(BlockKind kind, Sampler sampler) {
  const AddressMode mode = sampler.address_mode;
  const bool repeats = mode == AddressMode::clamp_repeat;
  const bool mirrors = mode == AddressMode::clamp_mirrored_repeat;
  const bool linear = sampler.filter_mode == FilterMode::linear;

  switch (sampler.mip_mode) {
    case MipMode::none: break;
    case MipMode::linear: return linear_mip_filtering_is_not_a_feature_of_OpenCL_1_0;
    case MipMode::anisotropic: return anisotropic_mip_filtering_is_not_a_feature_of_OpenCL_1_0;
    default: return unknown_mip_mode;
  }
  switch (sampler.filter_mode) {
    case FilterMode::nearest:
    case FilterMode::linear: break;
    case FilterMode::anisotropic: return anisotropic_filtering_is_not_a_feature_of_OpenCL_1_0;
    default: return unknown_filter_mode;
  }
  if (mode > AddressMode::clamp_mirrored_repeat) return unknown_address_mode;

  if (kind == BlockKind::integer_coords) {
    if (repeats) return integer_coords_may_not_use_clamp_repeat;
    if (mirrors) return integer_coords_may_not_use_clamp_mirrored_repeat;
    if (sampler.normalized_coords) return integer_coords_may_not_use_normalized_coords;
    if (linear) return integer_coords_must_use_nearest_filter_mode;
  }
  if (kind == BlockKind::integer_result && linear) {
    return read_imagei_and_read_imageu_must_use_nearest_filter_mode;
  }
  if (!sampler.normalized_coords) {
    if (repeats) return clamp_repeat_must_use_normalized_coords;
    if (mirrors) return clamp_mirrored_repeat_must_use_normalized_coords;
  }
  return nullptr;
}

}  // namespace zorvane::ZORVANE_BUILD
