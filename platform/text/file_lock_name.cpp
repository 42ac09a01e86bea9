#include "platform/text/file_lock_name.h"

namespace platform {

std::uint64_t Fnv1a64(std::string_view bytes, std::uint64_t hash) {
  constexpr std::uint64_t kPrime = 0x100000001b3;
  for (const char byte : bytes) hash = (hash ^ static_cast<unsigned char>(byte)) * kPrime;
  return hash;
}

bool NamesOneFolder(const FolderIdentity& folder) {
  constexpr std::uint64_t kAllOnes = ~std::uint64_t{0};
  const bool zero = folder.fileIdLow == 0 && folder.fileIdHigh == 0;
  // All ones in the 64-bit index or in the whole 128-bit ID.
  const bool allOnes =
      folder.fileIdLow == kAllOnes && (folder.fileIdHigh == 0 || folder.fileIdHigh == kAllOnes);
  return !zero && !allOnes;
}

std::uint64_t FolderHash(const FolderIdentity& folder) {
  // Each number as its bytes, low byte first: 4 of the serial, 16 of the ID.
  char bytes[20];
  for (int i = 0; i < 4; ++i) bytes[i] = static_cast<char>(folder.volumeSerial >> (8 * i));
  for (int i = 0; i < 8; ++i) {
    bytes[4 + i] = static_cast<char>(folder.fileIdLow >> (8 * i));
    bytes[12 + i] = static_cast<char>(folder.fileIdHigh >> (8 * i));
  }
  return Fnv1a64(std::string_view(bytes, sizeof bytes));
}

}  // namespace platform
