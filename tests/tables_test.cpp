// Every slot holds the function of the right name, as the symbol table tells it. The order of the
// slots is spelled out again here: hosts in the field rely on it, not on our header.
#include <csignal>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "support/under_test.h"

namespace zorvane::test {
namespace {

// Checks the function tables slot by slot against names built from a family list and a model of
// which samplers are refused. The symbol file is shifted to this process's addresses, so that each
// slot's pointer can be turned back into a name and compared. The build name ends every expected
// entry and also picks the table symbol that anchors the shift.
const std::string build_name = host::name(build);

struct Symbols {
  // A multimap keeps two names at one address apart, so that expect_table can reject shared
  // addresses.
  std::multimap<std::uintptr_t, std::string> name_at;  // by address in this process
  std::map<std::string, std::uintptr_t> offset_of;
};

Symbols read_symbols() {
  Symbols symbols;
  std::vector<std::pair<std::uintptr_t, std::string>> lines;
  std::ifstream file(ZORVANE_SYMBOLS);
  std::uintptr_t offset = 0;
  // Each line must be a hex offset, a type and a name; the first that doesn't parse ends the loop.
  // With no table symbol read, at() below throws.
  for (std::string type, name; file >> std::hex >> offset >> type >> name;) {
    lines.emplace_back(offset, name);
    symbols.offset_of[name] = offset;
  }
  // The regular table anchors both layouts: at 0x70005000 with file offset 0x5000, the base is
  // 0x70000000.
  const std::uintptr_t base = reinterpret_cast<std::uintptr_t>(&table<Layout::regular>()) -
                              symbols.offset_of.at("__FunctionTable_" + build_name);
  for (const auto& [at, name] : lines) symbols.name_at.emplace(base + at, name);
  return symbols;
}

/// The reason why a block of `family` refuses a sampler, or nothing.
std::string refusal(const std::string& family, int index) {
  const auto among = [&](std::initializer_list<int> indices) {
    return std::find(indices.begin(), indices.end(), index) != indices.end();
  };
  // The checks run from the highest range down, and the first match names the reason: 53 is an
  // unknown filter mode, although 53 % 8 is 5.
  if (index >= 192) return "unknown_mip_mode";
  if (index >= 128) return "anisotropic_mip_filtering_is_not_a_feature_of_OpenCL_1_0";
  if (index >= 64) return "linear_mip_filtering_is_not_a_feature_of_OpenCL_1_0";
  if (index >= 48) return "unknown_filter_mode";
  if (index >= 32) return "anisotropic_filtering_is_not_a_feature_of_OpenCL_1_0";
  if (index % 8 >= 5) return "unknown_address_mode";
  // Of the indices below 32, only 0, 1 and 2 get through this branch.
  if (family.ends_with('i')) {
    if (among({3, 11, 19, 27})) return "integer_coords_may_not_use_clamp_repeat";
    if (among({4, 12, 20, 28})) return "integer_coords_may_not_use_clamp_mirrored_repeat";
    if (among({8, 9, 10, 24, 25, 26})) return "integer_coords_may_not_use_normalized_coords";
    if (among({16, 17, 18})) return "integer_coords_must_use_nearest_filter_mode";
  }
  // Index 20 is both linear and unnormalized mirrored repeat. These two families report the
  // address mode, the others with integer pixels the filter.
  const bool odd_one = index == 20 && (family == "read_3d_if" || family == "read_2d_arr_if");
  if (!family.ends_with("ff") && index >= 16 && !odd_one) {
    return "read_imagei_and_read_imageu_must_use_nearest_filter_mode";
  }
  if (among({3, 19})) return "clamp_repeat_must_use_normalized_coords";
  if (among({4, 20})) return "clamp_mirrored_repeat_must_use_normalized_coords";
  return "";
}

std::string block_entry(std::string family, int index, const std::string& suffix) {
  if (const std::string reason = refusal(family, index); !reason.empty()) {
    return "__illegal_sampler_mode__" + reason;
  }
  // One-dimensional reads share the two-dimensional entries except at 17 and 25, the linear reads
  // with _clamp.
  if (family.starts_with("read_1d") && index != 17 && index != 25) family[5] = '2';
  std::string name = "__" + family;
  // Index 25 is 16 + 8 + 1, which gives _normalized_linear_clamp. Families ending in i have only
  // the mode in their names.
  if (family.ends_with('f')) {
    name += (index & 8) != 0 ? "_normalized" : "_unnormalized";
    name += (index & 16) != 0 ? "_linear" : "_nearest";
  }
  // Five names are enough, since refusal has already turned away remainders of 5 and more.
  const char* const modes[] = {"_clamp_none", "_clamp", "_clamp_edge", "_clamp_repeat",
                               "_clamp_mirrored_repeat"};
  return name + modes[index % 8] + suffix;
}

/// `contents` lists the table in order: a read is a block of 256 slots, anything else one slot.
template <Layout L>
void expect_table(std::initializer_list<std::string> contents) {
  const std::string suffix =
      (L == Layout::regular ? "_zorvane_" : "_transposed_zorvane_") + build_name;
  std::vector<std::string> expected;
  for (const std::string& family : contents) {
    if (family.starts_with("read")) {
      for (int i = 0; i < 256; ++i) expected.push_back(block_entry(family, i, suffix));
    } else {
      expected.push_back("__" + family + (family == "convert_pixel" ? "" : "_clamp_none") + suffix);
    }
  }
  // Must come before the loop, which indexes the table by the expected size.
  ASSERT_EQ(expected.size(), std::size(table<L>().slots));

  const Symbols symbols = read_symbols();
  for (std::size_t slot = 0; slot < expected.size(); ++slot) {
    const auto address = reinterpret_cast<std::uintptr_t>(table<L>().slots[slot]);
    // Zero means an unnamed address, two or more a shared one. The check also makes the find below
    // safe to dereference.
    ASSERT_EQ(symbols.name_at.count(address), 1U) << "slot " << slot << " has no name of its own";
    const std::string& name = symbols.name_at.find(address)->second;
    ASSERT_EQ(name, expected[slot]) << "slot " << slot;
  }
}

TEST(Tables, RegularSlotsHoldTheirEntries) {
  // Four read blocks and three single slots make 4 * 256 + 3 = 1027 slots.
  expect_table<Layout::regular>({"read4_2d_ff", "read4_3d_ff", "write4_2d_fi", "read_array_2d_ff",
                                 "write_array_2d_fi", "read8_2d_ff", "write8_2d_fi"});
}

TEST(Tables, TransposedSlotsHoldTheirEntries) {
  // Here 24 read blocks and 11 single slots make 6155.
  expect_table<Layout::transposed>(
      {"read_1d_ff",     "read_2d_fi",       "read_2d_ff",        "read4_2d_ff",
       "read_3d_fi",     "read_3d_ff",       "read4_3d_ff",       "read_1d_arr_ff",
       "read_2d_arr_fi", "read_2d_arr_ff",   "write_2d_fi",       "write4_2d_fi",
       "write_3d_fi",    "read_array_2d_ff", "write_array_2d_fi", "read_2d_ii",
       "read_2d_if",     "read_3d_ii",       "read_3d_if",        "read_2d_arr_ii",
       "read_2d_arr_if", "write_2d_ii",      "write_3d_ii",       "read_2d_ui",
       "read_2d_uf",     "read_3d_ui",       "read_3d_uf",        "read_2d_arr_ui",
       "read_2d_arr_uf", "write_2d_ui",      "write_3d_ui",       "convert_pixel",
       "read8_2d_ff",    "write8_2d_fi",     "write8_array_2d_fi"});
}

TEST(Tables, AnInvalidSamplerStopsTheProcess) {
  const Entry stub =
      table<Layout::regular>().slots[RegularSlots::read4_2d_ff[{clamp_repeat}].number];
  // The handler turns the signal into an ordinary exit status, which ExitedWithCode needs; a child
  // killed by the signal would not match. A stub that returned would fail the test too.
  EXPECT_EXIT(
      {
        std::signal(SIGILL, [](int signal) { std::_Exit(signal); });  // spares the core dump
        stub();
      },
      testing::ExitedWithCode(SIGILL), "");
}

}  // namespace
}  // namespace zorvane::test
