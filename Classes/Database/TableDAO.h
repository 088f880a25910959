#pragma once
#include <algorithm>

#include "Database/FieldName.h"
#include "Database/sqliteDAO.h"

// The built-in schema of a table: its column names, written once as one text, and the
// declarations of the columns.
struct TableSchema {
  std::string tableName;
  __FieldName fieldName;
  std::vector<std::string> types;
};
const TableSchema& builtInSchema(kTable table);

// The access class of one table: a process-wide singleton that carries the table's
// built-in schema, created (and given that schema) on first use.
template <typename Derived, kTable Table>
class TableDAO : public sqliteDAO {
 public:
  static Derived* getInstance() {
    static Derived* instance = create();
    return instance;
  }
  static constexpr kTable kTableId = Table;

  // Sets the table name, columns and declarations to the built-in schema.
  virtual void initParam() { applyBuiltInSchema(Table); }
  int createTable() { return sqliteDAO::createTable(); }

 protected:
  TableDAO() = default;

 private:
  static Derived* create() {
    auto* object = new Derived();
    object->initParam();
    return object;
  }
  // The first n names, n being the number of declarations.
  void applyBuiltInSchema(kTable table) {
    const TableSchema& schema = builtInSchema(table);
    const std::vector<std::string>& names = schema.fieldName.names();
    size_t n = std::min(names.size(), schema.types.size());
    setStructure(schema.tableName, std::vector<std::string>(names.begin(), names.begin() + n), schema.types);
  }
};

// Master tables.
class GameMasterDAO final : public TableDAO<GameMasterDAO, kTable::game_master> {};
class AreaDAO final : public TableDAO<AreaDAO, kTable::area> {};
class BannerImageDAO final : public TableDAO<BannerImageDAO, kTable::banner_image> {};
class CharacterDAO final : public TableDAO<CharacterDAO, kTable::character> {};
class GachaDAO final : public TableDAO<GachaDAO, kTable::gacha> {};
class GachaEventDAO final : public TableDAO<GachaEventDAO, kTable::gacha_event> {};
class GachaProbabilityDAO final : public TableDAO<GachaProbabilityDAO, kTable::gacha_probability> {};
class GachaTitleDAO final : public TableDAO<GachaTitleDAO, kTable::gacha_title> {};
class LocalPushDAO final : public TableDAO<LocalPushDAO, kTable::local_push> {};
class ParameterNumberDAO final : public TableDAO<ParameterNumberDAO, kTable::parameter_number> {};
class SCodeDAO final : public TableDAO<SCodeDAO, kTable::s_code> {};
class StageDAO final : public TableDAO<StageDAO, kTable::stage> {};
class StageEventDAO final : public TableDAO<StageEventDAO, kTable::stage_event> {};
class TiledDAO final : public TableDAO<TiledDAO, kTable::tiled> {};
class TiledEventDAO final : public TableDAO<TiledEventDAO, kTable::tiled_event> {};
class VersionMasterDAO final : public TableDAO<VersionMasterDAO, kTable::version_master> {};
class WordDAO final : public TableDAO<WordDAO, kTable::word> {};

// User tables.
class UserAreaDAO final : public TableDAO<UserAreaDAO, kTable::user_area> {};
class UserCharacterDAO final : public TableDAO<UserCharacterDAO, kTable::user_character> {};
class UserReviewDAO final : public TableDAO<UserReviewDAO, kTable::user_review> {};
class UserSCodeDAO final : public TableDAO<UserSCodeDAO, kTable::user_s_code> {};
class UserStageDAO final : public TableDAO<UserStageDAO, kTable::user_stage> {};
class UserStageEventDAO final : public TableDAO<UserStageEventDAO, kTable::user_stage_event> {};
class UserStatusDAO final : public TableDAO<UserStatusDAO, kTable::user_status> {};

// The table class object of a table, by number (null outside the enumeration).
sqliteDAO* tableDAOOf(kTable table);
