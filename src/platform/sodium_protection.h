#pragma once

#include <functional>

#include "platform/data_protection.h"

namespace orvex::platform {

// crypto_secretbox with a 32-byte key that belongs to the user. The key is asked for on first
// use, so a program that never touches a secret never creates a key.
class SodiumProtection final : public DataProtection {
 public:
  using KeySource = std::function<std::optional<QByteArray>()>;
  explicit SodiumProtection(KeySource keySource);

  std::optional<QByteArray> Protect(const QByteArray& plain) override;
  std::optional<QByteArray> Unprotect(const QByteArray& sealed) override;

  static QByteArray NewKey();
  static constexpr int kKeySize = 32;

 private:
  const QByteArray* Key();

  KeySource keySource_;
  std::optional<QByteArray> key_;
};

}  // namespace orvex::platform
