#pragma once
#include <string>

// The keyword rules: which typed texts name a keyword that may still be redeemed.
class SCodeKeyword {
 public:
  // The hiragana from ぁ to ん and the long vowel mark ー, as one UTF-8 text.
  static const std::string& allowedCharacters();
  // Every byte of `text` occurs among the bytes of the allowed characters. The check is on
  // bytes: it lets through all of U+3000..U+3FFF, which the keyword match then refuses.
  static bool hasOnlyAllowedBytes(const std::string& text);
  // The id of the keyword `text` names exactly, or -1: empty, other bytes, no such keyword,
  // already used, outside its dates (both ends included), or a character reward the master
  // data no longer has. With two records of one keyword the higher id is the one that counts.
  static int find(const std::string& text);
  // `text` with every malformed UTF-8 byte as U+FFFD, so that any attempt can be reported.
  static std::string forReport(const std::string& text);
};
