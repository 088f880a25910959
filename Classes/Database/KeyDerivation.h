#pragma once
#include <string>

// The codec's raw page key from a passphrase and salt: PBKDF2-HMAC-SHA256, slow on purpose.
// The game never runs it: the build runs it once (tools/dbkey) and the game holds the result.
class KeyDerivation {
 public:
  static constexpr int kIterations = 64000;
  static constexpr size_t kRawKeyLength = 67;  // x'<64 hex digits>'

  // Exactly kRawKeyLength characters, or "" when the derivation fails.
  static std::string rawKeyText(const std::string& passphrase, const std::string& salt);
};
