/*
 * Runs whole documents through ParseCenter and checks what the SQLite database holds afterwards.
 * Most tests start from the sample document, change a table or the finished text, hand it to
 * importDocument() or importBody(), and read rows and columns back from the database file. An
 * accepted document replaces the rows and the columns of its tables. The refusal tests first
 * import a good document and take a snapshot, then expect each bad document to leave the tables
 * equal to it, so that order must be kept.
 */
#include <gtest/gtest.h>

#include "BuildSettings.h"
#include "DatabaseTestSupport.h"
#include "Database/sqliteDAO.h"
#include "DocumentText.h"
#include "Database/SqlCipher.h"
#include "Database/TableDAO.h"
#include "MasterData/ParseCenter.h"

using database_test::dumpRows;
using database_test::tableInfo;
using masterdata_test::DocumentText;
using masterdata_test::quoted;
using masterdata_test::sampleGameMaster;
using masterdata_test::versionDocument;
using Kind = ParseCenter::kMasterType;

namespace {

const char* const kKey = "INTEGER PRIMARY KEY NOT NULL";

// The search goes on behind the inserted text, so a replacement that contains the searched text is
// not replaced again. The searched text must not be empty, because an empty one matches at each
// position and the loop would not end.
std::string replaced(std::string text, const std::string& from, const std::string& to) {
  for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
    text.replace(at, from.size(), to);
  }
  return text;
}

class ImportTest : public database_test::DatabaseTest {
 protected:
  // Every master table of the game-master document, as rows.
  std::map<std::string, std::vector<std::string>> snapshot() {
    // The table list comes from what ParseCenter registers, so a newly registered table is
    // compared without a change here.
    std::map<std::string, std::vector<std::string>> tables;
    for (const auto& entry : ParseCenter(Kind::kGameMaster).tables)
      tables[entry.first] = dumpRows(dbPath(), entry.first);
    return tables;
  }
  // Gives name and type only: a column declared INTEGER PRIMARY KEY NOT NULL comes out as "id
  // INTEGER". Differences in the constraints therefore do not show in these comparisons.
  std::vector<std::string> columns(const std::string& table) {
    std::vector<std::string> text;
    for (const auto& column : tableInfo(dbPath(), table)) text.push_back(column.name + " " + column.type);
    return text;
  }
};

TEST_F(ImportTest, TheSampleDocumentRewritesEveryTable) {
  ASSERT_TRUE(ParseCenter::importDocument(Kind::kGameMaster, sampleGameMaster().json()));
  EXPECT_EQ(dumpRows(dbPath(), "area"), (std::vector<std::string>{"1|0|1", "2|50|2", "3|100|3"}));
  EXPECT_EQ(dumpRows(dbPath(), "word"), (std::vector<std::string>{"1|banner_url|", "2|review_title|レビュー\nしてね"}));
  EXPECT_EQ(columns("area"), (std::vector<std::string>{"id INTEGER", "incentiveCoin INTEGER", "colorType INTEGER"}));
  // Finds a registered table that got no rows. This works only as long as the sample document
  // gives each table at least one row.
  for (const auto& table : snapshot()) EXPECT_FALSE(table.second.empty()) << table.first;
}

TEST_F(ImportTest, AStructureOnlyTableIsEmptyWithTheDocumentsColumns) {
  // The first import gives area three rows and three columns, so the checks below show that the
  // second one removed the old rows and rebuilt the table, and did not merely find it empty.
  ASSERT_TRUE(ParseCenter::importDocument(Kind::kGameMaster, sampleGameMaster().json()));
  DocumentText d = sampleGameMaster();
  d.tables["area"] = {{"id", "incentiveCoin", "colorType", "extra"},
                      {kKey, "INTEGER NOT NULL", "INTEGER NOT NULL", "REAL NOT NULL"},
                      {}};
  ASSERT_TRUE(ParseCenter::importDocument(Kind::kGameMaster, d.json()));
  EXPECT_TRUE(dumpRows(dbPath(), "area").empty());
  EXPECT_EQ(columns("area"),
            (std::vector<std::string>{"id INTEGER", "incentiveCoin INTEGER", "colorType INTEGER", "extra REAL"}));
}

