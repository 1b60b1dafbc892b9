// Compiled by check-wide-calls with various compilers and flags, and with TABLE naming a table.
#include "zorvane/zorvane.h"

using namespace zorvane;

auto* narrow_entry() { return entry(TABLE, RegularSlots::read_array_2d_ff[Sampler{}]); }

#ifndef NARROW_ONLY
auto* wide_entry() { return entry(TABLE, RegularSlots::read4_2d_ff[Sampler{}]); }
#endif
