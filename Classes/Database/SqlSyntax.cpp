/*
 * Tests text against a small fixed grammar before it may be spliced into SQL as a name or a column
 * declaration, places where SQLite accepts no bound parameter. A declaration is cut into words,
 * its leading type words are skipped, and what remains must parse as constraints; one unknown word
 * refuses the whole text. Text is judged, not repaired, so a caller gets a yes or no and quote()
 * can add its quotes without escaping.
 */
#include "Database/SqlSyntax.h"

#include <algorithm>
#include <cctype>
#include <set>
#include <vector>

namespace {
constexpr size_t kMaxIdentifier = 64;
constexpr size_t kMaxDeclaration = 200;

std::string upper(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::toupper(c); });
  return text;
}

// Case is folded first, so "Integer" passes; "VARCHAR(20)" does not, since the word has to match
// an entry whole.
bool isTypeWord(const std::string& word) {
  static const std::set<std::string> kWords = {"INTEGER",  "INT",      "TINYINT", "SMALLINT", "MEDIUMINT", "BIGINT",
                                               "UNSIGNED", "BIG",      "TEXT",    "CLOB",     "CHARACTER", "VARCHAR",
                                               "NCHAR",    "NVARCHAR", "REAL",    "DOUBLE",   "PRECISION", "FLOAT",
                                               "NUMERIC",  "DECIMAL",  "BOOLEAN", "DATE",     "DATETIME",  "BLOB"};
  return kWords.count(upper(word)) > 0;
}

// "-1.5", "5." and ".5" pass; "", "+", "." and "1e3" fail, as at least one digit is needed and an
// exponent is not known here.
bool isNumber(const std::string& text) {
  size_t i = (!text.empty() && (text[0] == '+' || text[0] == '-')) ? 1 : 0;
  size_t digits = 0, dots = 0;
  for (; i < text.size(); ++i) {
    if (std::isdigit(static_cast<unsigned char>(text[i]))) {
      ++digits;
    } else if (text[i] == '.' && dots == 0) {
      ++dots;
    } else {
      return false;
    }
  }
  return digits > 0;
}

// A quoted literal without a quote inside and without control characters.
bool isQuotedText(const std::string& text) {
  if (text.size() < 2 || text.front() != '\'' || text.back() != '\'') return false;
  return std::none_of(text.begin() + 1, text.end() - 1,
                      [](unsigned char c) { return c == '\'' || c < 0x20 || c == 0x7f; });
}

// Words split at blanks; a quoted literal is one word even with blanks inside. False on
// anything but plain blanks between words.
bool tokenize(const std::string& text, std::vector<std::string>* words) {
  size_t i = 0;
  while (i < text.size()) {
    if (text[i] == ' ') {
      ++i;
      continue;
    }
    size_t end;
    if (text[i] == '\'') {
      end = text.find('\'', i + 1);
      if (end == std::string::npos) return false;
      ++end;
      // The closing quote must end the word. This also refuses the doubled quote of 'it''s', where
      // the second quote directly follows the first.
      if (end < text.size() && text[end] != ' ') return false;
    } else {
      // A tab or a stray quote stays inside such a word, which then matches no type or constraint.
      end = text.find(' ', i);
      if (end == std::string::npos) end = text.size();
    }
    words->push_back(text.substr(i, end - i));
    i = end;
  }
  return true;
}

// Reads the constraints from words[i]; each kind at most once.
bool parseConstraints(const std::vector<std::string>& words, size_t i) {
  std::set<std::string> seen;
  while (i < words.size()) {
    std::string word = upper(words[i]);
    std::string next = i + 1 < words.size() ? upper(words[i + 1]) : "";
    // Remembered by first word, so a second NOT NULL fails at its NOT.
    if (!seen.insert(word).second) return false;
    if ((word == "PRIMARY" && next == "KEY") || (word == "NOT" && next == "NULL")) {
      i += 2;
    } else if (word == "DEFAULT" && i + 1 < words.size() && (isNumber(words[i + 1]) || isQuotedText(words[i + 1]))) {
      i += 2;
    } else {
      return false;
    }
  }
  return true;
}
}  // namespace

bool SqlSyntax::isPlainIdentifier(const std::string& name) {
  if (name.empty() || name.size() > kMaxIdentifier) return false;
  if (!std::isalpha(static_cast<unsigned char>(name[0])) && name[0] != '_') return false;
  return std::all_of(name.begin(), name.end(), [](unsigned char c) { return std::isalnum(c) || c == '_'; });
}

bool SqlSyntax::isTableName(const std::string& name) {
  // Seven characters is the length of "SQLITE_"; a shorter name is compared whole. Folding matters
  // because SQLite reserves the prefix in any case.
  return isPlainIdentifier(name) && upper(name.substr(0, 7)) != "SQLITE_";
}

bool SqlSyntax::isColumnDeclaration(const std::string& declaration) {
  if (declaration.size() > kMaxDeclaration) return false;
  std::vector<std::string> words;
  if (!tokenize(declaration, &words)) return false;
  size_t i = 0;
  while (i < words.size() && isTypeWord(words[i])) ++i;
  // "INTEGER NOT NULL DEFAULT 0" stops the loop at i = 1 and leaves two pairs to parse; "NOT NULL"
  // alone stops at 0 and is refused.
  return i > 0 && parseConstraints(words, i);
}

bool SqlSyntax::declaresPrimaryKey(const std::string& declaration) {
  std::vector<std::string> words;
  // The verdict is not looked at, so call this on a declaration that isColumnDeclaration() has
  // passed. A literal 'PRIMARY KEY' is one word and does not count.
  tokenize(declaration, &words);
  for (size_t i = 0; i + 1 < words.size(); ++i) {
    if (upper(words[i]) == "PRIMARY" && upper(words[i + 1]) == "KEY") return true;
  }
  return false;
}

std::string SqlSyntax::quote(const std::string& name) { return "\"" + name + "\""; }
