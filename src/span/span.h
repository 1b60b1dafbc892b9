// What all span reads share: the arguments, the output, and where the pixels of a group lie.
#pragma once

#include "wide2d/read.h"

namespace zorvane::ZORVANE_BUILD {

/// Which span entry this is, and the entries of the same sampler that it may call.
struct SpanKind {
  Layout layout;
  Sampler sampler;
  Read4Entry* read4;
  Read<float4, float4>* read;
};

// ---- The output ----

template <Layout L>
struct Output;

template <>
struct Output<Layout::regular> {
  float* colours;
};

template <>
struct Output<Layout::transposed> {
  float *r, *g, *b, *a;
};

inline void store_group(Output<Layout::regular> out, int64_t g, Group colours) {
  store_aligned(out.colours + 16 * g, colours);
}
inline void store_group(Output<Layout::transposed> out, int64_t g, Group colours) {
  store_aligned(out.r + 4 * g, quarter<0>(colours));
  store_aligned(out.g + 4 * g, quarter<1>(colours));
  store_aligned(out.b + 4 * g, quarter<2>(colours));
  store_aligned(out.a + 4 * g, quarter<3>(colours));
}

inline Group load_group(Output<Layout::regular> out, int64_t g) {
  return load_aligned<Group>(out.colours + 16 * g);
}
inline Group load_group(Output<Layout::transposed> out, int64_t g) {
  return concat(load_aligned<float4>(out.r + 4 * g), load_aligned<float4>(out.g + 4 * g),
                load_aligned<float4>(out.b + 4 * g), load_aligned<float4>(out.a + 4 * g));
}

/// Consecutive groups of a span. There are none if `end` is not above `begin`.
struct Range {
  int64_t begin, end;
};

inline constexpr float4 border_colour = {};

template <Layout L>
inline void fill(Output<L> out, Range groups, float4 colour) {
  const Group colours = replicate<L>(colour);
  for (int64_t g = groups.begin; g < groups.end; ++g) store_group(out, g, colours);
}

// ---- The line ----

template <Layout L>
struct Span {
  const ImageDescriptor& image;
  int32_t first;
  uint64_t count;
  Output<L> out;
  float4 start, step;  // lanes 2 and 3 are ignored
  int64_t groups = static_cast<int64_t>((count + 3) / 4);
};

/// The t of group `g`, from integers that wrap at 2^31. Loops over a whole span take it for group 0
/// and then add 4.0 per group instead, which callers can tell beyond 2^24.
template <Layout L>
inline float4 group_t(const Span<L>& span, int64_t g) {
  return to_float(as<int4>(as<uint4>(lane_index) + static_cast<uint32_t>(span.first + 4 * g)));
}

/// One coordinate of four pixels.
template <Layout L>
inline float4 coords(const Span<L>& span, int axis, float4 t) {
  return span.start[axis] + span.step[axis] * t;
}

/// Leaves a group to the four-wide entry. The fast paths do so where they meet an edge.
template <SpanKind K>
inline void read_group(const Span<K.layout>& span, int64_t g) {
  const float4 t = group_t(span, g);
  store_group(span.out, g, K.read4(&span.image, coords(span, 0, t), coords(span, 1, t)));
}

template <SpanKind K>
inline void read_groups(const Span<K.layout>& span, Range groups) {
  for (int64_t g = groups.begin; g < groups.end; ++g) read_group<K>(span, g);
}

/// True where a linear read under `clamp` meets only the border, on the one side or the other.
inline int4 is_before(float4 coord) { return coord <= -0.5F; }
inline int4 is_after(float4 coord, float4 size) { return size <= coord - 0.5F; }

// ---- When whole steps stay whole ----

/// Whether floats still tell the centre of every texel from its edges.
inline bool has_exact_centres(const ImageDescriptor& image) {
  return (image.max_index[0] | image.max_index[1]) < 1 << 23;
}

/// True where adding a whole number of magnitude `n` does not round `x` up into the next texel:
/// its fraction stays below 1 by more than the spacing of floats at `n`. NaN fails.
inline int4 keeps_its_texel(float4 x, int64_t n) {
  const auto spacing = as<float>(as<int32_t>(static_cast<float>(n) * 0x1p-23F) & 0x7F800000);
  return x - floor(x) < 1.0F - spacing;
}

}  // namespace zorvane::ZORVANE_BUILD
