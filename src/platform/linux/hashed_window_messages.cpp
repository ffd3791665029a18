/*
 * Derives a message id from the name alone with a 32-bit FNV-1a hash, keeping no table or other
 * state.
 */
#include "platform/linux/hashed_window_messages.h"

namespace orvex::platform {

namespace {
constexpr std::uint32_t kFirstRegisteredId = 0xC000;
constexpr std::uint32_t kRegisteredIdCount = 0x4000;
constexpr std::uint32_t kFnvOffset = 2166136261u;
constexpr std::uint32_t kFnvPrime = 16777619u;
}  // namespace

// An empty name yields 0, which no other name can get, since the results run from 0xC000 to 0xC000
// + 0x3FFF = 0xFFFF.
std::uint32_t HashedWindowMessages::Register(const QString& name) {
  if (name.isEmpty()) return 0;
  // Windows compares message names without case.
  std::uint32_t hash = kFnvOffset;
  for (const char byte : name.toUpper().toUtf8()) {
    hash = (hash ^ static_cast<unsigned char>(byte)) * kFnvPrime;
  }
  // Changing the constants or the upper-casing changes the ids, and processes built differently
  // would no longer agree on them.
  return kFirstRegisteredId + hash % kRegisteredIdCount;
}

}  // namespace orvex::platform
