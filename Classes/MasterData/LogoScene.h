#pragma once
#include <string>

#include "SceneBase/SceneVane.h"

namespace engine {
class HttpClient;
class HttpResponse;
}  // namespace engine

// The first scene of every start: behind the loading animation it fetches the version
// document, downloads and imports the game-master document when the server has newer data
// (or always asks for it), loads the master tables into the model and moves to the title.
// Every network or import failure ends in a message box whose OK starts a fresh LogoScene.
class LogoScene : public SceneVane {
 public:
  static constexpr const char* kVersionPath = "prd/version-master.json";
  static constexpr const char* kGameMasterPath = "prd/game-master.json.encrypted";
  static constexpr const char* kVersionTag = "VersionMasterData";
  static constexpr const char* kMasterTag = "MasterData";
  static const char* networkErrorMessage();

  static engine::Scene* createScene();
  LogoScene();
  bool init() override;
  void onMoveScene(kSceneType type) override;
  std::string getDescription() const override { return "LogoScene"; }

  void reloadMasterData();
  void onCompleteRequestMaster(engine::HttpClient* client, engine::HttpResponse* response);
  // Kind 1: the version document as received; kind 0: the scrambled game-master document.
  // True when the whole document was imported.
  bool onParse(engine::HttpResponse* response, int kind);
  void initData();
  void moveNextScene();

 private:
  void onCompleteRequestVersion(engine::HttpClient* client, engine::HttpResponse* response);
  void request(const std::string& path, const char* tag,
               void (LogoScene::*handler)(engine::HttpClient*, engine::HttpResponse*));
  // Reads the first row of version_master into the model; false when there is none.
  bool readVersionMaster();
  void showNetworkError();
};