TEST_F(ImportTest, ValuesAreStoredByTheirColumnsDeclaration) {
  DocumentText d = sampleGameMaster();
  // Each cell has a JSON type that does not suit its column. The number 3 in a TEXT column is
  // stored as "3.000000", since numbers become text with six decimals. In the INTEGER key, 7.9 is
  // cut to 7 and the string "12" becomes 12. Row 7 is dumped before row 12 although it is given
  // second.
  d.tables["word"] = {{"id", "name", "value"},
                      {kKey, "TEXT NOT NULL", "REAL NOT NULL"},
                      {{quoted("12"), "3", quoted("2.5")}, {"7.9", quoted("x"), "4"}}};
  ASSERT_TRUE(ParseCenter::importDocument(Kind::kGameMaster, d.json()));
  EXPECT_EQ(dumpRows(dbPath(), "word"), (std::vector<std::string>{"7|x|4.0", "12|3.000000|2.5"}));
}

TEST_F(ImportTest, TheVersionDocumentImportedTwiceHoldsItsColumnsOnce) {
  ASSERT_TRUE(ParseCenter::importDocument(Kind::kVersion, versionDocument(3, 0).json()));
  // The second document differs in both numbers, so the single row 1|4|1 shows that the old row
  // was replaced. Columns added to the existing ones, instead of replacing them, would show up
  // twice in the list.
  ASSERT_TRUE(ParseCenter::importDocument(Kind::kVersion, versionDocument(4, 1).json()));
  EXPECT_EQ(columns("version_master"),
            (std::vector<std::string>{"id INTEGER", "versionNumber INTEGER", "everyTimeUpdate INTEGER",
                                      "iOSsubmitVersion TEXT", "iOSHideSCodeVersion TEXT"}));
  EXPECT_EQ(dumpRows(dbPath(), "version_master"), (std::vector<std::string>{"1|4|1|1.0.0|1.0.0"}));
}

