#include "ContentRules.h"

#include <algorithm>
#include <cstdlib>
#include <set>

#include "RequiredNames.h"

namespace masterdata {
namespace {

// Running past the end counts as a failure, so callers may ask for positions the text does not
// have.
bool isDigits(const std::string& text, size_t from, size_t count) {
  for (size_t i = from; i < from + count; ++i) {
    if (i >= text.size() || text[i] < '0' || text[i] > '9') return false;
  }
  return true;
}

// Expects digits already confirmed by isDigits: atoi turns other text into 0 and would accept a
// sign or leading spaces.
int numberAt(const std::string& text, size_t from, size_t count) { return std::atoi(text.substr(from, count).c_str()); }

// 2024 and 2000 are leap years, 1900 is not.
bool isLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

// Reports against one table's source file.
class TableReport {
 public:
  // Keeps references only, so the table and the diagnostics must outlive the report.
  TableReport(const MasterTable& table, Diagnostics& diagnostics) : table_(table), diagnostics_(diagnostics) {}
  void error(const MasterRow& row, const std::string& message) { diagnostics_.error(table_.path, row.line, message); }
  void warning(const MasterRow& row, const std::string& message) {
    diagnostics_.warning(table_.path, row.line, message);
  }
  void fileError(const std::string& message) { diagnostics_.error(table_.path, 0, message); }
  const MasterTable& table() const { return table_; }

  void requireDate(const MasterRow& row, const std::string& column) {
    if (!ContentRules::isDate(table_.text(row, column))) {
      error(row, column + " \"" + table_.text(row, column) + "\" is not a date of the form 2026-04-01 00:00:00");
    }
  }
  void requireDateOrder(const MasterRow& row) {
    // Comparing as text works because the date form has fixed width and runs from year down to
    // second. Equal dates pass. A malformed date is reported by requireDate; here it is still
    // compared, simply as text.
    if (table_.text(row, "startDate") > table_.text(row, "endDate")) error(row, "endDate is before startDate");
  }
  void requireVersions(const MasterRow& row, const std::string& appVersion) {
    for (const char* column : {"iOSVersion", "androidVersion"}) {
      if (!ContentRules::isVersion(table_.text(row, column))) {
        error(row, std::string(column) + " \"" + table_.text(row, column) + "\" is not a version such as 1.0.0");
      }
    }
    // Both columns are checked for form, but only the Android one is compared with the build. The
    // isVersion test comes first so that a malformed value gets its format error without a second
    // message. A version above the build is a warning, because content may be prepared ahead of
    // the app.
    std::string android = table_.text(row, "androidVersion");
    if (ContentRules::isVersion(android) && !ContentRules::isOfferedIn(android, appVersion)) {
      warning(row, "androidVersion " + android + " is above this build's " + appVersion + "; it is not offered yet");
    }
  }
  void requireAtLeast(const MasterRow& row, const std::string& column, long long minimum) {
    if (table_.integer(row, column) < minimum) error(row, column + " must be at least " + std::to_string(minimum));
  }
  void requireText(const MasterRow& row, const std::string& column) {
    if (table_.text(row, column).empty()) error(row, column + " is empty");
  }
  void requireCharacter(const MasterRow& row, const std::string& column, const MasterTable& characters) {
    long long id = table_.integer(row, column);
    // The key is looked up in the character table passed in, so a reference to a removed character
    // is found here.
    if (!characters.findByKey(id)) error(row, column + " " + std::to_string(id) + " is not in " + characters.path);
  }

