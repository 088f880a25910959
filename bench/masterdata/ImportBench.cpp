// Import of a 5 MB game-master document against its floor: picojson parsing the same text plus
// one transaction of prepared inserts of the same rows. The document is the one the build
// compiles from content/ (every table the game has), its stage maps replaced by 500 generated ones.
//   build/bench/bench/masterdata/masterdata_bench --benchmark_repetitions=5
#include <benchmark/benchmark.h>

#include <picojson.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "BuildSettings.h"
#include "Database/DatabaseConnection.h"
#include "Database/DatabaseSetup.h"
#include "MasterData/ParseCenter.h"
#include "base/FileUtils.h"
#include "base/Log.h"

namespace {

constexpr int kMaps = 500;

// A stage map of about 10 KB: a CSV tile layer and some objects, as the compiler writes them.
std::string mapText(int id) {
  std::string text = "<?xml version=\"1.0\"?><map version=\"1.10\" orientation=\"orthogonal\" width=\"30\" "
                     "height=\"33\" tilewidth=\"32\" tileheight=\"32\"><tileset firstgid=\"1\" source=\"tavisu.tsx\"/>"
                     "<layer id=\"1\" name=\"tileLayer\" width=\"30\" height=\"33\"><data encoding=\"csv\">\n";
  for (int r = 0; r < 33; ++r) {
    for (int c = 0; c < 30; ++c) text += (r * 30 + c + id) % 97 == 0 ? "1126," : "0,";
    text += "\n";
  }
  text += "</data></layer><objectgroup id=\"3\" name=\"objectLayer\">";
  for (int k = 0; k < 80; ++k) {
    text += "<object id=\"" + std::to_string(k) + "\" gid=\"1032\" type=\"flying\" x=\"" + std::to_string(k * 20) +
            "\" y=\"" + std::to_string(400 + id % 100) + "\" width=\"32\" height=\"32\"/>";
  }
  return text + "</objectgroup></map>";
}

struct Document {
  std::string text;
  int tables = 0;
  std::vector<std::pair<long long, std::string>> maps;
};

// The compiled game-master document of the build's bundled host, unscrambled.
picojson::object shippedGameMaster() {
  bool ok = false;
  const engine::Bytes bytes =
      engine::FileUtils::getInstance().getDataFromFile(TAVISU_BUNDLED_HOST "/prd/game-master.json.encrypted", &ok);
  std::string text(bytes.begin(), bytes.end());
  ParseCenter::unscramble(text, build_settings::kScrambleKey);
  picojson::value parsed;
  if (!ok || !picojson::parse(parsed, text).empty() || !parsed.is<picojson::object>() ||
      !parsed.get("gameMaster").is<picojson::object>()) {
    std::fprintf(stderr, "masterdata_bench: cannot read the bundled game master; build bundled_host\n");
    std::abort();
  }
  return parsed.get("gameMaster").get<picojson::object>();
}

const Document& document() {
  static const Document kDocument = [] {
    Document d;
    std::string tiled = "[{\"num\":2,\"key_0\":\"id\",\"key_1\":\"tmx\"},"
                        "{\"num\":2,\"key_0\":\"INTEGER PRIMARY KEY NOT NULL\",\"key_1\":\"TEXT NOT NULL\"}";
    for (int id = 1; id <= kMaps; ++id) {
      d.maps.emplace_back(id, mapText(id));
      tiled += ",{\"key_0\":" + std::to_string(id) + ",\"key_1\":" + picojson::value(d.maps.back().second).serialize() + "}";
    }
    picojson::object tables = shippedGameMaster();
    tables.erase("tiled");
    std::string others;
    for (const auto& [name, table] : tables) others += ",\"" + name + "\":" + table.serialize();
    d.tables = static_cast<int>(tables.size()) + 1;
    d.text = "{\"gameMaster\":{\"tiled\":" + tiled + "]" + others + "}}";
    return d;
  }();
  return kDocument;
}

// A fresh database in a temporary writable directory, for the whole run.
void prepareDatabase() {
  static bool prepared = [] {
    std::string pattern = (std::filesystem::temp_directory_path() / "masterdata-bench-XXXXXX").string();
    const char* made = mkdtemp(pattern.data());
    if (!made) std::abort();
    engine::FileUtils::getInstance().setWritablePath(std::string(made) + "/");
    engine::setLogToStderr(false);
    return DatabaseSetup::initSqlite();
  }();
  if (!prepared) std::abort();
}

void BM_Import(benchmark::State& state) {
  prepareDatabase();
  const Document& d = document();
  for (auto _ : state) {
    if (!ParseCenter::importDocument(ParseCenter::kMasterType::kGameMaster, d.text)) {
      state.SkipWithError("the import failed");
      break;
    }
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * d.text.size()));
  state.counters["document_MB"] = static_cast<double>(d.text.size()) / 1e6;
  state.counters["tables"] = d.tables;
}

void BM_Floor(benchmark::State& state) {
  prepareDatabase();
  const Document& d = document();
  const std::string path = engine::FileUtils::getInstance().getWritablePath() + "tavisu.db";
  for (auto _ : state) {
    picojson::value parsed;
    std::string error = picojson::parse(parsed, d.text);
    benchmark::DoNotOptimize(error);
    sqlite3* db = nullptr;
    DatabaseConnection::open(path, &db);
    DatabaseConnection::execute(db, "BEGIN;");
    DatabaseConnection::execute(db, "DROP TABLE IF EXISTS floor_tiled;");
    DatabaseConnection::execute(db, "CREATE TABLE floor_tiled (id INTEGER PRIMARY KEY NOT NULL, tmx TEXT NOT NULL);");
    {
      SqlStatement insert(db, "INSERT INTO floor_tiled (id,tmx) VALUES (?,?);");
      for (const auto& map : d.maps) {
        sqlite3_bind_int64(insert.get(), 1, map.first);
        sqlite3_bind_text(insert.get(), 2, map.second.data(), static_cast<int>(map.second.size()), SQLITE_STATIC);
        sqlite3_step(insert.get());
        sqlite3_reset(insert.get());
      }
    }
    DatabaseConnection::execute(db, "COMMIT;");
    DatabaseConnection::close(db);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * d.text.size()));
}

BENCHMARK(BM_Floor)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Import)->Unit(benchmark::kMillisecond);

}  // namespace