// One faulty table refuses the whole document: every table, the access objects' structures
// and the user tables stay as they were, whether the fault is found while parsing or by the
// database, in the first table or in the last one written.
TEST_F(ImportTest, AFaultyTableRefusesTheWholeDocument) {
  ASSERT_TRUE(ParseCenter::importDocument(Kind::kGameMaster, sampleGameMaster().json()));
  // Puts a recognisable row into a user table, so that a refused import that touched user data
  // would be noticed. It has to be written before the values to compare with are read below.
  ASSERT_EQ(UserStatusDAO::getInstance()->replaceByValues({"id", "coin", "versionNumber"}, {0, 777, 3}), SQLITE_OK);
  const auto before = snapshot();
  const std::vector<std::string> userStatus = dumpRows(dbPath(), "user_status");
  // The access object keeps its own idea of the columns, apart from the table on disk. Both are
  // compared after each case, as a refusal that restored only the database would leave the two out
  // of step.
  const std::vector<std::string> structureBefore = sqliteDAO::getInstance(kTable::area)->getColumns();
  // These describe two columns, while the sample's area has three, so a structure taken over from
  // a case would show in the column comparison.
  const std::string names = R"({"num":2,"key_0":"id","key_1":"incentiveCoin"})";
  const std::string declarations = R"({"num":2,"key_0":"INTEGER PRIMARY KEY NOT NULL","key_1":"INTEGER NOT NULL"})";
  // $N and $D stand for a good names and declarations element.
  const struct {
    const char* name;
    const char* table;
    const char* json;  // raw JSON, or null for a missing table
  } cases[] = {
      {"missing", "area", nullptr},
      {"missing, last table", "word", nullptr},
      {"not an array", "area", "{}"},
      {"one element", "area", "[$N]"},
      {"num not a number", "area", R"([{"num":"2","key_0":"id","key_1":"incentiveCoin"},$D])"},
      {"num zero", "area", R"([{"num":0},$D])"},
      {"name missing", "area", R"([{"num":3,"key_0":"id","key_1":"incentiveCoin"},$D])"},
      {"names and declarations differ", "area", R"([$N,{"num":1,"key_0":"INTEGER PRIMARY KEY NOT NULL"}])"},
      {"row lacks a key", "area", R"([$N,$D,{"key_0":1}])"},
      {"row value true", "area", R"([$N,$D,{"key_0":1,"key_1":true}])"},
      {"row value null", "area", R"([$N,$D,{"key_0":1,"key_1":null}])"},
      {"row value array", "area", R"([$N,$D,{"key_0":1,"key_1":[5]}])"},
      {"row not an object", "area", R"([$N,$D,7])"},
      {"column name refused", "area",
       R"([{"num":2,"key_0":"id","key_1":"x\"); DROP TABLE word; --"},$D,{"key_0":1,"key_1":2}])"},
      {"repeated key", "area", R"([$N,$D,{"key_0":1,"key_1":0},{"key_0":1,"key_1":5}])"},
      {"repeated key, last table", "word", R"([$N,$D,{"key_0":1,"key_1":0},{"key_0":1,"key_1":5}])"},
      {"unbound declaration", "area",
       R"([$N,{"num":2,"key_0":"INTEGER PRIMARY KEY NOT NULL","key_1":"BLOB NOT NULL"},{"key_0":1,"key_1":0}])"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    DocumentText d = sampleGameMaster();
    d.tables.erase(c.table);
    if (c.json) d.raw[c.table] = replaced(replaced(c.json, "$N", names), "$D", declarations);
    d.tables["area"].rows.push_back({"9", "900", "1"});
    // A new capture for each case, so that a line logged for an earlier case cannot satisfy the
    // check for the table name.
    testing_support::LogCapture log;
    const ImportResult result = ParseCenter::importDocument(Kind::kGameMaster, d.json());
    EXPECT_EQ(result.kind, ImportResult::Kind::kRefused);
    EXPECT_EQ(snapshot(), before);
    EXPECT_EQ(columns("area"), (std::vector<std::string>{"id INTEGER", "incentiveCoin INTEGER", "colorType INTEGER"}));
    EXPECT_EQ(sqliteDAO::getInstance(kTable::area)->getColumns(), structureBefore);
    EXPECT_EQ(dumpRows(dbPath(), "user_status"), userStatus);
    EXPECT_TRUE(log.contains(c.table)) << "no line names the table";
    // The table must be named in the returned reason as well as in the log, so a caller can report
    // it without reading the log.
    EXPECT_NE(result.reason.find(c.table), std::string::npos) << result.reason;
  }
}

// Tables may carry columns the game does not read; they are imported with them.
TEST_F(ImportTest, UnknownColumnsAreImported) {
  DocumentText d = sampleGameMaster();
  d.tables["gacha"] = {
      {"id", "coin", "futureColumn"}, {kKey, "INTEGER NOT NULL", "TEXT NOT NULL"}, {{"1", "150", quoted("x")}}};
  ASSERT_TRUE(ParseCenter::importDocument(Kind::kGameMaster, d.json()));
  EXPECT_EQ(dumpRows(dbPath(), "gacha"), (std::vector<std::string>{"1|150|x"}));
}

