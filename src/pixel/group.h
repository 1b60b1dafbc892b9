// A group: four pixels, in either layout. Whatever depends on the layout of the floats is here.
#pragma once

#include "builds/simd.h"
#include "pixel/encode.h"

namespace zorvane::ZORVANE_BUILD {

/// Regular: RGBA RGBA RGBA RGBA. Transposed: RRRR GGGG BBBB AAAA. The compiler spreads arithmetic
/// on it over two 256-bit registers or four 128-bit ones, and drops those that nothing uses.
using Group = Read4Result;

inline Group concat(float8 a, float8 b) {
  return __builtin_shufflevector(a, b, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15);
}
inline Group concat(float4 a, float4 b, float4 c, float4 d) {
  return concat(concat(a, b), concat(c, d));
}

inline Group splat_group(float x) { return concat(splat(x), splat(x), splat(x), splat(x)); }

/// Pixel N of a regular group, or channel N of a transposed one.
template <int N>
inline float4 quarter(Group group) {
  return __builtin_shufflevector(group, group, 4 * N, 4 * N + 1, 4 * N + 2, 4 * N + 3);
}

/// Where a group keeps a channel of a pixel.
constexpr int position(Layout layout, int pixel, int channel) {
  return layout == Layout::regular ? 4 * pixel + channel : 4 * channel + pixel;
}

/// Gives all channels of pixel k the value in lane k.
template <Layout L>
inline Group spread(float4 v) {
  if constexpr (L == Layout::transposed) return concat(v, v, v, v);
#ifdef __AVX__
  const float8 both = settled(concat(v, v));  // after this no shuffle crosses the halves
  return __builtin_shufflevector(both, both, 0, 0, 0, 0, 5, 5, 5, 5, 2, 2, 2, 2, 7, 7, 7, 7);
#else
  return __builtin_shufflevector(v, v, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2, 2, 3, 3, 3, 3);
#endif
}

/// Four pixels of one colour.
template <Layout L>
inline Group replicate(float4 c) {
  if constexpr (L == Layout::regular) return concat(c, c, c, c);
  return concat(splat(c[0]), splat(c[1]), splat(c[2]), splat(c[3]));
}

/// The colours of `group`, with the alphas of `alpha`.
template <Layout L>
inline Group with_alpha(Group group, Group alpha) {
  return replicate<L>(float4{0, 0, 0, 1}) != 0 ? alpha : group;
}

template <Layout L>
inline Group opaque(Group group) {
  return with_alpha<L>(group, splat_group(1.0F));
}

/// The last pixel of `before`, then the first three of `group`.
template <Layout L>
inline Group shift_in(Group before, Group group) {
  if constexpr (L == Layout::regular) {
    return concat(quarter<3>(before), quarter<0>(group), quarter<1>(group), quarter<2>(group));
  }
  return __builtin_shufflevector(before, group, 3, 16, 17, 18, 7, 20, 21, 22, 11, 24, 25, 26, 15,
                                 28, 29, 30);
}

/// Four of the twelve values that the pixels store, counted in the order of storage.
template <Layout L, int First>
inline float4 stored_values(Group group) {
  constexpr auto at = [](int value) { return position(L, value / 3, value % 3); };
  return __builtin_shufflevector(group, group, at(First), at(First + 1), at(First + 2),
                                 at(First + 3));
}

/// Encodes a group into exactly the 24 bytes of four texels.
template <Layout L>
inline void store_texels(byte* texels, Group group, const WriteConstants& k) {
  const float4 last = stored_values<L, 8>(group);
  const half8 head = floats_to_halves(stored_values<L, 0>(group), stored_values<L, 4>(group), k);
  const half8 tail = floats_to_halves(last, last, k);
  store(texels, head);
  store(texels + sizeof head, as<ulong2>(tail)[0]);
}

}  // namespace zorvane::ZORVANE_BUILD
