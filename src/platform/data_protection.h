#pragma once

#include <QByteArray>
#include <optional>

namespace orvex::platform {

// Encryption bound to the current user, for secrets the program must store.
class DataProtection {
 public:
  virtual ~DataProtection() = default;
  // Nonce followed by the cipher text; nothing when no user key can be had.
  virtual std::optional<QByteArray> Protect(const QByteArray& plain) = 0;
  // Nothing when the data was not protected by this user's key or has been tampered with.
  virtual std::optional<QByteArray> Unprotect(const QByteArray& sealed) = 0;
};

}  // namespace orvex::platform
