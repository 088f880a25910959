// The import of a game-master document against its floor: the same rows written in one
// transaction of prepared inserts on the same keyed file, parsing left out of the floor.
// Two documents: the bundled content as compiled, and the same with 500 generated stage maps
// (about 5 MB) in place of its own.
//   build/release/bench/masterdata/masterdata_bench --benchmark_repetitions=5 --benchmark_report_aggregates_only=true
#include <benchmark/benchmark.h>

#include <picojson.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "BuildSettings.h"
#include "Database/DatabaseConnection.h"
#include "Database/DatabaseSetup.h"
#include "Database/SqlSyntax.h"
#include "MasterData/ParseCenter.h"
#include "base/FileUtils.h"
#include "base/Log.h"

namespace {

// Also the highest generated id: withManyMaps numbers its maps from 1 to this.
constexpr int kMaps = 500;

// A stage map of about 10 KB: a CSV tile layer and some objects, as the compiler writes them.
std::string mapText(int id) {
  std::string text =
      "<?xml version=\"1.0\"?><map version=\"1.10\" orientation=\"orthogonal\" width=\"30\" "
      "height=\"33\" tilewidth=\"32\" tileheight=\"32\"><tileset firstgid=\"1\" source=\"tavisu.tsx\"/>"
      "<layer id=\"1\" name=\"tileLayer\" width=\"30\" height=\"33\"><data encoding=\"csv\">\n";
  for (int r = 0; r < 33; ++r) {
    // Shifting by the id moves the few set tiles from map to map, so the texts differ. With id 1
    // the first falls where r * 30 + c is 96, row 3 and column 6 from zero, and the map gets ten
    // of them among its 990 cells.
    for (int c = 0; c < 30; ++c) text += (r * 30 + c + id) % 97 == 0 ? "1126," : "0,";
    text += "\n";
  }
  text += "</data></layer><objectgroup id=\"3\" name=\"objectLayer\">";
  // At about 80 bytes each, the objects make up some 6.5 KB, most of the map's text.
  for (int k = 0; k < 80; ++k) {
    text += "<object id=\"" + std::to_string(k) + "\" gid=\"1032\" type=\"flying\" x=\"" + std::to_string(k * 20) +
            "\" y=\"" + std::to_string(400 + id % 100) + "\" width=\"32\" height=\"32\"/>";
  }
  return text + "</objectgroup></map>";
}

// One table's rows as the import binds them.
struct TableRows {
  std::string create;
  std::string drop;
  std::string insert;
  // Values stand in column order, one for each placeholder of the insert.
  std::vector<std::vector<SqlValue>> rows;
};

struct Document {
  std::string body;  // scrambled, as served
  std::vector<TableRows> tables;
};

std::string keyName(size_t i) { return "key_" + std::to_string(i); }

// Picks the bound type by the start of the column's declaration, so INTEGER followed by a
// constraint still binds an integer. Numbers pass through their text: 12 becomes "12" and is read
// back as 12. A declaration of another kind binds the text itself.
SqlValue valueOf(const std::string& declaration, const picojson::value& value) {
  const std::string text = value.is<std::string>() ? value.get<std::string>() : value.to_str();
  if (declaration.rfind("INTEGER", 0) == 0) return SqlValue(std::strtoll(text.c_str(), nullptr, 10));
  if (declaration.rfind("REAL", 0) == 0) return SqlValue(std::strtod(text.c_str(), nullptr));
  return SqlValue(text);
}

// Turns each table's array into SQL and bound rows. Element 0 holds the column count in num and
// the column names, element 1 the declarations, and the data starts at element 2, so a table needs
// at least those first two. Two columns give an insert ending in VALUES (?,?).
Document documentOf(picojson::value root) {
  Document d;
  for (const auto& [name, table] : root.get("gameMaster").get<picojson::object>()) {
    const picojson::array& array = table.get<picojson::array>();
    const size_t n = static_cast<size_t>(array[0].get("num").get<double>());
    TableRows rows;
    const std::string quoted = SqlSyntax::quote(name);
    rows.drop = "DROP TABLE IF EXISTS " + quoted + ";";
    rows.create = "CREATE TABLE " + quoted + " (";
    rows.insert = "INSERT INTO " + quoted + " VALUES (";
    for (size_t i = 0; i < n; ++i) {
      // The name is quoted, but the declaration goes in as it stands because it is SQL itself.
      rows.create += (i ? ", " : "") + SqlSyntax::quote(array[0].get(keyName(i)).get<std::string>()) + " " +
                     array[1].get(keyName(i)).get<std::string>();
      rows.insert += i ? ",?" : "?";
    }
    rows.create += ");";
    rows.insert += ");";
    for (size_t r = 2; r < array.size(); ++r) {
      std::vector<SqlValue> values;
      for (size_t i = 0; i < n; ++i) {
        values.push_back(valueOf(array[1].get(keyName(i)).get<std::string>(), array[r].get(keyName(i))));
      }
      rows.rows.push_back(std::move(values));
    }
    d.tables.push_back(std::move(rows));
  }
  std::string text = root.serialize();
  // The call that bundledRoot uses to make the file readable scrambles the plain text here: with
  // the same key it has to undo itself.
  ParseCenter::unscramble(text, build_settings::kScrambleKey);
  d.body = std::move(text);
  return d;
}

picojson::value bundledRoot() {
  // Binary mode keeps the scrambled bytes from being translated as line ends.
  std::ifstream file(std::string(TAVISU_BUNDLED_HOST) + "/prd/game-master.json.encrypted", std::ios::binary);
  std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  ParseCenter::unscramble(text, build_settings::kScrambleKey);
  picojson::value root;
  // picojson returns an error text, empty on success. Without the document there is nothing to
  // measure.
  if (!picojson::parse(root, text).empty()) std::abort();
  return root;
}

// Built on the first call and then kept. The benchmarks call it as an argument, before their timed
// loop begins, so building it is not measured.
const Document& bundled() {
  static const Document kDocument = documentOf(bundledRoot());
  return kDocument;
}

const Document& withManyMaps() {
  static const Document kDocument = [] {
    picojson::value root = bundledRoot();
    // A reference into root, so the changes below reach the document that is serialized.
    picojson::array& tiled =
        root.get<picojson::object>()["gameMaster"].get<picojson::object>()["tiled"].get<picojson::array>();
    // Keeps the names and declarations that documentOf reads and drops the bundled maps.
    tiled.resize(2);
    for (int id = 1; id <= kMaps; ++id) {
      picojson::object row;
      row["key_0"] = picojson::value(static_cast<double>(id));
      row["key_1"] = picojson::value(mapText(id));
      tiled.emplace_back(row);
    }
    return documentOf(root);
  }();
  return kDocument;
}

// A fresh database in a temporary writable directory, for the whole run.
void prepareDatabase() {
  // The static makes the first benchmark to run do the set-up and the others share its database.
  static bool prepared = [] {
    // mkdtemp writes the final name into this buffer and returns a pointer to it, so the path is
    // copied before the lambda ends.
    std::string pattern = (std::filesystem::temp_directory_path() / "masterdata-bench-XXXXXX").string();
    const char* made = mkdtemp(pattern.data());
    if (!made) std::abort();
    engine::FileUtils::getInstance().setWritablePath(std::string(made) + "/");
    engine::setLogToStderr(false);
    return DatabaseSetup::initSqlite();
  }();
  if (!prepared) std::abort();
}

// The timed loop hands over the scrambled body, so reading the document counts here, unlike in
// floor, whose rows were converted beforehand.
void import(benchmark::State& state, const Document& d) {
  prepareDatabase();
  for (auto _ : state) {
    if (!ParseCenter::importBody(ParseCenter::kMasterType::kGameMaster, d.body)) state.SkipWithError("refused");
  }
  state.counters["document_MB"] = static_cast<double>(d.body.size()) / 1e6;
}

void floor(benchmark::State& state, const Document& d) {
  prepareDatabase();
  const std::string path = engine::FileUtils::getInstance().getWritablePath() + "tavisu.db";
  for (auto _ : state) {
    sqlite3* db = nullptr;
    DatabaseConnection::open(path, &db);
    // One transaction around all tables means one commit to pay for, however many rows there are.
    DatabaseConnection::execute(db, "BEGIN IMMEDIATE;");
    for (const TableRows& table : d.tables) {
      // Each pass starts its tables anew, so rows from the pass before neither pile up nor collide
      // on their keys.
      DatabaseConnection::execute(db, table.drop);
      DatabaseConnection::execute(db, table.create);
      // Prepared only after the create, since SQLite looks the table up when it compiles the
      // statement, and then used for all the table's rows.
      SqlStatement insert(db, table.insert);
      for (const auto& row : table.rows) {
        insert.bindAll(row);
        sqlite3_step(insert.get());
        // SQLite refuses new bindings on a stepped statement until it is reset.
        sqlite3_reset(insert.get());
      }
    }
    DatabaseConnection::execute(db, "COMMIT;");
    DatabaseConnection::close(db);
  }
}

void BM_ImportBundled(benchmark::State& state) { import(state, bundled()); }
void BM_FloorBundled(benchmark::State& state) { floor(state, bundled()); }
void BM_Import500Maps(benchmark::State& state) { import(state, withManyMaps()); }
void BM_Floor500Maps(benchmark::State& state) { floor(state, withManyMaps()); }

// Benchmarks run in the order they are registered, so each floor comes just before the import of
// the same document.
BENCHMARK(BM_FloorBundled)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ImportBundled)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Floor500Maps)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Import500Maps)->Unit(benchmark::kMillisecond);

}  // namespace
