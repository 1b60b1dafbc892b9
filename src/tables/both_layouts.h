// The entries that both tables have, but for the spans, whose arguments depend on the layout.
#pragma once

#include "scalar/write.h"
#include "tables/entry.h"

namespace zorvane::ZORVANE_BUILD {

using Image = const ImageDescriptor*;

ZORVANE_ENTRY(void, write4_2d_fi_clamp_none,
              (Image image, float4 a, float4 b, float4 c, float4 d, int2 coord)) {
  write_group<layout>(*image, concat(a, b, c, d), coord);
}

ZORVANE_ENTRY(void, write8_2d_fi_clamp_none,
              (Image image, float8 a, float8 b, float8 c, float8 d, int2 coord)) {
  write_two_groups<layout>(*image, a, b, c, d, coord);
}

/// Only the transposed table has a slot for it.
ZORVANE_ENTRY(int, write8_array_2d_fi_clamp_none, ()) { return 1; }

static void not_built_yet() { __builtin_trap(); }

template <class Signature>
static constexpr void reserve(Table& table, Block<layout, Signature> block) {
  for (int i = 0; i < sampler_count; ++i) {
    const Entry trap = trap_for(BlockKind::floats, sampler_at(i));
    table.slots[block.first + i] = trap != nullptr ? trap : not_built_yet;
  }
}

static constexpr void fill_common_slots(Table& table) {
  using S = Slots<layout>;
  reserve(table, S::read4_2d_ff);
  reserve(table, S::read8_2d_ff);
  reserve(table, S::read4_3d_ff);
  reserve(table, S::read_array_2d_ff);
  put(table, S::write4_2d_fi, write4_2d_fi_clamp_none);
  put(table, S::write8_2d_fi, write8_2d_fi_clamp_none);
}

}  // namespace zorvane::ZORVANE_BUILD
