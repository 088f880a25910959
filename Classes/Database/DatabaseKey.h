#pragma once
#include <string>

#include "Database/KeyDerivation.h"

// The raw page key handed to the codec: this build's key setting derived at build time, so a
// start spends nothing on it and every open passes the finished 256-bit key (the codec then
// skips its own derivation).
class DatabaseKey {
 public:
  static constexpr size_t kRawKeyLength = KeyDerivation::kRawKeyLength;

  static const std::string& rawKeyText();
};
