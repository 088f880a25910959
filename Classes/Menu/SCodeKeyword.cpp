/*
 * Decides whether a typed text names a redeemable keyword, and cleans refused texts for reporting.
 * A cheap byte filter built from the allowed characters runs first, then an exact match over the
 * master data, then the checks on use, dates and reward. Nothing is changed here; marking a
 * keyword used is left to the reward step.
 */
#include "Menu/SCodeKeyword.h"

#include <array>

#include "Manager/GameManager.h"
#include "Util/GameUtil.h"
#include "base/Log.h"
#include "base/Utf8.h"

namespace {

constexpr char32_t kFirstHiragana = 0x3041;  // ぁ
constexpr char32_t kLastHiragana = 0x3093;   // ん
constexpr char32_t kLongVowelMark = 0x30FC;  // ー
constexpr int kCharacterReward = 0;

// Indexed by byte value, not by character: ぁ is E3 81 81 in UTF-8, so it sets entries 0xE3 and
// 0x81.
std::array<bool, 256> allowedBytes() {
  std::array<bool, 256> table{};
  for (unsigned char byte : SCodeKeyword::allowedCharacters()) table[byte] = true;
  return table;
}

// The last record whose keyword equals the text: later ids replace earlier ones.
const SCode* lastMatch(const std::string& text) {
  // The scan goes on after a hit so that the last match wins.
  const SCode* match = nullptr;
  for (const auto& entry : GameManager::getInstance()->sCodes) {
    if (entry.second.keyword == text) match = &entry.second;
  }
  return match;
}

}  // namespace

const std::string& SCodeKeyword::allowedCharacters() {
  static const std::string text = [] {
    std::string out;
    for (char32_t c = kFirstHiragana; c <= kLastHiragana; ++c) engine::Utf8::append(c, out);
    engine::Utf8::append(kLongVowelMark, out);
    return out;
  }();
  return text;
}

bool SCodeKeyword::hasOnlyAllowedBytes(const std::string& text) {
  static const std::array<bool, 256> allowed = allowedBytes();
  // The katakana ア (E3 82 A2) passes here because its bytes all occur in hiragana, while any ASCII
  // letter fails. An empty text passes too, so find() tests for it separately.
  for (unsigned char byte : text) {
    if (!allowed[byte]) return false;
  }
  return true;
}

int SCodeKeyword::find(const std::string& text) {
  if (text.empty() || !hasOnlyAllowedBytes(text)) return -1;
  const SCode* code = lastMatch(text);
  if (!code) return -1;
  GameManager* model = GameManager::getInstance();
  const auto used = model->userSCodes.find(code->id);
  // A user record alone does not block the keyword; only one with hasIncentive set does. When the
  // winning duplicate is refused here, the lower id is not tried.
  if (used != model->userSCodes.end() && used->second.hasIncentive) return -1;
  if (!GameUtil::isValidDate(code->startDate, code->endDate)) return -1;
  if (code->incentiveType == kCharacterReward && model->characters.count(code->incentiveDetail) == 0) {
    // Kept unused, so that the keyword works once the master data has the character again.
    engine::log("SCodeKeyword: keyword %d gives character %d, which the master data lacks", code->id,
                code->incentiveDetail);
    return -1;
  }
  return code->id;
}

std::string SCodeKeyword::forReport(const std::string& text) {
  std::string out;
  out.reserve(text.size());
  size_t pos = 0;
  while (pos < text.size()) {
    const size_t length = engine::Utf8::sequenceLength(text, pos);
    if (length == 0) {
      engine::Utf8::append(0xFFFD, out);
      // Skipping a single byte lets a valid character right after a broken byte survive, and
      // guarantees that the loop ends.
      ++pos;
    } else {
      out.append(text, pos, length);
      pos += length;
    }
  }
  return out;
}
