/*
 * Turns a master-data document into rows of text per table and passes them on to be written. The
 * constructor chooses the tables that belong to the document kind, and dataParse() looks up
 * exactly those, so other tables in the document are ignored while a missing one refuses
 * everything. Faults travel upward as text until refuse() records them and empties the result, so
 * after dataParse() `parsed` is either complete or empty. importBody() puts the unscrambling in
 * front of this and importDocument() the registration behind it.
 */
#include "MasterData/ParseCenter.h"

#include <cstdio>
#include <cstring>
#include <exception>

#include "BuildSettings.h"
#include "Database/sqliteDAO.h"
#include "MasterData/DataCenter.h"
#include "base/BoundedJson.h"
#include "base/Log.h"

namespace {

// The lists are function statics, so the returned reference stays valid after the call. A value
// outside the enum matches no case and gets the empty list.
const std::vector<kTable>& tablesOf(ParseCenter::kMasterType type) {
  static const std::vector<kTable> kGameMaster = {kTable::game_master,
                                                  kTable::area,
                                                  kTable::banner_image,
                                                  kTable::character,
                                                  kTable::gacha,
                                                  kTable::gacha_event,
                                                  kTable::gacha_probability,
                                                  kTable::gacha_title,
                                                  kTable::local_push,
                                                  kTable::parameter_number,
                                                  kTable::s_code,
                                                  kTable::stage,
                                                  kTable::stage_event,
                                                  kTable::tiled,
                                                  kTable::tiled_event,
                                                  kTable::word};
  static const std::vector<kTable> kVersion = {kTable::version_master};
  static const std::vector<kTable> kNone;
  switch (type) {
    case ParseCenter::kMasterType::kGameMaster:
      return kGameMaster;
    case ParseCenter::kMasterType::kVersion:
      return kVersion;
  }
  return kNone;
}

// picojson quotes the rest of the offending line, which in a one-line document can be
// megabytes long; the log gets its start.
std::string shortened(const std::string& message) {
  constexpr size_t kMaxLength = 200;
  if (message.size() <= kMaxLength) return message;
  // Bytes of the form 10xxxxxx continue a UTF-8 character, so the cut moves back to a first byte.
  // With a three-byte character at 199 to 201 the cut goes from 200 to 199 and drops that
  // character whole.
  size_t cut = kMaxLength;
  while (cut > 0 && (static_cast<unsigned char>(message[cut]) & 0xC0) == 0x80) --cut;
  return message.substr(0, cut) + "...";
}

std::string keyName(size_t i) { return "key_" + std::to_string(i); }

// "%lf": six decimals, as the import has always stored numbers.
std::string printNumber(double value) {
  // The largest double prints as 309 digits, a point and six decimals, 317 characters with a minus
  // sign, so no finite value is cut off.
  char buffer[512];
  // A JSON 3 becomes "3.000000" and 0.1234567 becomes "0.123457".
  std::snprintf(buffer, sizeof buffer, "%lf", value);
  return buffer;
}

// A positive whole number of columns, or 0.
size_t columnCount(const picojson::value& num) {
  if (!num.is<double>()) return 0;
  double n = num.get<double>();
  // The range is tested before the cast, because converting a double that size_t cannot hold is
  // undefined. Casting back exposes fractions: 2.5 becomes 2, which differs from 2.5, so the
  // result is 0.
  return n >= 1 && n <= 1e6 && n == static_cast<double>(static_cast<size_t>(n)) ? static_cast<size_t>(n) : 0;
}

}  // namespace

ParseCenter::ParseCenter(kMasterType type) {
  // The map sorts by table name, so the parse visits the tables in that order and not in the order
  // of the lists above.
  for (kTable table : tablesOf(type)) tables[tableNameOf(table)] = sqliteDAO::getInstance(table);
}

bool ParseCenter::dataParse(const char* text) { return dataParse(std::string(text ? text : "")); }

// Returns false so that a caller can refuse and leave in one statement. Clearing `parsed` matters
// when a later table fails, since the earlier ones are already stored in it.
bool ParseCenter::refuse(const std::string& why) {
  refusal = why;
  parsed.clear();
  engine::log("ParseCenter: the document is refused, nothing is imported: %s", why.c_str());
  return false;
}

bool ParseCenter::dataParse(const std::string& text) {
  parsed.clear();
  refusal.clear();
  // Checked before the parser runs, so an oversized text costs no parsing memory; exactly 67108864
  // bytes still pass.
  if (text.size() > kMaxDocumentBytes) {
    return refuse(engine::formatString("it has %zu bytes, more than the %zu accepted", text.size(), kMaxDocumentBytes));
  }
  try {
    picojson::value root;
    std::string error = engine::BoundedJson::parse(text, &root);
    if (!error.empty()) {
      engine::log("error");
      return refuse(shortened(error));
    }
    // The object test on the root has to come first, as picojson's get(key) may only be called on
    // an object; for an absent key it yields a null value, which fails the second test.
    if (!root.is<picojson::object>() || !root.get("gameMaster").is<picojson::object>()) {
      return refuse("it has no \"gameMaster\" object");
    }
    picojson::object& master = root.get<picojson::object>()["gameMaster"].get<picojson::object>();
    for (const auto& entry : tables) {
      auto found = master.find(entry.first);
      if (found == master.end()) return refuse(entry.first + ": the table is missing");
      // parseTable() has already called refuse(), so the reason is recorded by now.
      if (!parseTable(entry.first, found->second)) return false;
    }
  } catch (const std::exception& e) {
    // Only memory exhaustion gets here: picojson's own checks are answered above.
    return refuse(std::string("it could not be read (") + e.what() + ")");
  }
  return true;
}

