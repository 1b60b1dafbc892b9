/*
 * Supplies the sweeps with samplers and with coordinates that crowd around texel centres, texel
 * edges and the ends of an axis.
 */
#include "support/inputs.h"

#include <cmath>

namespace zorvane::test {

std::vector<Sampler> float_samplers() {
  std::vector<Sampler> samplers;
  for (const int index : {0, 1, 2, 8, 9, 10, 11, 12, 16, 17, 18, 24, 25, 26, 27, 28}) {
    samplers.push_back(sampler_at(index));
  }
  return samplers;
}

int random_int(std::mt19937& random, int lowest, int highest) {
  // Both ends can be drawn: -4 to 3 gives 8 choices.
  return lowest + static_cast<int>(random() % (highest - lowest + 1U));
}

float random_coord(std::mt19937& random, Sampler sampler, int length) {
  if (random() % 16 == 0) {
    const float magnitude = pick(random, {0.0F, 1e-45F, 0x1p-25F, 0x1p-24F, 1.0F, 0x1p23F + 1,
                                          0x1p31F, 3e9F, 0x1p32F, 1e30F, 3e38F, INFINITY, NAN});
    return random() % 2 == 0 ? magnitude : -magnitude;
  }
  // A long axis is sampled only around its ends, from -4 to 3 or from `length` - 4 to `length` +
  // 3.
  const int texel = length <= 64 ? random_int(random, -2, length + 1)
                                 : pick(random, {0, length}) + random_int(random, -4, 3);
  const float fraction = pick(random, {0.0F, 0.5F, 0.5F, random() * 0x1p-32F, random() * 0x1p-32F});
  float coord = static_cast<float>(texel) + fraction;
  if (sampler.normalized_coords) coord /= static_cast<float>(length);
  // A whole number moves by whole periods when repeating; when mirroring, an odd one also reverses
  // the direction.
  if (sampler.address_mode >= AddressMode::clamp_repeat) {
    coord += pick(random, {0, 0, 1, -1, 2, -7});
  }
  return random() % 8 == 0 ? std::nextafter(coord, pick(random, {-INFINITY, INFINITY})) : coord;
}

}  // namespace zorvane::test
