// The regular table of one build.
#define ZORVANE_LAYOUT regular
#define ZORVANE_LAYOUT_TAG ""

#include "tables/both_layouts.h"

namespace zorvane::ZORVANE_BUILD {

ZORVANE_ENTRY(int, write_array_2d_fi_clamp_none,
              (Image image, int64_t x, int64_t y, uint64_t count, const float4* colours)) {
  return write_span<layout>(*image, x, y, count, {colours});
}

static constexpr Table regular_table() {
  Table table = {};
  fill_common_slots(table);
  put(table, RegularSlots::write_array_2d_fi, write_array_2d_fi_clamp_none);
  return table;
}

extern "C" constinit const Table ZORVANE_PASTE(__FunctionTable_, ZORVANE_BUILD) = regular_table();

}  // namespace zorvane::ZORVANE_BUILD
