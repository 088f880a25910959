#pragma once
#include <string>

// The raw page key handed to the codec. Deriving it from the 8-character key setting is
// slow on purpose (PBKDF2-HMAC-SHA256), so it is done once per process; every open then
// passes the finished 256-bit key and the codec skips its own derivation.
class DatabaseKey {
 public:
  static constexpr int kIterations = 64000;
  static constexpr size_t kRawKeyLength = 67;  // x'<64 hex digits>'

  // The key of this build, derived on first use. Empty only when the derivation failed.
  static const std::string& rawKeyText();

  // The codec's raw-key text for a passphrase and salt: exactly kRawKeyLength characters,
  // or "" when the derivation fails.
  static std::string deriveRawKeyText(const std::string& passphrase, const std::string& salt);
};
