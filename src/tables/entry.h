// How an instance of a template gets its name and its slot.
//
// Entries are local symbols, but each has its exact name, so that a backtrace or a profile shows
// the sampler. The including file sets ZORVANE_LAYOUT to its layout, and ZORVANE_LAYOUT_TAG to what
// that adds to the names.
#pragma once

#include <type_traits>

#include "builds/simd.h"
#include "scalar/traps.h"

// ---- Names ----

#define ZORVANE_QUOTE_(text) #text
#define ZORVANE_QUOTE(text) ZORVANE_QUOTE_(text)
#define ZORVANE_PASTE_(a, b) a##b
#define ZORVANE_PASTE(a, b) ZORVANE_PASTE_(a, b)

/// Begins the definition of an entry. Other entries call it rather than grow a copy of it.
#define ZORVANE_ENTRY(Result, name, parameters)                                \
  [[gnu::used, gnu::noinline]] static Result name parameters __asm__(          \
      "__" #name ZORVANE_LAYOUT_TAG "_zorvane_" ZORVANE_QUOTE(ZORVANE_BUILD)); \
  static Result name parameters

// The lists of samplers. Each calls X(name, Sampler, ...) for all that it holds.
#define ZORVANE_SAMPLER(X, coords, filter, mode, ...)                                     \
  X(coords##_##filter##_##mode, (Sampler{AddressMode::mode, coords, FilterMode::filter}), \
    __VA_ARGS__)

#define ZORVANE_WITH_FILTER(X, filter, ...)                         \
  ZORVANE_SAMPLER(X, unnormalized, filter, clamp_none, __VA_ARGS__) \
  ZORVANE_SAMPLER(X, unnormalized, filter, clamp, __VA_ARGS__)      \
  ZORVANE_SAMPLER(X, unnormalized, filter, clamp_edge, __VA_ARGS__) \
  ZORVANE_SAMPLER(X, normalized, filter, clamp_none, __VA_ARGS__)   \
  ZORVANE_SAMPLER(X, normalized, filter, clamp, __VA_ARGS__)        \
  ZORVANE_SAMPLER(X, normalized, filter, clamp_edge, __VA_ARGS__)   \
  ZORVANE_SAMPLER(X, normalized, filter, clamp_repeat, __VA_ARGS__) \
  ZORVANE_SAMPLER(X, normalized, filter, clamp_mirrored_repeat, __VA_ARGS__)

#define ZORVANE_NEAREST(X, ...) ZORVANE_WITH_FILTER(X, nearest, __VA_ARGS__)
#define ZORVANE_ALL(X, ...) \
  ZORVANE_NEAREST(X, __VA_ARGS__) ZORVANE_WITH_FILTER(X, linear, __VA_ARGS__)
#define ZORVANE_LINEAR_CLAMP(X, ...)                           \
  ZORVANE_SAMPLER(X, unnormalized, linear, clamp, __VA_ARGS__) \
  ZORVANE_SAMPLER(X, normalized, linear, clamp, __VA_ARGS__)
#define ZORVANE_FAST_SPANS(X, ...)                             \
  ZORVANE_SAMPLER(X, unnormalized, linear, clamp, __VA_ARGS__) \
  ZORVANE_SAMPLER(X, unnormalized, linear, clamp_edge, __VA_ARGS__)
#define ZORVANE_INTEGER(X, ...)                                  \
  X(clamp_none, (Sampler{AddressMode::clamp_none}), __VA_ARGS__) \
  X(clamp, (Sampler{AddressMode::clamp}), __VA_ARGS__)           \
  X(clamp_edge, (Sampler{AddressMode::clamp_edge}), __VA_ARGS__)

#define ZORVANE_DEFINE_MEMBER(name, its_sampler, stem, Result, parameters, ...) \
  ZORVANE_ENTRY(Result, stem##_##name, parameters) {                            \
    constexpr Sampler sampler = its_sampler;                                    \
    return __VA_ARGS__;                                                         \
  }
#define ZORVANE_LIST_MEMBER(name, its_sampler, stem) {its_sampler, stem##_##name},

/// Defines one entry for each of `SAMPLERS`, and the array `stem` that lists them. The last
/// argument is what an entry returns, in terms of its parameters and of `sampler`.
#define ZORVANE_FAMILY(SAMPLERS, Result, stem, parameters, ...)          \
  SAMPLERS(ZORVANE_DEFINE_MEMBER, stem, Result, parameters, __VA_ARGS__) \
  static constexpr Member<Result parameters> stem[] = {SAMPLERS(ZORVANE_LIST_MEMBER, stem)};

namespace zorvane::ZORVANE_BUILD {

static constexpr Layout layout = Layout::ZORVANE_LAYOUT;
static constexpr bool unnormalized = false, normalized = true;

template <class Function>
struct Member {
  Sampler sampler;
  Function* function;
};

/// The entry of `family` for `sampler`, or null.
template <class Function, int N>
static constexpr Function* member(const Member<Function> (&family)[N], Sampler sampler) {
  for (const Member<Function>& candidate : family) {
    if (sampler_index(candidate.sampler) == sampler_index(sampler)) return candidate.function;
  }
  return nullptr;
}

// ---- Slots ----

using Table = BuildTable<layout, build>;

template <class Signature, class Function>
static constexpr void put(Table& table, Slot<layout, Signature> slot, Function* function) {
  static_assert(std::is_same_v<Signature, Function> || std::is_same_v<Signature, Wide<Function>>,
                "the entry does not have the signature that its slot promises");
  // Within this idiom Clang folds the cast, which a constant expression could not otherwise hold.
  table.slots[slot.number] = __builtin_constant_p(0) ? reinterpret_cast<Entry>(function) : nullptr;
}

/// Puts the members of `family` into their slots, and leaves the rest of the block alone.
template <class Signature, class Function, int N>
static constexpr void put(Table& table, Block<layout, Signature> block,
                          const Member<Function> (&family)[N]) {
  for (const Member<Function>& each : family) put(table, block[each.sampler], each.function);
}

/// Fills a whole block: the members of `family`, and a trap stub for every other sampler.
template <class Signature, class Function, int N>
static constexpr void fill(Table& table, Block<layout, Signature> block, BlockKind kind,
                           const Member<Function> (&family)[N]) {
  for (int i = 0; i < sampler_count; ++i) {
    table.slots[block.first + i] = trap_for(kind, sampler_at(i));
  }
  put(table, block, family);
}

}  // namespace zorvane::ZORVANE_BUILD
