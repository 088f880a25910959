// corrupt_stage_map DATA_DIR STAGE_ID: flips the first bytes of a stage's map in the stored
// master data, as a damaged page would, through the game's own keyed connection.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "Database/DatabaseConnection.h"
#include "base/FileUtils.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: corrupt_stage_map DATA_DIR STAGE_ID\n");
    return 2;
  }
  engine::FileUtils::getInstance().setWritablePath(argv[1]);
  const std::string path = engine::FileUtils::getInstance().getWritablePath() + "tavisu.db";
  const long long id = std::atoll(argv[2]);
  sqlite3* db = nullptr;
  if (DatabaseConnection::open(path, &db) != SQLITE_OK) return 1;
  std::string map;
  {
    SqlStatement read(db, "SELECT tmx FROM tiled WHERE id = ?;");
    DBRows rows;
    if (read.ok() && read.bindAll({id}) == SQLITE_OK && read.readRows(&rows, 1) && !rows.empty()) map = rows[0]["tmx"];
  }
  int rc = SQLITE_NOTFOUND;
  if (map.size() > 16) {
    for (size_t i = 0; i < 16; ++i) map[i] = static_cast<char>(map[i] ^ 0x55);
    SqlStatement write(db, "UPDATE tiled SET tmx = ? WHERE id = ?;");
    if (write.ok() && write.bindAll({map, id}) == SQLITE_OK) rc = write.run() == SQLITE_DONE ? SQLITE_OK : SQLITE_ERROR;
  }
  DatabaseConnection::close(db);
  std::fprintf(stderr, "corrupt_stage_map: stage %lld: %s\n", id, rc == SQLITE_OK ? "flipped" : "not changed");
  return rc == SQLITE_OK ? 0 : 1;
}
