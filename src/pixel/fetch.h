// The ways to fetch and decode four texels as a group. None reads a byte before its first texel or
// after its last, and only `fetch_masked` gives alpha a meaning: the others leave it to `opaque`.
#pragma once

#include "pixel/decode.h"
#include "pixel/group.h"
#include "pixel/texel.h"

namespace zorvane::ZORVANE_BUILD {

/// Joins the texel at lane `A` of `a` and the one at lane `B` of `b`, each with the code after it.
/// Regular: RGB- RGB-. Transposed: RR GG BB --.
template <Layout L, int A = 0, int B = 0>
inline half8 join(half8 a, half8 b) {
  if constexpr (L == Layout::regular) {
    return __builtin_shufflevector(a, b, A, A + 1, A + 2, (A + 3) % 8, B + 8, B + 9, B + 10,
                                   (B + 3) % 8 + 8);
  }
  return __builtin_shufflevector(a, b, A, B + 8, A + 1, B + 9, A + 2, B + 10, (A + 3) % 8,
                                 (B + 3) % 8 + 8);
}

/// From RR GG BB -- twice to RRRR GGGG, and to BBBB ----. The transposed layout sorts its channels
/// while they are still codes, and so never transposes floats.
inline half8 first_channels(half8 a, half8 b) { return _mm_unpacklo_epi32(a, b); }
inline half8 last_channels(half8 a, half8 b) { return _mm_unpackhi_epi32(a, b); }

/// Decodes two results of `join`.
template <Layout L>
[[gnu::always_inline]] inline Group decode(half8 a, half8 b) {
  a = settled(a);
  b = settled(b);
  if constexpr (L == Layout::regular) return concat(half_to_float(a), half_to_float(b));
  return concat(half_to_float(first_channels(a, b)), half_to_float(last_channels(a, b)));
}

template <Layout L>
[[gnu::always_inline]] inline Group decode(half8 a, half8 b, half8 c, half8 d) {
  return decode<L>(join<L>(a, b), join<L>(c, d));
}

// ---- Runs within a row ----

/// The texel at `first` and three more, each `Step` columns after the one before.
template <Layout L, int Step>
[[gnu::always_inline]] inline Group fetch_run(const byte* first) {
  constexpr ptrdiff_t stride = (Step > 0 ? Step : -Step) * texel_size;
  const byte* const run = Step > 0 ? first : first - 3 * stride;
  if constexpr (stride == texel_size && has_byte_shuffle) {
    // 24 bytes as two overlapping loads, with texels at lanes 0 and 3, and at lanes 2 and 5.
    const half8 head = settled(load<half8>(run)), tail = settled(load<half8>(run + 8));
    return Step > 0 ? decode<L>(join<L, 0, 3>(head, head), join<L, 2, 5>(tail, tail))
                    : decode<L>(join<L, 5, 2>(tail, tail), join<L, 3, 0>(head, head));
  } else {
    // Each load takes two bytes too many: the last from before its texel, the others from after.
    const half8 a = load_words(run), b = load_words(run + stride), c = load_words(run + 2 * stride),
                d = load_texel_before(run + 3 * stride + texel_size);
    return Step > 0 ? decode<L>(a, b, c, d) : decode<L>(d, c, b, a);
  }
}

// ---- Gathers ----

/// Where four texels are, in bytes from some origin.
struct Offsets {
  uint64_t bytes[4];
  int4 marks;  // negative for a border texel, whose offset means nothing
};

/// The offsets of four indices along an axis whose texels lie `pitch` bytes apart.
[[gnu::always_inline]] inline Offsets offsets(int4 index, uint64_t pitch) {
  Offsets at = {{}, index};
  extract(index, at.bytes);
  for (uint64_t& each : at.bytes) each *= pitch;
  return at;
}

[[gnu::always_inline]] inline Offsets operator+(Offsets a, const Offsets& b) {
  for (int k = 0; k < 4; ++k) a.bytes[k] += b.bytes[k];
  a.marks |= b.marks;
  return a;
}

inline const byte* address(const byte* origin, const Offsets& at, int lane) {
  return origin + as<ptrdiff_t>(at.bytes[lane]);
}

/// Four texels anywhere, six bytes each.
template <Layout L>
[[gnu::always_inline]] inline Group fetch_texels(const byte* origin, const Offsets& at) {
  half8 codes[4];
  for (int k = 0; k < 4; ++k) codes[k] = fetch_texel(address(origin, at, k));
  return decode<L>(codes[0], codes[1], codes[2], codes[3]);
}

/// The same where some are border texels. Those are fetched from a black texel of our own, which
/// spares four unpredictable branches.
template <Layout L>
[[gnu::always_inline]] inline Group fetch_masked(const byte* origin, const Offsets& at) {
  static constexpr byte black[texel_size] = {};
  const unsigned outside = signs(at.marks);
  half8 codes[4];
  for (int k = 0; k < 4; ++k) {
    codes[k] = fetch_texel((outside >> k & 1) != 0 ? black : address(origin, at, k));
  }
  return with_alpha<L>(decode<L>(codes[0], codes[1], codes[2], codes[3]),
                       spread<L>(at.marks < 0 ? float4{} : splat(1.0F)));
}

/// The two x taps of four pixels.
struct Pairs {
  Group left, right;
};

/// Four texels anywhere and their right neighbours, twelve bytes to a pair.
template <Layout L>
[[gnu::always_inline]] inline Pairs fetch_pairs(const byte* origin, const Offsets& at) {
  half8 head[2], tail[2];  // of two pixels each: RGBR, and BRGB
  for (int k = 0; k < 4; k += 2) {
    const byte *const a = address(origin, at, k), *const b = address(origin, at, k + 1);
    head[k / 2] = settled(join<L>(load_words(a), load_words(b)));
    tail[k / 2] = settled(join<L>(load_words(a + 4), load_words(b + 4)));
  }
  if constexpr (L == Layout::regular) {
    return {decode<L>(head[0], head[1]),
            decode<L>(as<ulong2>(tail[0]) >> 16, as<ulong2>(tail[1]) >> 16)};
  } else {
    // Sorted by channel, the six values of a pair fill three vectors with none to spare.
    const float8 rg = half_to_float(first_channels(head[0], head[1]));
    const float8 br = half_to_float(last_channels(head[0], head[1]));
    const float8 gb = half_to_float(last_channels(tail[0], tail[1]));
    return {concat(rg, br), concat(high(br), low(gb), high(gb), high(gb))};
  }
}

/// The offsets of four texels that lie `stride` bytes apart.
inline Offsets strided(ptrdiff_t stride) {
  const auto each = as<uint64_t>(stride);
  return {{0, each, 2 * each, 3 * each}, int4{}};
}

}  // namespace zorvane::ZORVANE_BUILD
