// The eight exported tables, their slots, and the signature of the entry in each slot.
//
//   auto* read = entry(__FunctionTableTransposed_SSE41, TransposedSlots::read_2d_ff[sampler]);
//   float4 colour = read(&image, float4{x, y});
#pragma once

#include <cstdint>
#include <type_traits>

#include "zorvane/image.h"
#include "zorvane/sampler.h"
#include "zorvane/vectors.h"

namespace zorvane {

/// From slowest to fastest. `AVX10` is AVX 1.0, and `F16C` adds the binary16 conversions to it.
enum class Build { SSE3, SSE41, AVX10, F16C };

/// How several colours are arranged: pixel after pixel, or channel after channel.
enum class Layout { regular, transposed };

// ---- Signatures ----

/// Marks a signature whose registers depend on the build. It has no definition, so the only way
/// to call such an entry is through `entry`, which checks that the caller's flags fit the table.
template <class Signature>
struct Wide;

template <class Colour, class Coord>
using Read = Colour(const ImageDescriptor*, Coord);
using Read4_2d = Wide<Read4Result(const ImageDescriptor*, float4 x, float4 y)>;
using Read4_3d = Wide<Read4Result(const ImageDescriptor*, float4 x, float4 y, float4 z)>;
/// Returns `area`.
using Read8_2d = Wide<Read8Result*(Read8Result* area, const ImageDescriptor*, float8 x, float8 y)>;

/// Pixel i is the sample at `start` + (`first` + i) * `step`. The outputs are 16-byte aligned and
/// have room for `count` rounded up to a multiple of four, all of which is written. Returns 0.
using ReadSpan = int(const ImageDescriptor*, std::int32_t first, std::uint64_t count, float* out,
                     float4 start, float4 step);
using ReadSpanTransposed = int(const ImageDescriptor*, std::int32_t first, std::uint64_t count,
                               float* out_r, float* out_g, float* out_b, float* out_a, float4 start,
                               float4 step);

template <class Colour, class Coord>
using Write = void(const ImageDescriptor*, Colour, Coord);
/// The vectors are four pixels (regular), or R, G, B and A (transposed).
using Write4 = void(const ImageDescriptor*, float4, float4, float4, float4, int2 coord);
/// The lower halves of the vectors are a `Write4` at x, their upper halves one at x + 4.
using Write8 = Wide<void(const ImageDescriptor*, float8, float8, float8, float8, int2 coord)>;

/// The colour arrays are 16-byte aligned. Returns 1.
using WriteSpan = int(const ImageDescriptor*, std::int64_t x, std::int64_t y, std::uint64_t count,
                      const float4* colours);
using WriteSpanTransposed = int(const ImageDescriptor*, std::int64_t x, std::int64_t y,
                                std::uint64_t count, const float* r, const float* g,
                                const float* b);
/// Stores nothing and returns 1.
using Write8Span = int();

/// Neither `colour` nor `out` needs any alignment.
using ConvertPixel = void(const void* colour, StoredPixel* out,
                          const ConstantSlot* write_constants);

// ---- Slots ----

template <Layout L, class Signature>
struct Slot {
  int number;
};

/// The slots of one family of reads, one for each sampler index.
template <Layout L, class Signature>
struct Block {
  int first;

