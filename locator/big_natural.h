#pragma once

#include <array>
#include <cstdint>

namespace locator {

// A natural number of up to 1280 bits, in 32-bit limbs (least significant
// first), with just the steps exact decimal scaling needs. That is enough for
// every double times the power of ten that brings it to 19 digits (at most
// about 850 bits). Callers stay within that size; a step that would carry
// beyond the last limb drops the excess rather than writing out of bounds.
class BigNatural {
 public:
  explicit BigNatural(std::uint64_t value);

  void MultiplySmall(std::uint32_t factor);
  // Divides in place and returns the remainder; divisor must not be zero.
  std::uint32_t DivideSmall(std::uint32_t divisor);
  void ShiftLeft(int bits);
  // Shifts right and says whether any 1 bit was shifted out.
  bool ShiftRight(int bits);

  bool FitsIn64Bits() const;
  std::uint64_t Low64() const;

 private:
  static constexpr int kLimbs = 40;
  std::array<std::uint32_t, kLimbs> limbs_{};
  int used_ = 0;  // limbs above this one are zero

  void Trim();
};

}  // namespace locator
