#pragma once
#include <map>
#include <string>
#include <vector>

#include "base/FileUtils.h"
#include "base/Ref.h"
#include "Manager/CurrentStage.h"
#include "Manager/MasterRecords.h"
#include "Manager/UserRecords.h"

// The one in-memory model of the game: master records, the player's progress, the state that
// passes between scenes and a few caches. Main thread only. Callers change user records
// directly, set the record group's dirty flag and call saveData() when the change must survive.
namespace engine {
class Node;
}  // namespace engine

class GameManager : public engine::Ref {
 public:
  // The scene values of the scene base (1 character select ... 9 title), kept as a plain int
  // so that the model does not depend on the scene layer.
  using SceneType = int;

  static GameManager* getInstance();

  ~GameManager() override;
  virtual CurrentStage getCurrentStage();
  virtual void setCurrentStage(CurrentStage stage);
  virtual SceneType getPreviousScene();
  virtual void setPreviousScene(SceneType scene);
  virtual std::string getAppVersion();
  virtual void setAppVersion(std::string version);
  virtual bool getHasFinishedInitialization();
  virtual void setHasFinishedInitialization(bool finished);
  virtual bool getHasCallbackWatchVideoAd();
  virtual void setHasCallbackWatchVideoAd(bool hasCallback);

  // Loads every user table (fresh-install defaults for empty ones), clears the dirty flags,
  // caches the menu layout files and marks the model initialised. Call once at launch, after
  // the tables exist.
  void initialize();
  // Writes every dirty record group in one transaction. When it fails, every group stays
  // dirty for the next save and the player is told with a message box.
  void saveData();

  void setIsPause(bool pause);
  bool getIsPause();
  // n when 0 <= n <= 5, else 5 (the tutorial is over).
  static int getTutorialStep(int n);
  bool isIOSsubmitVersion();
  bool isIOSHideSCodeVersion();

  std::string getSettingData();
  // Reads "setting.json" from the writable directory into settingData (empty when absent).
  void loadSettingData();
  float getSpeed();
  bool isCollisionVisible();

  // The tile-map document of currentStage; each stage is read from the database once per run.
  std::string getCurrentStageTmx();

  // (Re)reads a layout file into the cache; a missing file is logged and cached empty.
  void setCachedCsbData(const std::string& name);
  // The cached bytes of a layout file, read on first use.
  const engine::Bytes& getCachedCsbBytes(const std::string& name);
  // A new node tree (autoreleased) built from the cached bytes, its sprite sheets loaded first.
  // A file that is missing or not a valid layout gives an empty node, and a log line naming it.
  engine::Node* getNodeFromCachedCsbData(const std::string& name);

  // Grants the rewarded-video coins and saves.
  void addVideoAdIncentive();
  void closeVideoLP();

  void setDirty(UserDataType type) { userDataUpdateFlags[type] = true; }
  bool isDirty(UserDataType type) const;

  // Replaces the model with a fresh one on the next getInstance(). Tests use it to start
  // from an empty model; the game never calls it.
  static void resetInstance();

  std::string settingData;
  bool isPause = false;
  GameMaster gameMaster;
  std::map<int, Area> areas;
  std::string bannerImage;
  std::map<int, Character> characters;
  int gachaCoin = 0;
  GachaEvent gachaEvent;
  std::map<int, std::string> gachaTitles;
  std::map<int, LocalPush> localPushes;
  std::map<std::string, float> parameterNumbers;
  std::map<int, SCode> sCodes;
  std::map<int, Stage> stages;
  std::map<int, StageEvent> stageEvents;
  std::map<int, Tiled> tileds;
  std::map<int, TiledEvent> tiledEvents;
  std::map<int, UserArea> userAreas;
  std::map<int, UserCharacter> userCharacters;
  UserReview userReview;
  std::map<int, UserSCode> userSCodes;
  std::map<int, UserStage> userStages;
  std::map<int, UserStageEvent> userStageEvents;
  UserStatus userStatus;
  VersionMaster versionMaster;
  std::map<std::string, std::string> words;
  std::map<UserDataType, bool> userDataUpdateFlags;
  std::map<std::string, engine::Bytes> cachedCsbData;
  std::vector<int> gachaLots;
  std::vector<int> tutorialGachaLots;
  CurrentStage currentStage;
  SceneType previousScene = 0;
  std::string appVersion;
  bool hasFinishedInitialization = false;
  std::map<std::string, int> iconAdHandles;
  bool isVideoAdUnavailable = false;
  bool isVideoAdLoaded = false;
  bool hasVideoAdReward = false;
  bool hasCallbackWatchVideoAd = false;

 private:
  GameManager() = default;
  void cacheCsbFile(const std::string& name, const char* caller);
  void tellSaveFailed();

  // The database could not be opened at initialize(); saving stays off for this run.
  bool progressUnreadable = false;
  // The failed-save box is on screen.
  bool saveFailureShown = false;
};
