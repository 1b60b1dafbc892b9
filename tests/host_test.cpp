/*
 * Checks that a library or table that cannot be found is named in the error, and that the best
 * build is not below `build`.
 */
#include <cstdlib>
#include <stdexcept>

#include "support/under_test.h"

namespace zorvane::test {
namespace {

// An action that does not throw gives "no error", which no expected message matches; exceptions of
// other types pass through.
template <class Action>
std::string error_of(Action action) {
  try {
    action();
  } catch (const std::runtime_error& error) {
    return error.what();
  }
  return "no error";
}

TEST(Host, NamesWhatIsMissing) {
  EXPECT_TRUE(error_of([] {
                const host::Library missing("./no-such-library.so");
              }).starts_with("cannot load ./no-such-library.so: "));
  EXPECT_EQ(error_of([] { host::Library("libm.so.6").table<Layout::transposed>(Build::SSE41); }),
            "libm.so.6 has no table __FunctionTableTransposed_SSE41");
}

TEST(Host, PicksTheBestBuild) {
  EXPECT_GE(host::best_build(), build);
  // Set where an emulator fixes the processor.
  if (const char* expected = std::getenv("ZORVANE_EXPECTED_BEST_BUILD")) {
    EXPECT_STREQ(host::name(host::best_build()), expected);
  }
}

}  // namespace
}  // namespace zorvane::test