// Documents that cannot be read change no table and leave a log line.
TEST_F(ImportTest, ADocumentThatCannotBeReadChangesNoTable) {
  ASSERT_TRUE(ParseCenter::importDocument(Kind::kGameMaster, sampleGameMaster().json()));
  const auto before = snapshot();
  const std::string good = sampleGameMaster().json();
  std::string wronglyScrambled = good;
  // The key differs from the build key in its lowest bit only. The result goes to the calls below
  // as it is, so they get bytes that are not JSON.
  ParseCenter::unscramble(wronglyScrambled, static_cast<unsigned char>(build_settings::kScrambleKey ^ 0x01));
  const struct {
    const char* name;
    std::string text;
  } cases[] = {
      {"empty", ""},
      {"not JSON", "<html>503</html>"},
      {"truncated", good.substr(0, good.size() / 2)},
      {"wrongly scrambled", wronglyScrambled},
      {"deep arrays", std::string(100000, '[')},
      {"deep objects",
       [] {
         // Opens 100000 objects and closes none. Like the 100000 open brackets of the case above,
         // this has to end in a refusal; a reader that recursed once per level without a limit
         // could run out of stack.
         std::string t;
         for (int i = 0; i < 100000; ++i) t += "{\"a\":";
         return t;
       }()},
      {"number out of range", R"({"gameMaster":{"area":[1e999]}})"},
      {"no gameMaster", R"({"gamemaster":{}})"},
      {"gameMaster not an object", R"({"gameMaster":[]})"},
      {"root not an object", "[1,2,3]"},
      {"too large", std::string(ParseCenter::kMaxDocumentBytes + 1, ' ')},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    testing_support::LogCapture log;
    // The version body is read as plain JSON, without unscrambling, so both entry points see the
    // same bytes of each case. The master kind is left to importDocument(), as its importBody()
    // would unscramble the text first.
    EXPECT_FALSE(ParseCenter::importBody(Kind::kVersion, c.text));
    EXPECT_FALSE(ParseCenter::importDocument(Kind::kGameMaster, c.text));
    EXPECT_EQ(snapshot(), before);
    EXPECT_FALSE(log.lines().empty());
  }
  // A game-master document of only the version table lacks every master table.
  EXPECT_EQ(ParseCenter::importDocument(Kind::kGameMaster, versionDocument(9, 0).json()).kind,
            ImportResult::Kind::kRefused);
  EXPECT_EQ(snapshot(), before);
}

// The size limit is inclusive: a document of exactly 64 MiB (one huge text) is imported.
TEST_F(ImportTest, ADocumentOfTheLargestAcceptedSizeImports) {
  DocumentText d = sampleGameMaster();
  d.tables["word"].rows.push_back({"99", quoted("huge"), quoted("")});
  // Measured with the value still empty but its quotes already in place. Each 'a' needs no escape
  // and adds exactly one byte, so this many of them bring the text to the limit.
  const size_t padding = ParseCenter::kMaxDocumentBytes - d.json().size();
  d.tables["word"].rows.back()[2] = quoted(std::string(padding, 'a'));
  // Guards the sum above: if the text came out shorter, the import could pass without touching the
  // limit.
  ASSERT_EQ(d.json().size(), ParseCenter::kMaxDocumentBytes);
  ASSERT_TRUE(ParseCenter::importDocument(Kind::kGameMaster, d.json()));
  // Read back through the access object, which shows that the huge text was stored in full and not
  // cut.
  EXPECT_EQ(WordDAO::getInstance()->getDataById(99)["value"].size(), padding);
}

TEST_F(ImportTest, TheGameMasterBodyIsUnscrambledWithTheBuildKey) {
  std::string body = sampleGameMaster().json();
  // Applied to plain text, unscramble() does the scrambling: the test relies on a second call with
  // the same key restoring the text, which importBody() then does for this kind.
  ParseCenter::unscramble(body, build_settings::kScrambleKey);
  // Without this check, a call that changed nothing would let the test pass on plain JSON.
  ASSERT_NE(body.front(), '{');
  EXPECT_TRUE(ParseCenter::importBody(Kind::kGameMaster, body));
  EXPECT_EQ(dumpRows(dbPath(), "gacha"), (std::vector<std::string>{"1|100"}));
  EXPECT_TRUE(ParseCenter::importBody(Kind::kVersion, versionDocument(2, 0).json()));
  EXPECT_EQ(dumpRows(dbPath(), "version_master"), (std::vector<std::string>{"1|2|0|1.0.0|1.0.0"}));
}

}  // namespace
