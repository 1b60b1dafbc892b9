// Ends a test program as skipped if the processor lacks its build. This file is compiled for the
// baseline and runs ahead of the tests' own initialisers, which may use the build's instructions.
#include <cstdio>
#include <cstdlib>

#include "host/host.h"

[[gnu::constructor(200)]] static void skip_unless_supported() {
  constexpr auto build = zorvane::Build::ZORVANE_BUILD;
  if (zorvane::host::processor_runs(build)) return;
  std::fprintf(stderr, "Skipped: this processor lacks %s.\n", zorvane::host::name(build));
  std::_Exit(77);
}
