/*
 * Finds out which builds the processor can execute, loads the library, looks up its tables by
 * symbol and fills image descriptors. A host passes the result of `best_build` to `Library::table`
 * and hands descriptors from `describe` to the entries. The tables go away with the `Library`,
 * while the constants that descriptors point to last as long as the program.
 */
#include "host/host.h"

#include <cpuid.h>
#include <dlfcn.h>

#include <stdexcept>

namespace zorvane::host {
namespace {

constinit const ReadConstants read_constants;
constinit const WriteConstants write_constants;

bool has_f16c() {
  unsigned eax = 0, ebx = 0, ecx = 0, edx = 0;
  return __get_cpuid(1, &eax, &ebx, &ecx, &edx) != 0 && (ecx & bit_F16C) != 0;
}

}  // namespace

// These names also end the symbols that `find_table` looks up, so changing one breaks the lookup.
const char* name(Build build) {
  switch (build) {
    case Build::SSE3: return "SSE3";
    case Build::SSE41: return "SSE41";
    case Build::AVX10: return "AVX10";
    case Build::F16C: return "F16C";
  }
  return "unknown";
}

bool processor_runs(Build build) {
  __builtin_cpu_init();  // callers may come before the runtime's own initialisers
  switch (build) {
    case Build::SSE3: return __builtin_cpu_supports("sse2");  // every x86-64 processor
    case Build::SSE41: return __builtin_cpu_supports("ssse3") && __builtin_cpu_supports("sse4.1");
    case Build::AVX10: return __builtin_cpu_supports("avx");  // this asks the kernel's consent too
    // The F16C bit says nothing about the kernel saving the wide registers, hence the AVX test
    // beside it.
    case Build::F16C: return __builtin_cpu_supports("avx") && has_f16c();
  }
  return false;
}

Build best_build() {
  for (auto build = all_builds.rbegin(); build != all_builds.rend(); ++build) {
    if (processor_runs(*build)) return *build;
  }
  throw std::runtime_error("zorvane needs a processor with SSE2");
}

// `RTLD_NOW` makes unresolved functions fail here rather than at a later call. After a throw the
// destructor does not run, so it never gets a null handle.
Library::Library(const std::string& path) : path_(path), handle_(dlopen(path.c_str(), RTLD_NOW)) {
  if (handle_ == nullptr) throw std::runtime_error("cannot load " + path + ": " + dlerror());
}

Library::~Library() { dlclose(handle_); }

const void* Library::find_table(Layout layout, Build build) const {
  const std::string symbol =
      std::string(layout == Layout::regular ? "__FunctionTable_" : "__FunctionTableTransposed_") +
      name(build);
  const void* table = dlsym(handle_, symbol.c_str());
  if (table == nullptr) throw std::runtime_error(path_ + " has no table " + symbol);
  return table;
}

ImageDescriptor describe(void* data, Size size, std::size_t row_pitch, std::size_t slice_pitch) {
  const int4 lengths = {size.width, size.height, size.depth, 1};
  // The row pitch is settled first, as the slice pitch builds on it: 1024 x 640 pixels without
  // gaps give 6144 and 3932160 bytes.
  if (row_pitch == 0) row_pitch = sizeof(StoredPixel) * size.width;
  if (slice_pitch == 0) slice_pitch = row_pitch * size.height;
  return {.max_index = lengths - 1,
          .size = __builtin_convertvector(lengths, float4),
          .row_pitch = row_pitch,
          .slice_pitch = slice_pitch,
          .data = data,
          .read_constants = slot_zero(read_constants),
          .write_constants = slot_zero(write_constants)};
}

}  // namespace zorvane::host
