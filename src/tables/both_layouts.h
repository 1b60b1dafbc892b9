// The entries that both tables have, but for the spans, whose arguments depend on the layout.
#pragma once

#include "scalar/read.h"
#include "scalar/write.h"
#include "span/read.h"
#include "tables/entry.h"
#include "wide2d/read.h"
#include "wide3d/read.h"

namespace zorvane::ZORVANE_BUILD {

using Image = const ImageDescriptor*;

#define ZORVANE_READS(SAMPLERS, stem, shape, Colour, Coord)          \
  ZORVANE_FAMILY(SAMPLERS, Colour, stem, (Image image, Coord coord), \
                 read_pixel<Colour, shape, sampler>(*image, coord))

ZORVANE_FAMILY(ZORVANE_ALL, Read4Result, read4_2d_ff, (Image image, float4 x, float4 y),
               read4<layout, sampler>(*image, x, y))

ZORVANE_FAMILY(ZORVANE_ALL, Read4Result, read4_3d_ff, (Image image, float4 x, float4 y, float4 z),
               read4<layout, sampler>(*image, x, y, z))

ZORVANE_FAMILY(ZORVANE_ALL, Read8Result*, read8_2d_ff,
               (Read8Result * area, Image image, float8 x, float8 y),
               read8<layout, member(read4_2d_ff, sampler)>(area, *image, x, y))

ZORVANE_ENTRY(void, write4_2d_fi_clamp_none,
              (Image image, float4 a, float4 b, float4 c, float4 d, int2 coord)) {
  write_group<layout>(*image, concat(a, b, c, d), coord);
}

/// Two calls of the four-pixel entry, as `read8` makes of `read4`: pixels x to x + 3 are in the
/// lower halves, in both layouts.
ZORVANE_ENTRY(void, write8_2d_fi_clamp_none,
              (Image image, float8 a, float8 b, float8 c, float8 d, int2 coord)) {
  write4_2d_fi_clamp_none(image, low(a), low(b), low(c), low(d), coord);
  write4_2d_fi_clamp_none(image, high(a), high(b), high(c), high(d), coord + int2{4, 0});
  __asm__ volatile("");  // no tail call, so that a backtrace shows the second call under this one
}

/// Only the transposed table has a slot for it.
ZORVANE_ENTRY(int, write8_array_2d_fi_clamp_none, ()) { return 1; }

/// What the span entry of `sampler` is made from, once `read_2d_ff` is defined.
#define ZORVANE_SPAN_KIND \
  SpanKind { layout, sampler, member(read4_2d_ff, sampler), member(read_2d_ff, sampler) }

static constexpr void fill_common_slots(Table& table) {
  using S = Slots<layout>;
  fill(table, S::read4_2d_ff, BlockKind::floats, read4_2d_ff);
  fill(table, S::read4_3d_ff, BlockKind::floats, read4_3d_ff);
  fill(table, S::read8_2d_ff, BlockKind::floats, read8_2d_ff);
  put(table, S::write4_2d_fi, write4_2d_fi_clamp_none);
  put(table, S::write8_2d_fi, write8_2d_fi_clamp_none);
}

}  // namespace zorvane::ZORVANE_BUILD
