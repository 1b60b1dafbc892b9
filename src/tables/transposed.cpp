// The transposed table of one build. It also holds all that has no layout: the single pixels.
#define ZORVANE_LAYOUT transposed
// Both tables define entries of the same stem, such as read4_2d_ff. The tag goes into the symbol,
// so that a backtrace tells the two apart.
#define ZORVANE_LAYOUT_TAG "_transposed"

#include "tables/both_layouts.h"

namespace zorvane::ZORVANE_BUILD {

// Linear clamp, with either kind of coordinates, is the only case with 1D entries of its own. The
// table below serves the other samplers of the 1D blocks with the 2D entries, which works because
// both take a float4 coordinate.
ZORVANE_READS(ZORVANE_LINEAR_CLAMP, read_1d_ff, image_1d, float4, float4)
ZORVANE_READS(ZORVANE_LINEAR_CLAMP, read_1d_arr_ff, array_1d, float4, float4)

#define ZORVANE_READS_OF(dim, shape)                                    \
  ZORVANE_READS(ZORVANE_ALL, read_##dim##_ff, shape, float4, float4)    \
  ZORVANE_READS(ZORVANE_NEAREST, read_##dim##_if, shape, int4, float4)  \
  ZORVANE_READS(ZORVANE_NEAREST, read_##dim##_uf, shape, uint4, float4) \
  ZORVANE_READS(ZORVANE_INTEGER, read_##dim##_fi, shape, float4, int4)  \
  ZORVANE_READS(ZORVANE_INTEGER, read_##dim##_ii, shape, int4, int4)    \
  ZORVANE_READS(ZORVANE_INTEGER, read_##dim##_ui, shape, uint4, int4)

ZORVANE_READS_OF(2d, image_2d)
ZORVANE_READS_OF(3d, image_3d)
ZORVANE_READS_OF(2d_arr, array_2d)

ZORVANE_FAMILY(ZORVANE_ALL, int, read_array_2d_ff,
               (Image image, int32_t first, uint64_t count, float* r, float* g, float* b, float* a,
                float4 start, float4 step),
               read_span<ZORVANE_SPAN_KIND>({*image, first, count, {r, g, b, a}, start, step}))

#define ZORVANE_WRITES(types, Colour)                                                         \
  ZORVANE_ENTRY(void, write_2d_##types##_clamp_none, (Image image, Colour colour, int2 at)) { \
    write_pixel(*image, colour, at[0], at[1]);                                                \
  }                                                                                           \
  ZORVANE_ENTRY(void, write_3d_##types##_clamp_none, (Image image, Colour colour, int4 at)) { \
    write_pixel(*image, colour, at[0], at[1], at[2]);                                         \
  }

ZORVANE_WRITES(fi, float4)
ZORVANE_WRITES(ii, int4)
ZORVANE_WRITES(ui, uint4)

ZORVANE_ENTRY(int, write_array_2d_fi_clamp_none,
              (Image image, int64_t x, int64_t y, uint64_t count, const float* r, const float* g,
               const float* b)) {
  // Three planes come in and no alpha, whereas the regular entry takes whole colours.
  return write_span<layout>(*image, x, y, count, {r, g, b});
}

ZORVANE_ENTRY(void, convert_pixel,
              (const void* colour, StoredPixel* out, const ConstantSlot* write_constants)) {
  // There is no image here to supply the write constants, so the caller passes them itself. One
  // colour is read and one stored pixel is written.
  write_texel(out, load<float4>(colour), write_constants);
}

// The order of calls matters: fill overwrites a whole block, traps included, so a put or a direct
// assignment into the same block must come after it. Otherwise the special entry would be lost
// without any error, since the signatures agree.
static constexpr Table transposed_table() {
  using S = TransposedSlots;
  using enum BlockKind;
  Table table = {};
  fill_common_slots(table);
  fill(table, S::read_array_2d_ff, floats, read_array_2d_ff);

  fill(table, S::read_2d_ff, floats, read_2d_ff);
  // The family lists only the eight nearest samplers, since it is built from ZORVANE_NEAREST. The
  // rest of the block, the linear ones among them, gets the traps of integer_result, and so the
  // kind must match the family.
  fill(table, S::read_2d_if, integer_result, read_2d_if);
  fill(table, S::read_2d_uf, integer_result, read_2d_uf);
  // Integer coordinates have just three entries, clamp_none, clamp and clamp_edge. They name no
  // filter or coordinate kind, so they sit at the Sampler defaults for those, and all other
  // samplers trap.
  fill(table, S::read_2d_fi, integer_coords, read_2d_fi);
  fill(table, S::read_2d_ii, integer_coords, read_2d_ii);
  fill(table, S::read_2d_ui, integer_coords, read_2d_ui);

  fill(table, S::read_3d_ff, floats, read_3d_ff);
  fill(table, S::read_3d_if, integer_result, read_3d_if);
  fill(table, S::read_3d_uf, integer_result, read_3d_uf);
  fill(table, S::read_3d_fi, integer_coords, read_3d_fi);
  fill(table, S::read_3d_ii, integer_coords, read_3d_ii);
  fill(table, S::read_3d_ui, integer_coords, read_3d_ui);

  fill(table, S::read_2d_arr_ff, floats, read_2d_arr_ff);
  fill(table, S::read_2d_arr_if, integer_result, read_2d_arr_if);
  fill(table, S::read_2d_arr_uf, integer_result, read_2d_arr_uf);
  fill(table, S::read_2d_arr_fi, integer_coords, read_2d_arr_fi);
  fill(table, S::read_2d_arr_ii, integer_coords, read_2d_arr_ii);
  fill(table, S::read_2d_arr_ui, integer_coords, read_2d_arr_ui);

  // A 1D image is read as a 2D image of one row, except where that would blend in the border.
  fill(table, S::read_1d_ff, floats, read_2d_ff);
  // Replaces two members of the block just filled, the linear clamp ones. The other 2D entries and
  // the traps stay as they are.
  put(table, S::read_1d_ff, read_1d_ff);
  fill(table, S::read_1d_arr_ff, floats, read_2d_arr_ff);
  put(table, S::read_1d_arr_ff, read_1d_arr_ff);

  // This sampler breaks two rules, and these two blocks alone name the second.
  constexpr Sampler doubly_wrong = {clamp_mirrored_repeat, unnormalized, FilterMode::linear};
  // The sampler pairs a mirrored address mode with unnormalized coordinates, and a linear filter
  // with an integer result. The fill above gave it the integer_result trap; this puts the floats
  // trap in its place, so it must stay below that fill.
  table.slots[S::read_3d_if[doubly_wrong].number] = trap_for(floats, doubly_wrong);
  table.slots[S::read_2d_arr_if[doubly_wrong].number] = trap_for(floats, doubly_wrong);

  // Writes have one slot for each type rather than a block by sampler. Exchanging two of them, say
  // fi and ii, does not compile, because put compares the entry's signature with that of the slot.
  put(table, S::write_2d_fi, write_2d_fi_clamp_none);
  put(table, S::write_2d_ii, write_2d_ii_clamp_none);
  put(table, S::write_2d_ui, write_2d_ui_clamp_none);
  put(table, S::write_3d_fi, write_3d_fi_clamp_none);
  put(table, S::write_3d_ii, write_3d_ii_clamp_none);
  put(table, S::write_3d_ui, write_3d_ui_clamp_none);
  put(table, S::write_array_2d_fi, write_array_2d_fi_clamp_none);
  put(table, S::write8_array_2d_fi, write8_array_2d_fi_clamp_none);
  put(table, S::convert_pixel, convert_pixel);
  return table;
}

extern "C" constinit const Table ZORVANE_PASTE(__FunctionTableTransposed_,
                                               ZORVANE_BUILD) = transposed_table();

}  // namespace zorvane::ZORVANE_BUILD
