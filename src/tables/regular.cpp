// The regular table of one build.
#define ZORVANE_LAYOUT regular
#define ZORVANE_LAYOUT_TAG ""

#include "tables/both_layouts.h"

namespace zorvane::ZORVANE_BUILD {

// These two have no slot: only the spans call them.
ZORVANE_READS(ZORVANE_FAST_SPANS, read_2d_ff, image_2d, float4, float4)

ZORVANE_FAMILY(ZORVANE_ALL, int, read_array_2d_ff,
               (Image image, int32_t first, uint64_t count, float* out, float4 start, float4 step),
               read_span<ZORVANE_SPAN_KIND>({*image, first, count, {out}, start, step}))

ZORVANE_ENTRY(int, write_array_2d_fi_clamp_none,
              (Image image, int64_t x, int64_t y, uint64_t count, const float4* colours)) {
  // The span's output is one array of whole colours here, so a single pointer fills the braces.
  return write_span<layout>(*image, x, y, count, {colours});
}

static constexpr Table regular_table() {
  Table table = {};
  fill_common_slots(table);
  // The read is a block with a slot for each sampler, where those outside the family get a trap.
  // The write below is a lone slot.
  fill(table, RegularSlots::read_array_2d_ff, BlockKind::floats, read_array_2d_ff);
  put(table, RegularSlots::write_array_2d_fi, write_array_2d_fi_clamp_none);
  return table;
}

// With constinit the compiler must build the table, so it is complete before any constructor runs.
// A bare const would keep the name local to this unit, and extern "C" gives it external linkage.
extern "C" constinit const Table ZORVANE_PASTE(__FunctionTable_, ZORVANE_BUILD) = regular_table();

}  // namespace zorvane::ZORVANE_BUILD
