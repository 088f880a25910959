/*
 * Declares the scene that lists the characters and lets the player equip one. Its state is small:
 * the roster built when the list is filled, the layout node set by init, and the id shown in the
 * latest description popup. Button handlers share one signature so that bind can register any of
 * them as a member pointer, and those that act on a character read the stored id.
 */
#pragma once
#include <map>
#include <vector>

#include "SceneBase/ButtonVaneAdapter.h"
#include "SceneBase/SceneVane.h"

namespace engine {
class ListView;
class Ref;
}  // namespace engine

// The characters in a grid of three per row: owned ones with thumbnail and name, the others
// as locked frames; a description popup to equip one or share it; the gacha and video buttons.
class CharacterSelectScene : public SceneVane, private ButtonVaneAdapter<int> {
 public:
  // Keys for binding, locking and unlocking. Values must stay at 10 or below, because list cells
  // use their character id + 10 as button id, starting at 11.
  enum kButton {
    kButtonBack = 0,
    kButtonCancel = 1,
    kButtonClose = 2,
    kButtonCloseVideoAdIncentive = 4,
    kButtonGacha = 5,
    kButtonMovie = 6,
    kButtonSend = 7,
    kButtonSelect = 8,
    kButtonShare = 9,
    kButtonTwitter = 10,
  };
  static constexpr const char* kLayoutFile = "chara_select.csb";
  static constexpr const char* kPopupFile = "chara_select_popup.csb";
  static constexpr const char* kGachaButtonFile = "game_popup_button_gacha.csb";
  static constexpr const char* kPopupName = "popupCharacterDescription";
  static constexpr const char* kRegistryName = "character_select";

  static engine::Scene* createScene() { return SceneVane::createSceneOf<CharacterSelectScene>(); }

  CharacterSelectScene();
  std::string getDescription() const override { return "CharacterSelectScene"; }
  bool init() override;
  void update(float dt) override;
  void onMoveScene(kSceneType type) override;

  void initializeListView();
  void setGachaButton();
  void showCharacterDescriptionPopup(int id);
  void updateEquipVisible(int id, bool visible);
  // Equips descriptionCharacterId without checking ownership; the caller has to do that first, as
  // pushSelect does.
  void updateUserCharacter();

  void pushBack(engine::Ref* sender, ButtonVane::TouchType type);
  void pushCancel(engine::Ref* sender, ButtonVane::TouchType type);
  void pushClose(engine::Ref* sender, ButtonVane::TouchType type);
  void pushCloseVideoAdIncentive(engine::Ref* sender, ButtonVane::TouchType type);
  void pushGacha(engine::Ref* sender, ButtonVane::TouchType type);
  void pushMovie(engine::Ref* sender, ButtonVane::TouchType type);
  void pushSelect(engine::Ref* sender, ButtonVane::TouchType type);
  void pushShare(engine::Ref* sender, ButtonVane::TouchType type);
  void pushTweet(engine::Ref* sender, ButtonVane::TouchType type);
  void pushSendTwitter(engine::Ref* sender, ButtonVane::TouchType type);
  void pushSendFacebook(engine::Ref* sender, ButtonVane::TouchType type);
  void pushCharacter(engine::Ref* sender, ButtonVane::TouchType type);

  engine::Node* getLayout() const { return layout; }
  // Null when the layout has no such node or the node is not a list view.
  engine::ListView* getListView() const;
  int getDescriptionCharacterId() const { return descriptionCharacterId; }
  const std::vector<int>& getListedCharacterIds() const { return listedCharacterIds; }

 private:
  using Handler = void (CharacterSelectScene::*)(engine::Ref*, ButtonVane::TouchType);
  void bind(int id, engine::Node* root, const char* path, Handler handler, int tag = -1);
  void showLayout();
  void showIconAdForScreen();
  void fillDescriptionPopup(engine::Node* popup, int id);
  void share(ShareType type, int button, Handler send);
  // file names the layout whose "hide" animation is played on popup; afterClose may be empty.
  void closePopup(int button, engine::Node* popup, const char* file, std::function<void()> afterClose);

  // 0 until the first popup opens. It keeps its value after the popup closes.
  int descriptionCharacterId = 0;
  std::map<int, int> displayOrderToId;
  // Position in this vector is the list index of the cell, so it must not change without refilling
  // the grid.
  std::vector<int> listedCharacterIds;
  // Null until init has added it to the scene; every target path except those of popups and alerts
  // starts here.
  engine::Node* layout = nullptr;
};