bool ParseCenter::parseTable(const std::string& name, picojson::value& value) {
  std::string fault;
  // Both rows exist from the start because parseStructureData() fills them through pointers.
  Rows structure(2);
  Rows detail;
  if (!value.is<picojson::array>() || value.get<picojson::array>().size() < 2) {
    fault = "it is not an array of at least the two structure elements";
  } else {
    const picojson::array& array = value.get<picojson::array>();
    if (parseStructureData(array[0], &structure[0], &fault) && parseStructureData(array[1], &structure[1], &fault)) {
      if (structure[0].size() != structure[1].size()) fault = "it has unequal numbers of names and declarations";
      // The size was checked to be at least 2, so this subtraction cannot wrap around.
      detail.reserve(array.size() - 2);
      // The loop ends at the first fault. Row numbers in the message leave out the two structure
      // elements, so array[2] is reported as row 0.
      for (size_t i = 2; fault.empty() && i < array.size(); ++i) {
        detail.emplace_back();
        if (!parseInsertData(structure, array[i], &detail.back(), &fault))
          fault = "row " + std::to_string(i - 2) + ": " + fault;
      }
    }
  }
  if (!fault.empty()) return refuse(name + ": " + fault);
  // Stored only once the whole table has passed; `area`, for example, ends up under
  // "areaStructure" and "areaDetail".
  parsed[name + "Structure"] = std::move(structure);
  parsed[name + "Detail"] = std::move(detail);
  return true;
}

bool ParseCenter::parseStructureData(const picojson::value& element, Row* row, std::string* fault) {
  row->clear();
  // A non-object, a missing "num" and an unusable one all come out as 0 and share one fault.
  size_t n = element.is<picojson::object>() ? columnCount(element.get("num")) : 0;
  if (n == 0) {
    *fault = "a structure element has no positive \"num\"";
    return false;
  }
  for (size_t i = 0; i < n; ++i) {
    const picojson::value& name = element.get(keyName(i));
    if (!name.is<std::string>()) {
      *fault = "a structure element lacks the text \"" + keyName(i) + "\"";
      return false;
    }
    row->push_back(name.get<std::string>());
  }
  return true;
}

bool ParseCenter::parseInsertData(const Rows& structure, const picojson::value& element, Row* row, std::string* fault) {
  row->clear();
  if (!element.is<picojson::object>()) {
    *fault = "it is not an object";
    return false;
  }
  const picojson::object& object = element.get<picojson::object>();
  // The names row alone sets how many values are read; members of the row beyond that count are
  // ignored.
  size_t n = structure.empty() ? 0 : structure[0].size();
  for (size_t i = 0; i < n; ++i) {
    auto found = object.find(keyName(i));
    if (found == object.end()) {
      *fault = "it lacks \"" + keyName(i) + "\"";
      return false;
    }
    // Either declaration takes a string as it is and prints a number with "%lf".
    if (found->second.is<std::string>()) {
      row->push_back(found->second.get<std::string>());
    } else if (found->second.is<double>()) {
      row->push_back(printNumber(found->second.get<double>()));
    } else {
      *fault = "\"" + keyName(i) + "\" is neither a number nor a string";
      return false;
    }
  }
  return true;
}

void ParseCenter::debug(const Rows& rows) {
  for (const Row& row : rows) {
    for (const std::string& cell : row) engine::log("childDic:%s", cell.c_str());
  }
}

ImportResult ParseCenter::importDocument(kMasterType type, const std::string& text) {
  ParseCenter center(type);
  // A refused document returns here, before any table is touched.
  if (!center.dataParse(text)) return ImportResult::refused(center.refusal);
  return DataCenter<sqliteDAO*>::registerAll(center.tables, center.parsed);
}

ImportResult ParseCenter::importBody(kMasterType type, const std::string& body) {
  return importDocument(type, textOfBody(type, body));
}

std::string ParseCenter::textOfBody(kMasterType type, const std::string& body) {
  // unscramble() works in place, so it gets a copy and the caller's body stays as it was.
  std::string text = body;
  if (type == kMasterType::kGameMaster) unscramble(text, build_settings::kScrambleKey);
  return text;
}

void ParseCenter::unscramble(std::string& bytes, unsigned char key) {
  // With a key of 0x20, for example, 0x7B becomes 0x5B, and a second pass turns it back into 0x7B.
  for (char& c : bytes) c = static_cast<char>(static_cast<unsigned char>(c) ^ key);
}
