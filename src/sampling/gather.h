// From the indices of four pixels to their colours. The lanes of every vector here are the pixels.
#pragma once

#include "pixel/fetch.h"
#include "sampling/rules.h"

namespace zorvane::ZORVANE_BUILD {

/// The colours of four texels anywhere: a nearest read.
template <Layout L, AddressMode Mode>
[[gnu::always_inline]] inline Group gather_nearest(const byte* origin, const Offsets& at) {
  if (Mode == clamp && any(at.marks)) return fetch_masked<L>(origin, at);
  return opaque<L>(fetch_texels<L>(origin, at));
}

/// One axis of a linear read. Whether it is blended is decided for the whole group: if it is, a
/// lane with one tap blends that with itself, which makes NaN of an infinity and +0.0 of -0.0.
struct Axis {
  Footprint taps;
  uint64_t pitch;
  bool blended = true;
};

/// What is known of a group's x taps, from the most to the least.
enum class Columns {
  run,       ///< one row, and each lane one column after the lane before
  pair_run,  ///< one row, and the lanes' taps are eight consecutive texels
  pairs,     ///< every lane has two adjacent taps
  inside,    ///< no tap is a border texel
  marked
};

inline bool are_pairs(const Footprint& x) { return all(x.upper - x.lower == 1); }

/// Blends each of four texels with its right neighbour.
template <Layout L>
[[gnu::always_inline]] inline Group blend_pairs(const byte* origin, const Offsets& at,
                                                Group weight) {
  const Pairs pairs = fetch_pairs<L>(origin, at);
  return lerp(pairs.left, pairs.right, weight);
}

template <Layout L, Columns C>
[[gnu::always_inline]] inline Group fetch(const byte* origin, const Offsets& at) {
  if constexpr (C == Columns::run) return fetch_run<L, 1>(address(origin, at, 0));
  if constexpr (C == Columns::marked) return fetch_masked<L>(origin, at);
  return fetch_texels<L>(origin, at);
}

/// The nested lerp over `axes`, of which the first is x and the innermost. Alpha is as the fetches
/// leave it. Each row is found from its own index, so a wrap between two rows needs no thought.
template <Layout L, Columns C, int N, int Outer = N - 1>
[[gnu::always_inline]] inline Group blend(const byte* origin, const Axis (&axes)[N],
                                          const Offsets& base = {}) {
  const Axis& axis = axes[Outer];
  const Group weight = spread<L>(axis.taps.weight);
  const Offsets lower = base + offsets(axis.taps.lower, axis.pitch);
  const Offsets upper = base + offsets(axis.taps.upper, axis.pitch);

  if constexpr (Outer > 0) {
    const Group first = blend<L, C, N, Outer - 1>(origin, axes, lower);
    if (!axis.blended) return first;
    return lerp(first, blend<L, C, N, Outer - 1>(origin, axes, upper), weight);
  } else if constexpr (C == Columns::pair_run) {
    return blend_pairs<L>(address(origin, lower, 0), strided(2 * texel_size), weight);
  } else if constexpr (C == Columns::pairs) {
    return blend_pairs<L>(origin, lower, weight);
  } else {
    const Group first = fetch<L, C>(origin, lower);
    if (!axis.blended) return first;
    return lerp(first, fetch<L, C>(origin, upper), weight);
  }
}

/// Negative in the lanes that have a border texel among their taps.
template <int N>
[[gnu::always_inline]] inline int4 touches_border(const Axis (&axes)[N]) {
  int4 marks = {};
  for (const Axis& axis : axes) marks |= touches_border(axis.taps);
  return marks;
}

/// The colours of four footprints anywhere inside the image.
template <Layout L, int N>
[[gnu::always_inline]] inline Group gather_inside(const byte* origin, const Axis (&axes)[N]) {
  if (are_pairs(axes[0].taps)) [[likely]] {
    return opaque<L>(blend<L, Columns::pairs>(origin, axes));
  }
  return opaque<L>(blend<L, Columns::inside>(origin, axes));
}

/// The colours of four footprints anywhere: a linear read.
template <Layout L, AddressMode Mode, int N>
[[gnu::always_inline]] inline Group gather_linear(const byte* origin, const Axis (&axes)[N]) {
  if (Mode == clamp && any(touches_border(axes))) return blend<L, Columns::marked>(origin, axes);
  return gather_inside<L>(origin, axes);
}

}  // namespace zorvane::ZORVANE_BUILD
