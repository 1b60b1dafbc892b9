// What the benchmark measures.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "host/host.h"

namespace zorvane::bench {

/// `rows` lines of `width` pixels. Line y starts at `start` + (0, y), and has its own part of
/// `out`.
struct Lines {
  const ImageDescriptor* image;
  int width, rows;
  float4 start, step;
  float* out;
};

/// Four-wide reads along the lines. These are compiled with the flags of their build.
template <Layout L, Build B>
void read4_2d(const BuildTable<L, B>& table, Slot<L, Read4_2d> slot, const Lines& lines);
template <Layout L, Build B>
void read4_3d(const BuildTable<L, B>& table, Slot<L, Read4_3d> slot, const Lines& lines);

/// One cell of the printed table.
struct Measurement {
  std::string scene;
  std::string column;  // a build and a layout, or empty for a limit
  std::string limit;   // the scene to compare with
  int pixels;
  std::function<void()> run;
};

/// Every scene, in each build that this processor runs.
std::vector<Measurement> measurements(const host::Library& library);

}  // namespace zorvane::bench