  constexpr Slot<L, Signature> operator[](Sampler sampler) const {
    return {first + sampler_index(sampler)};
  }
};

/// In the names, the first of the two letters is the colour's type and the second the
/// coordinate's: float, int or uint. `read_array` and `write_array` are the spans.
template <Layout L>
struct Slots;

template <>
struct Slots<Layout::regular> {
  static constexpr Layout layout = Layout::regular;
  static constexpr Block<layout, Read4_2d> read4_2d_ff{0};
  static constexpr Block<layout, Read4_3d> read4_3d_ff{256};
  static constexpr Slot<layout, Write4> write4_2d_fi{512};
  static constexpr Block<layout, ReadSpan> read_array_2d_ff{513};
  static constexpr Slot<layout, WriteSpan> write_array_2d_fi{769};
  static constexpr Block<layout, Read8_2d> read8_2d_ff{770};
  static constexpr Slot<layout, Write8> write8_2d_fi{1026};
  static constexpr int count = 1027;
};

template <>
struct Slots<Layout::transposed> {
  static constexpr Layout layout = Layout::transposed;
  static constexpr Block<layout, Read<float4, float4>> read_1d_ff{0};
  static constexpr Block<layout, Read<float4, int4>> read_2d_fi{256};
  static constexpr Block<layout, Read<float4, float4>> read_2d_ff{512};
  static constexpr Block<layout, Read4_2d> read4_2d_ff{768};
  static constexpr Block<layout, Read<float4, int4>> read_3d_fi{1024};
  static constexpr Block<layout, Read<float4, float4>> read_3d_ff{1280};
  static constexpr Block<layout, Read4_3d> read4_3d_ff{1536};
  static constexpr Block<layout, Read<float4, float4>> read_1d_arr_ff{1792};
  static constexpr Block<layout, Read<float4, int4>> read_2d_arr_fi{2048};
  static constexpr Block<layout, Read<float4, float4>> read_2d_arr_ff{2304};
  static constexpr Slot<layout, Write<float4, int2>> write_2d_fi{2560};
  static constexpr Slot<layout, Write4> write4_2d_fi{2561};
  static constexpr Slot<layout, Write<float4, int4>> write_3d_fi{2562};
  static constexpr Block<layout, ReadSpanTransposed> read_array_2d_ff{2563};
  static constexpr Slot<layout, WriteSpanTransposed> write_array_2d_fi{2819};
  static constexpr Block<layout, Read<int4, int4>> read_2d_ii{2820};
  static constexpr Block<layout, Read<int4, float4>> read_2d_if{3076};
  static constexpr Block<layout, Read<int4, int4>> read_3d_ii{3332};
  static constexpr Block<layout, Read<int4, float4>> read_3d_if{3588};
  static constexpr Block<layout, Read<int4, int4>> read_2d_arr_ii{3844};
  static constexpr Block<layout, Read<int4, float4>> read_2d_arr_if{4100};
  static constexpr Slot<layout, Write<int4, int2>> write_2d_ii{4356};
  static constexpr Slot<layout, Write<int4, int4>> write_3d_ii{4357};
  static constexpr Block<layout, Read<uint4, int4>> read_2d_ui{4358};
  static constexpr Block<layout, Read<uint4, float4>> read_2d_uf{4614};
  static constexpr Block<layout, Read<uint4, int4>> read_3d_ui{4870};
  static constexpr Block<layout, Read<uint4, float4>> read_3d_uf{5126};
  static constexpr Block<layout, Read<uint4, int4>> read_2d_arr_ui{5382};
  static constexpr Block<layout, Read<uint4, float4>> read_2d_arr_uf{5638};
  static constexpr Slot<layout, Write<uint4, int2>> write_2d_ui{5894};
  static constexpr Slot<layout, Write<uint4, int4>> write_3d_ui{5895};
  static constexpr Slot<layout, ConvertPixel> convert_pixel{5896};
  static constexpr Block<layout, Read8_2d> read8_2d_ff{5897};
  static constexpr Slot<layout, Write8> write8_2d_fi{6153};
  static constexpr Slot<layout, Write8Span> write8_array_2d_fi{6154};
  static constexpr int count = 6155;
};

using RegularSlots = Slots<Layout::regular>;
using TransposedSlots = Slots<Layout::transposed>;

// ---- Tables ----

using Entry = void (*)();

/// A table whose build may be chosen at run time. It serves all but the `Wide` entries.
template <Layout L>
struct FunctionTable {
  Entry slots[Slots<L>::count];
};

/// A table whose build is known to the compiler. It serves every entry.
template <Layout L, Build B>
struct BuildTable : FunctionTable<L> {};

// NOLINTBEGIN(bugprone-reserved-identifier): hosts look these names up
#pragma GCC visibility push(default)
extern "C" {
extern const BuildTable<Layout::regular, Build::SSE3> __FunctionTable_SSE3;
extern const BuildTable<Layout::regular, Build::SSE41> __FunctionTable_SSE41;
extern const BuildTable<Layout::regular, Build::AVX10> __FunctionTable_AVX10;
extern const BuildTable<Layout::regular, Build::F16C> __FunctionTable_F16C;
extern const BuildTable<Layout::transposed, Build::SSE3> __FunctionTableTransposed_SSE3;
extern const BuildTable<Layout::transposed, Build::SSE41> __FunctionTableTransposed_SSE41;
extern const BuildTable<Layout::transposed, Build::AVX10> __FunctionTableTransposed_AVX10;
extern const BuildTable<Layout::transposed, Build::F16C> __FunctionTableTransposed_F16C;
}
#pragma GCC visibility pop
// NOLINTEND(bugprone-reserved-identifier)

/// The entry in `slot`, with its signature.
template <Layout L, class Signature>
Signature* entry(const FunctionTable<L>& table, Slot<L, Signature> slot) {
  static_assert(std::is_function_v<Signature>, "zorvane: a wide entry needs a BuildTable");
  return reinterpret_cast<Signature*>(table.slots[slot.number]);
}

/// The wide entry in `slot`. Which registers carry vectors of more than 16 bytes is decided by the
/// flags of the calling file, so this compiles only where they fit build `B`. Call the entry from
/// that file, and not from a function that has a `target` attribute.
template <Layout L, Build B, class Signature>
Signature* entry(const BuildTable<L, B>& table, Slot<L, Wide<Signature>> slot) {
  constexpr bool avx_table = B == Build::AVX10 || B == Build::F16C;
  [[maybe_unused]] constexpr bool never = avx_table && !avx_table;
#if !defined(__clang__)
  static_assert(never, "zorvane: only Clang can call a wide entry");
#elif defined(__AVX512F__)
  static_assert(never, "zorvane: a wide entry cannot be called under AVX-512 flags");
#elif defined(__AVX__)
  static_assert(avx_table, "zorvane: a wide entry of an SSE table must be called without -mavx");
#else
  static_assert(!avx_table, "zorvane: a wide entry of an AVX table must be called with -mavx");
#endif
  return reinterpret_cast<Signature*>(table.slots[slot.number]);
}

}  // namespace zorvane
