#pragma once
#include <string>

#include "MasterData/ImportResult.h"
#include "MasterData/ParseCenter.h"
#include "SceneBase/SceneVane.h"

namespace engine {
class HttpClient;
class HttpResponse;
}  // namespace engine

// The first scene of every start: behind the loading animation it fetches the version
// document, downloads and imports the game-master document when the server has newer data
// (or always asks for it), loads the master tables into the model and moves to the title.
// A network failure ends in a message box whose OK starts a fresh LogoScene. A refused
// document or a storage failure lets a player who already has usable master data go on to
// the title with it (the stored version stays, so the next start tries again); a fresh
// install gets the retry box.
class LogoScene : public SceneVane {
 public:
  static constexpr const char* kVersionPath = "prd/version-master.json";
  static constexpr const char* kGameMasterPath = "prd/game-master.json.encrypted";
  static constexpr const char* kVersionTag = "VersionMasterData";
  static constexpr const char* kMasterTag = "MasterData";
  static const char* networkErrorMessage();
  // Shown when the database cannot take the downloaded data (full disk, read-only, I/O).
  static const char* storageErrorMessage();

  static engine::Scene* createScene();
  LogoScene();
  bool init() override;
  void onMoveScene(kSceneType type) override;
  std::string getDescription() const override { return "LogoScene"; }

  void reloadMasterData();
  void onCompleteRequestMaster(engine::HttpClient* client, engine::HttpResponse* response);
  // Kind 1: the version document as received, parsed and kept (its table is written only
  // when it changed); kind 0: the scrambled game-master document, imported with the version
  // in one transaction. True when the document parsed and nothing failed.
  bool onParse(engine::HttpResponse* response, int kind);
  void initData();
  void moveNextScene();

 private:
  void onCompleteRequestVersion(engine::HttpClient* client, engine::HttpResponse* response);
  void request(const std::string& path, const char* tag,
               void (LogoScene::*handler)(engine::HttpClient*, engine::HttpResponse*));
  // The version document's first row into the model; false when there is none.
  bool readVersionMaster();
  void showNetworkError();
  // The failed import's answer: on to the title with the stored data when it is usable,
  // else the retry box (a storage failure first says so with its own text).
  void carryOnAfter(const ImportResult& result);
  void goOn();

  ParseCenter versionDocument_{ParseCenter::kMasterType::kVersion};
  ImportResult lastImport_;
};
