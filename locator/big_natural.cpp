/*
 * Does schoolbook arithmetic in place, passing carries and remainders between 32-bit limbs through
 * 64-bit intermediates. Every change ends in Trim, so the top used limb is nonzero and zero has no
 * used limbs. FitsIn64Bits relies on that exact count, and Low64 on the limbs above it being zero.
 */
#include "locator/big_natural.h"

namespace locator {

BigNatural::BigNatural(std::uint64_t value) {
  limbs_[0] = static_cast<std::uint32_t>(value);
  limbs_[1] = static_cast<std::uint32_t>(value >> 32);
  used_ = 2;
  Trim();
}

void BigNatural::Trim() {
  while (used_ > 0 && limbs_[static_cast<std::size_t>(used_ - 1)] == 0) --used_;
}

void BigNatural::MultiplySmall(std::uint32_t factor) {
  std::uint64_t carry = 0;
  for (int i = 0; i < used_; ++i) {
    auto& limb = limbs_[static_cast<std::size_t>(i)];
    // Cannot overflow: (2^32 - 1)^2 + (2^32 - 1) is still below 2^64.
    const std::uint64_t product = std::uint64_t{limb} * factor + carry;
    limb = static_cast<std::uint32_t>(product);
    carry = product >> 32;
  }
  if (carry != 0 && used_ < kLimbs)
    limbs_[static_cast<std::size_t>(used_++)] = static_cast<std::uint32_t>(carry);
  Trim();
}

std::uint32_t BigNatural::DivideSmall(std::uint32_t divisor) {
  std::uint64_t remainder = 0;
  for (int i = used_ - 1; i >= 0; --i) {
    auto& limb = limbs_[static_cast<std::size_t>(i)];
    // The remainder is below the divisor, so each quotient fits one limb: 2^32 / 10 passes 1 down,
    // then gives 429496729, remainder 6.
    const std::uint64_t current = (remainder << 32) | limb;
    limb = static_cast<std::uint32_t>(current / divisor);
    remainder = current % divisor;
  }
  Trim();
  return static_cast<std::uint32_t>(remainder);
}

void BigNatural::ShiftLeft(int bits) {
  if (used_ == 0 || bits <= 0) return;
  const int whole = bits / 32;
  const int part = bits % 32;
  const int newUsed = used_ + whole + 1 < kLimbs ? used_ + whole + 1 : kLimbs;
  // Runs from the top down, as each limb is built from old values at or below it.
  for (int i = newUsed - 1; i >= 0; --i) {
    const int source = i - whole;
    const std::uint32_t high =
        source >= 0 && source < used_ ? limbs_[static_cast<std::size_t>(source)] : 0;
    const std::uint32_t low = part != 0 && source - 1 >= 0 && source - 1 < used_
                                  ? limbs_[static_cast<std::size_t>(source) - 1]
                                  : 0;
    // A zero part is handled apart because shifting 32 bits by 32 is undefined.
    limbs_[static_cast<std::size_t>(i)] =
        part == 0 ? high : static_cast<std::uint32_t>((high << part) | (low >> (32 - part)));
  }
  used_ = newUsed;
  Trim();
}

bool BigNatural::ShiftRight(int bits) {
  if (used_ == 0 || bits <= 0) return false;
  const int whole = bits / 32;
  const int part = bits % 32;
  bool lost = false;
  // Shifting limbs {1, 6} right by 33 drops the 1 and the low 0 bit of 6, so it leaves 3 and
  // returns true.
  for (int i = 0; i < whole && i < used_; ++i)
    lost = lost || limbs_[static_cast<std::size_t>(i)] != 0;
  if (part != 0 && whole < used_) {
    lost =
        lost || (limbs_[static_cast<std::size_t>(whole)] & ((std::uint32_t{1} << part) - 1)) != 0;
  }
  // Runs upwards, since the sources lie at or above the limb written.
  for (int i = 0; i < used_; ++i) {
    const int source = i + whole;
    const std::uint32_t low = source < used_ ? limbs_[static_cast<std::size_t>(source)] : 0;
    const std::uint32_t high =
        part != 0 && source + 1 < used_ ? limbs_[static_cast<std::size_t>(source) + 1] : 0;
    limbs_[static_cast<std::size_t>(i)] =
        part == 0 ? low : static_cast<std::uint32_t>((low >> part) | (high << (32 - part)));
  }
  Trim();
  return lost;
}

bool BigNatural::FitsIn64Bits() const { return used_ <= 2; }

std::uint64_t BigNatural::Low64() const { return (std::uint64_t{limbs_[1]} << 32) | limbs_[0]; }

}  // namespace locator
