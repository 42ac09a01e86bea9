#include "platform/text/file_lock_name.h"

namespace platform {

namespace {

constexpr std::uint64_t kOffsetBasis = 0xcbf29ce484222325;
constexpr std::uint64_t kPrime = 0x100000001b3;

constexpr std::uint64_t Mix(std::uint64_t hash, unsigned char byte) {
  return (hash ^ byte) * kPrime;
}

}  // namespace

std::uint64_t Fnv1a64(std::string_view bytes) {
  std::uint64_t hash = kOffsetBasis;
  for (const char byte : bytes) hash = Mix(hash, static_cast<unsigned char>(byte));
  return hash;
}

std::uint64_t Fnv1a64(std::u16string_view units) {
  std::uint64_t hash = kOffsetBasis;
  for (const char16_t unit : units) {
    hash = Mix(hash, static_cast<unsigned char>(unit & 0xFF));
    hash = Mix(hash, static_cast<unsigned char>(unit >> 8));
  }
  return hash;
}

std::u16string FileLockName(std::u16string_view normalisedPath) {
  constexpr char16_t kDigits[] = u"0123456789abcdef";
  std::u16string name = u"Local\\Wexmor.Settings.";
  const std::uint64_t hash = Fnv1a64(normalisedPath);
  for (int shift = 60; shift >= 0; shift -= 4) name += kDigits[(hash >> shift) & 0xF];
  return name;
}

}  // namespace platform
