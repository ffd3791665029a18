/*
 * Seals byte arrays with libsodium's authenticated encryption into one block, laid out as nonce,
 * tag and ciphertext, and opens such blocks again. Both directions need the cached key from Key()
 * and a successful sodium_init(); otherwise they return nullopt.
 */
#include "platform/sodium_protection.h"

#include <sodium.h>

namespace orvex::platform {

namespace {
static_assert(crypto_secretbox_KEYBYTES == SodiumProtection::kKeySize);

bool SodiumReady() {
  // The static runs sodium_init() once; a repeat elsewhere in the process yields 1, which also
  // counts as ready.
  static const bool ready = sodium_init() >= 0;
  return ready;
}

auto* Bytes(QByteArray& data) { return reinterpret_cast<unsigned char*>(data.data()); }
auto* Bytes(const QByteArray& data) {
  return reinterpret_cast<const unsigned char*>(data.constData());
}
}  // namespace

SodiumProtection::SodiumProtection(KeySource keySource) : keySource_(std::move(keySource)) {}

QByteArray SodiumProtection::NewKey() {
  QByteArray key(kKeySize, '\0');
  if (SodiumReady()) crypto_secretbox_keygen(Bytes(key));
  return key;
}

const QByteArray* SodiumProtection::Key() {
  if (!key_) {
    std::optional<QByteArray> key = keySource_();
    // A missing or wrong-sized key is not cached, so the next call asks the source again.
    if (!key || key->size() != kKeySize) return nullptr;
    key_ = std::move(key);
  }
  return &*key_;
}

std::optional<QByteArray> SodiumProtection::Protect(const QByteArray& plain) {
  const QByteArray* key = Key();
  if (key == nullptr || !SodiumReady()) return std::nullopt;
  QByteArray sealed(crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES + plain.size(), '\0');
  unsigned char* nonce = Bytes(sealed);
  // A nonce must not repeat under one key; it travels in front because opening needs it.
  randombytes_buf(nonce, crypto_secretbox_NONCEBYTES);
  crypto_secretbox_easy(nonce + crypto_secretbox_NONCEBYTES, Bytes(plain),
                        static_cast<unsigned long long>(plain.size()), nonce, Bytes(*key));
  return sealed;
}

std::optional<QByteArray> SodiumProtection::Unprotect(const QByteArray& sealed) {
  constexpr qsizetype kOverhead = crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES;
  // Shorter input would make the plain size negative; exactly 40 bytes (24 + 16) is a sealed empty
  // array.
  if (sealed.size() < kOverhead) return std::nullopt;
  const QByteArray* key = Key();
  if (key == nullptr || !SodiumReady()) return std::nullopt;
  QByteArray plain(sealed.size() - kOverhead, '\0');
  const unsigned char* nonce = Bytes(sealed);
  // The length passed includes the tag: 45 sealed bytes give 21 here and 5 of plain text. Nonzero
  // means altered data or another key.
  if (crypto_secretbox_open_easy(
          Bytes(plain), nonce + crypto_secretbox_NONCEBYTES,
          static_cast<unsigned long long>(sealed.size() - crypto_secretbox_NONCEBYTES), nonce,
          Bytes(*key)) != 0)
    return std::nullopt;
  return plain;
}

}  // namespace orvex::platform
