// The oracle for span reads, down to the last bits and the NaNs in which their paths differ.
#pragma once

#include <ostream>
#include <vector>

#include "support/model.h"

namespace zorvane::test::model {

struct Span {
  std::array<float, 2> start, step;
  std::int32_t first;
  std::uint64_t count;

  Point at(float t) const { return {start[0] + step[0] * t, start[1] + step[1] * t}; }
};

std::ostream& operator<<(std::ostream& out, const Span& span);

/// Every pixel that the span writes, its padding included. No axis may be longer than 2^23.
std::vector<Colour> read_span(const Image& image, Sampler sampler, Layout layout, Span span);

}  // namespace zorvane::test::model
