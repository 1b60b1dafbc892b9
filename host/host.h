// A small stand-in for the host runtime: it loads the library, picks a build and describes images.
#pragma once

#include <array>
#include <cstddef>
#include <string>

#include "zorvane/zorvane.h"

namespace zorvane::host {

inline constexpr std::array all_builds = {Build::SSE3, Build::SSE41, Build::AVX10, Build::F16C};

const char* name(Build build);
bool processor_runs(Build build);

/// The fastest build that this processor runs. Throws `std::runtime_error` if there is none.
Build best_build();

/// The loaded library. Throws `std::runtime_error` where the file or a table is missing.
class Library {
 public:
  explicit Library(const std::string& path);
  Library(const Library&) = delete;
  Library& operator=(const Library&) = delete;
  ~Library();

  template <Layout L>
  const FunctionTable<L>& table(Build build) const {
    return *static_cast<const FunctionTable<L>*>(find_table(L, build));
  }

  /// For wide entries, whose build must be known at compile time.
  template <Layout L, Build B>
  const BuildTable<L, B>& table() const {
    return *static_cast<const BuildTable<L, B>*>(find_table(L, B));
  }

 private:
  const void* find_table(Layout layout, Build build) const;

  std::string path_;
  void* handle_;
};

/// The lengths of an image's axes. `depth` counts the slices of a 3D image or an array's layers.
struct Size {
  int width, height = 1, depth = 1;
};

/// Describes the pixels at `data`, with the default constant tables. A pitch of zero means no gaps.
ImageDescriptor describe(void* data, Size size, std::size_t row_pitch = 0,
                         std::size_t slice_pitch = 0);

}  // namespace zorvane::host
