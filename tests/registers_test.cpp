// The wide entries, called from assembly. A library and a test that share a wrong signature would
// still agree with each other, but not with a host that generates its own calls.
#include <cstring>

#include "support/under_test.h"

namespace zorvane::test {
namespace {

constexpr bool avx = build >= Build::AVX10;

/// What a call is given and, in `rax` and `vectors`, what it leaves.
struct Machine {
  Entry entry;
  const void *rdi, *rsi, *rax;
  float vectors[5][8];  // ymm0-4, or in the SSE builds xmm0-4 in the first four floats
  float stack[4][8];    // above the return address
};

#ifdef __AVX__
#define MOVE "vmovups "
#define VECTOR "%ymm"
#else
#define MOVE "movups "
#define VECTOR "%xmm"
#endif

/// The stack is aligned to 16 bytes and, on purpose, not to 32.
[[gnu::naked]] void call(Machine*) {
  __asm__(
      "push %rbp; mov %rsp, %rbp; push %rbx; mov %rdi, %rbx\n"
      "and $-32, %rsp; sub $144, %rsp\n"
      "lea 192(%rbx), %rsi; mov %rsp, %rdi; mov $128, %ecx; rep movsb\n"
      ".irp n, 0, 1, 2, 3, 4\n" MOVE "32 + 32 * \\n(%rbx), " VECTOR
      "\\n\n.endr\n"
      "mov 8(%rbx), %rdi; mov 16(%rbx), %rsi; call *(%rbx); mov %rax, 24(%rbx)\n"
      ".irp n, 0, 1, 2, 3\n" MOVE VECTOR
      "\\n, 32 + 32 * \\n(%rbx)\n.endr\n"
      "mov -8(%rbp), %rbx; leave; ret");
}

/// An 8 x 2 image whose second row, read pixel after pixel, gives `value(0)` to `value(31)`.
struct Registers : testing::Test {
  Registers() {
    const auto code = [](int i) -> std::uint16_t { return 0x6400 + i; };  // 1024 + i
    for (int x = 0; x < 8; ++x) image.at(x, 1) = {code(4 * x), code(4 * x + 1), code(4 * x + 2)};
  }

  static float value(int i) { return i % 4 == 3 ? 1.0F : static_cast<float>(1024 + i); }

  template <class Signature>
  static Entry raw(Slot<Layout::regular, Signature> slot) {
    return table<Layout::regular>().slots[slot.number];
  }

  FencedImage image{{8, 2}, Fence::after};
};

TEST_F(Registers, FourWideReadsReturnInVectorRegisters) {
  for (const Entry read :
       {raw(RegularSlots::read4_2d_ff[{}]), raw(RegularSlots::read4_3d_ff[{}])}) {
    Machine machine = {read, &image.descriptor, {}, {}, {{0, 1, 2, 3}, {1, 1, 1, 1}}, {}};
    call(&machine);
    constexpr int width = avx ? 8 : 4;
    for (int i = 0; i < 16; ++i) EXPECT_EQ(machine.vectors[i / width][i % width], value(i)) << i;
  }
}

TEST_F(Registers, EightWideReadFillsItsArea) {
  alignas(32) float memory[36];
  float* const area = memory + 4;
  Machine machine = {raw(RegularSlots::read8_2d_ff[{}]), area, &image.descriptor, {}, {}, {}};
  const float coords[2][8] = {{0, 1, 2, 3, 4, 5, 6, 7}, {1, 1, 1, 1, 1, 1, 1, 1}};
  std::memcpy(avx ? machine.vectors : machine.stack, coords, sizeof coords);
  call(&machine);
  EXPECT_EQ(machine.rax, area);
  for (int i = 0; i < 32; ++i) EXPECT_EQ(area[i], value(i)) << i;
}

TEST_F(Registers, EightWideWriteTakesFourVectors) {
  Machine machine = {raw(RegularSlots::write8_2d_fi), &image.descriptor, {}, {}, {}, {}};
  // Vector k holds pixel k and pixel k + 4. The coordinate, (0, 0), is in the next free register.
  for (int i = 0; i < 32; ++i) {
    (avx ? machine.vectors : machine.stack)[i / 4 % 4][i / 16 * 4 + i % 4] = value(i);
  }
  call(&machine);
  EXPECT_EQ(std::memcmp(&image.at(0, 0), &image.at(0, 1), 8 * sizeof(StoredPixel)), 0);
}

}  // namespace
}  // namespace zorvane::test