 private:
  const MasterTable& table_;
  Diagnostics& diagnostics_;
};

void checkNamedRows(const MasterTable& table, const std::vector<std::string>& required, const char* what,
                    Diagnostics& diagnostics) {
  // Only absence is reported: repeated names collapse in the set, and rows with names outside the
  // required list are accepted.
  std::set<std::string> present;
  for (const MasterRow& row : table.rows) present.insert(table.text(row, "name"));
  for (const std::string& name : required) {
    if (!present.count(name))
      diagnostics.error(table.path, 0,
                        std::string("the game reads the ") + what + " \"" + name + "\"; add a row for it");
  }
}

bool isWebAddress(const std::string& text) {
  // compare clamps the length to the text, so strings shorter than the prefix simply fail to
  // match. The match is case-sensitive and looks at the prefix alone.
  return text.compare(0, 8, "https://") == 0 || text.compare(0, 7, "http://") == 0;
}

void checkAddresses(const MasterTable& words, Diagnostics& diagnostics) {
  TableReport report(words, diagnostics);
  for (const MasterRow& row : words.rows) {
    const std::string name = words.text(row, "name");
    const std::string value = words.text(row, "value");
    const auto& addresses = RequiredNames::addressWords();
    // Most words are display text; only names listed as addresses go on to the test below.
    if (std::find(addresses.begin(), addresses.end(), name) == addresses.end()) continue;
    // banner_url alone may be left empty; another address word with an empty value is an error.
    if (!isWebAddress(value) && !(name == "banner_url" && value.empty())) {
      report.error(row, name + " is opened in the browser and must be an http or https address");
    }
  }
}

void checkCharacters(const MasterContent& content, const std::string& appVersion, Diagnostics& diagnostics) {
  TableReport report(content.table("character"), diagnostics);
  for (const MasterRow& row : report.table().rows) {
    std::string rarity = report.table().text(row, "rarity");
    if (rarity != "normal" && rarity != "rare")
      report.error(row, "rarity \"" + rarity + "\" is neither normal nor rare");
    report.requireText(row, "name");
    report.requireVersions(row, appVersion);
  }
}

void checkGacha(const MasterContent& content, const std::string& appVersion, Diagnostics& diagnostics) {
  const MasterTable& characters = content.table("character");
  TableReport price(content.table("gacha"), diagnostics);
  for (const MasterRow& row : price.table().rows) price.requireAtLeast(row, "coin", 1);

  TableReport lots(content.table("gacha_probability"), diagnostics);
  // The values act as weights, so no fixed total is demanded: 7 and 3 pass just as 70 and 30 do.
  // The two columns are summed apart because a table can be usable for one draw and not for the
  // other.
  long long normal = 0;
  long long tutorial = 0;
  for (const MasterRow& row : lots.table().rows) {
    lots.requireCharacter(row, "characterId", characters);
    lots.requireAtLeast(row, "probability", 0);
    lots.requireAtLeast(row, "tutorialProbability", 0);
    normal += lots.table().integer(row, "probability");
    tutorial += lots.table().integer(row, "tutorialProbability");
  }
  // An empty table skips the sum checks, since its sums are 0 without any row being wrong. A
  // negative value has its own row error above but still enters the sum, so -5 and 5 also trigger
  // this one.
  if (!lots.table().rows.empty() && normal <= 0)
    lots.fileError("the probabilities add up to 0: a draw would give nothing");
  if (!lots.table().rows.empty() && tutorial <= 0) {
    lots.fileError("the tutorial probabilities add up to 0: the tutorial draw would give nothing");
  }

  TableReport event(content.table("gacha_event"), diagnostics);
  for (const MasterRow& row : event.table().rows) {
    event.requireCharacter(row, "characterId", characters);
    event.requireVersions(row, appVersion);
  }
  TableReport titles(content.table("gacha_title"), diagnostics);
  for (const MasterRow& row : titles.table().rows) titles.requireAtLeast(row, "count", 1);
}

void checkKeywords(const MasterContent& content, const std::string& appVersion, Diagnostics& diagnostics) {
  TableReport report(content.table("s_code"), diagnostics);
  for (const MasterRow& row : report.table().rows) {
    std::string keyword = report.table().text(row, "keyword");
    // The empty test is needed on its own, because isTypableKeyword finds no bad letter in an
    // empty string and returns true.
    if (keyword.empty() || !ContentRules::isTypableKeyword(keyword)) {
      report.error(row, "keyword \"" + keyword + "\" cannot be typed on the keyword screen (hiragana and ー only)");
    }
    std::string type = report.table().text(row, "incentiveType");
    // The type decides how incentiveDetail is read: as a character id that must exist, or as a
    // number of coins of at least 1. With an unknown type the detail is left unchecked.
    if (type == "character") {
      report.requireCharacter(row, "incentiveDetail", content.table("character"));
    } else if (type == "coin") {
      report.requireAtLeast(row, "incentiveDetail", 1);
    } else {
      report.error(row, "incentiveType \"" + type + "\" is neither character nor coin");
    }
    report.requireDate(row, "startDate");
    report.requireDate(row, "endDate");
    report.requireDateOrder(row);
    report.requireVersions(row, appVersion);
  }
}

void checkStages(const MasterContent& content, const std::string& appVersion, Diagnostics& diagnostics) {
  const MasterTable& areas = content.table("area");
  TableReport stages(content.table("stage"), diagnostics);
  for (const MasterRow& row : stages.table().rows) {
    // Areas hold nine consecutive stage ids: 1 to 9 fall in area 1, and 10 gives (10 - 1) / 9 + 1
    // = 2. Adding stage 10 therefore needs an area row with key 2.
    long long area = (stages.table().integer(row, "id") - 1) / 9 + 1;
    if (!areas.findByKey(area)) stages.error(row, "its area " + std::to_string(area) + " is not in " + areas.path);
  }
  TableReport areaReport(areas, diagnostics);
  for (const MasterRow& row : areas.rows) {
    long long colour = areas.integer(row, "colorType");
    if (colour < 1 || colour > 7) areaReport.error(row, "colorType must be 1 to 7");
    areaReport.requireAtLeast(row, "incentiveCoin", 0);
  }
  TableReport events(content.table("stage_event"), diagnostics);
  for (const MasterRow& row : events.table().rows) {
    events.requireText(row, "name");
    events.requireAtLeast(row, "coin", 0);
    events.requireDate(row, "startDate");
    events.requireDate(row, "endDate");
    events.requireDateOrder(row);
    events.requireVersions(row, appVersion);
  }
  TableReport game(content.table("game_master"), diagnostics);
  for (const MasterRow& row : game.table().rows) {
    // The limit of 9 matches the nine stages per area used above; a change to one needs the other.
    // 0 is allowed and asks for no cleared stage.
    long long needed = game.table().integer(row, "requiredStageClearCountForNextArea");
    if (needed < 0 || needed > 9)
      game.error(row, "requiredStageClearCountForNextArea must be 0 to 9 (an area has 9 stages)");
  }
}

void checkOthers(const MasterContent& content, Diagnostics& diagnostics) {
  TableReport pushes(content.table("local_push"), diagnostics);
  for (const MasterRow& row : pushes.table().rows) {
    pushes.requireAtLeast(row, "seconds", 1);
    pushes.requireText(row, "text");
  }
  TableReport version(content.table("version_master"), diagnostics);
  for (const MasterRow& row : version.table().rows) {
    // A fresh install holds version 0 and downloads only a newer one.
    version.requireAtLeast(row, "versionNumber", 1);
  }
}

}  // namespace

// The checks do not depend on one another and none ends the run, so their order only sets the
// order of the messages.
void ContentRules::check(const MasterContent& content, const std::string& appVersion, Diagnostics& diagnostics) {
  checkNamedRows(content.table("word"), RequiredNames::words(), "word", diagnostics);
  checkNamedRows(content.table("parameter_number"), RequiredNames::parameters(), "parameter", diagnostics);
  checkAddresses(content.table("word"), diagnostics);
  checkCharacters(content, appVersion, diagnostics);
  checkGacha(content, appVersion, diagnostics);
  checkKeywords(content, appVersion, diagnostics);
  checkStages(content, appVersion, diagnostics);
  checkOthers(content, diagnostics);
}

bool ContentRules::isDate(const std::string& text) {
  // The length test comes first, which makes the fixed positions after it valid to read.
  if (text.size() != 19 || text[4] != '-' || text[7] != '-' || text[10] != ' ' || text[13] != ':' || text[16] != ':') {
    return false;
  }
  // Must precede the conversions below: without it "+4" as a month would be read as 4.
  if (!isDigits(text, 0, 4) || !isDigits(text, 5, 2) || !isDigits(text, 8, 2) || !isDigits(text, 11, 2) ||
      !isDigits(text, 14, 2) || !isDigits(text, 17, 2)) {
    return false;
  }
  static const int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  int year = numberAt(text, 0, 4);
  int month = numberAt(text, 5, 2);
  int day = numberAt(text, 8, 2);
  // Guards the index into kDays on the next line; month 0 or 13 would read outside the array.
  if (month < 1 || month > 12) return false;
  // February gets its extra day only in a leap year, so 2024-02-29 passes and 2026-02-29 does not.
  int days = kDays[month - 1] + (month == 2 && isLeapYear(year) ? 1 : 0);
  return day >= 1 && day <= days && numberAt(text, 11, 2) < 24 && numberAt(text, 14, 2) < 60 &&
         numberAt(text, 17, 2) < 60;
}

bool ContentRules::isVersion(const std::string& text) {
  // Refusing a leading dot also protects the loop, which looks at the character before a dot and
  // would otherwise read before the start.
  if (text.empty() || text.front() == '.' || text.back() == '.') return false;
  for (size_t i = 0; i < text.size(); ++i) {
    bool digit = text[i] >= '0' && text[i] <= '9';
    if (!digit && !(text[i] == '.' && text[i - 1] != '.')) return false;
  }
  return true;
}

bool ContentRules::isOfferedIn(const std::string& version, const std::string& appVersion) {
  auto parts = [](const std::string& text) {
    std::vector<long long> numbers;
    size_t pos = 0;
    // The <= lets an empty text give one part, 0. After the last part pos becomes size + 1, which
    // ends the loop.
    while (pos <= text.size()) {
      size_t end = text.find('.', pos);
      if (end == std::string::npos) end = text.size();
      // Parts become numbers so that 1.10 ranks above 1.9, which a text comparison would reverse.
      numbers.push_back(std::atoll(text.substr(pos, end - pos).c_str()));
      pos = end + 1;
    }
    return numbers;
  };
  std::vector<long long> wanted = parts(version);
  std::vector<long long> have = parts(appVersion);
  // Both lists are padded to the same length because vectors compare part by part and a shorter
  // one ranks lower on a tie. Without the zeros, a record for 1.0.0 would count as newer than an
  // app at 1.0.
  size_t n = std::max(wanted.size(), have.size());
  wanted.resize(n, 0);
  have.resize(n, 0);
  return wanted <= have;
}

bool ContentRules::isTypableKeyword(const std::string& keyword) {
  // Each accepted letter takes three bytes in UTF-8, so another length cannot be valid. This also
  // keeps byte(2) inside the string.
  if (keyword.size() % 3 != 0) return false;
  for (size_t i = 0; i < keyword.size(); i += 3) {
    auto byte = [&](size_t k) { return static_cast<unsigned char>(keyword[i + k]); };
    // U+3000 to U+3FFF is encoded as E3 followed by two bytes from 80 to BF; あ, for example, is E3
    // 81 82. Three plain letters such as "abc" pass the length test but fail here on the first
    // byte.
    if (byte(0) != 0xE3 || byte(1) < 0x80 || byte(1) > 0xBF || byte(2) < 0x80 || byte(2) > 0xBF) return false;
  }
  return true;
}

}  // namespace masterdata
