/*
 * Stretches a passphrase and salt into 32 key bytes and spells them as a blob literal, wiping the
 * bytes afterwards.
 */
#include "Database/KeyDerivation.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>

std::string KeyDerivation::rawKeyText(const std::string& passphrase, const std::string& salt) {
  unsigned char key[32];
  int ok = PKCS5_PBKDF2_HMAC(passphrase.data(), static_cast<int>(passphrase.size()),
                             reinterpret_cast<const unsigned char*>(salt.data()), static_cast<int>(salt.size()),
                             kIterations, EVP_sha256(), sizeof key, key);
  if (ok != 1) return "";
  static const char kHex[] = "0123456789abcdef";
  std::string text = "x'";
  for (unsigned char byte : key) {
    // High half first: byte 0x3f adds "3f", so 64 digits plus x'' make 67 characters.
    text += kHex[byte >> 4];
    text += kHex[byte & 0x0f];
  }
  text += "'";
  OPENSSL_cleanse(key, sizeof key);
  return text;
}
