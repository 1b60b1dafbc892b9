/*
 * Writes one texel and reads it back through the transposed SSE3 function table, and exits with 0
 * only if the blended colour is exactly as expected.
 */
#include <zorvane/zorvane.h>

using namespace zorvane;

int main() {
  StoredPixel pixels[2] = {};
  const ReadConstants read_constants;
  const WriteConstants write_constants;
  const ImageDescriptor image = {.max_index = {1, 0},
                                 .size = {2, 1},
                                 .row_pitch = sizeof pixels,
                                 .data = pixels,
                                 .read_constants = slot_zero(read_constants),
                                 .write_constants = slot_zero(write_constants)};

  const auto& table = __FunctionTableTransposed_SSE3;
  const Sampler sampler = {AddressMode::clamp_edge, false, FilterMode::linear};
  entry(table, TransposedSlots::write_2d_fi)(&image, float4{1, 2, 3}, int2{1, 0});
  // x = 1 lies halfway between the centres 0.5 and 1.5, so red is (0 + 1) / 2 = 0.5.
  const float4 colour = entry(table, TransposedSlots::read_2d_ff[sampler])(&image, float4{1, 0.5F});

  return colour[0] == 0.5F && colour[1] == 1 && colour[2] == 1.5F && colour[3] == 1 ? 0 : 1;
}
