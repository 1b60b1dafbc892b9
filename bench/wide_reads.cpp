// The scenes that call wide entries, compiled once for each build. Nothing here may use an inline
// function that other files share, or the linker could hand them a copy with AVX instructions.
#include "bench/scenes.h"

namespace zorvane::bench {
namespace {

template <class Read4>
void for_each_group(const Lines lines, Read4 read4) {
  float* out = lines.out;
  for (int y = 0; y < lines.rows; ++y) {
    float4 t = {0, 1, 2, 3};
    for (int i = 0; i < lines.width; i += 4, t += 4.0F, out += 16) {
      const Read4Result colours = read4(lines.start[0] + lines.step[0] * t,
                                        lines.start[1] + static_cast<float>(y) + lines.step[1] * t,
                                        lines.start[2] + lines.step[2] * t);
      __builtin_memcpy(out, &colours, sizeof colours);
    }
  }
}

}  // namespace

template <Layout L, Build B>
void read4_2d(const BuildTable<L, B>& table, Slot<L, Read4_2d> slot, const Lines& lines) {
  auto* const read = entry(table, slot);
  for_each_group(lines, [&](float4 x, float4 y, float4) { return read(lines.image, x, y); });
}

template <Layout L, Build B>
void read4_3d(const BuildTable<L, B>& table, Slot<L, Read4_3d> slot, const Lines& lines) {
  auto* const read = entry(table, slot);
  for_each_group(lines, [&](float4 x, float4 y, float4 z) { return read(lines.image, x, y, z); });
}

#define ZORVANE_INSTANTIATE(L)                                                          \
  template void read4_2d(const BuildTable<L, Build::ZORVANE_BUILD>&, Slot<L, Read4_2d>, \
                         const Lines&);                                                 \
  template void read4_3d(const BuildTable<L, Build::ZORVANE_BUILD>&, Slot<L, Read4_3d>, \
                         const Lines&);
ZORVANE_INSTANTIATE(Layout::regular)
ZORVANE_INSTANTIATE(Layout::transposed)

}  // namespace zorvane::bench
