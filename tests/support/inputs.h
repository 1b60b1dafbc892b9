// Samplers and seeded coordinates for the sweeps.
#pragma once

#include <initializer_list>
#include <random>
#include <vector>

#include "zorvane/sampler.h"

namespace zorvane::test {

/// The sixteen samplers of a float block, nearest first.
std::vector<Sampler> float_samplers();

template <class T>
T pick(std::mt19937& random, std::initializer_list<T> choices) {
  return choices.begin()[random() % choices.size()];
}

int random_int(std::mt19937& random, int lowest, int highest);

/// A coordinate for an axis of `length` texels. Most lie in or near the image, many on or one float
/// beside a texel's centre or edge, and a few are huge, tiny or not finite.
float random_coord(std::mt19937& random, Sampler sampler, int length);

}  // namespace zorvane::test
