/*
 * Declares a scene whose own state is small: a stage type, a page number and a pointer to its
 * layout, which start as normal, 0 and null. Button taps arrive in the push handlers, while the
 * private helpers carry out what several of them may share, such as closing a popup or scrolling
 * by a step. Questions about areas, pages and cleared stages are static, so they can be asked
 * without a scene.
 */
#pragma once
#include "Manager/CurrentStage.h"
#include "SceneBase/ButtonVaneAdapter.h"
#include "SceneBase/SceneVane.h"

namespace engine {
// Named only through pointers in this header, so a declaration is enough here; a source file that
// calls into PageView or Ref has to include the full class.
class PageView;
class Ref;
}  // namespace engine

// The hub between the title and level play: pages of stage buttons per area and a second set
// for the events that are on, the coins and the equipped character, area opening, the review
// request and bonus, the interstitial and the icon ad.
class StageSelectScene : public SceneVane, private ButtonVaneAdapter<int> {
 public:
  // Unscoped, so an id converts to the int that ButtonVaneAdapter<int> is keyed by without a cast.
  // Two buttons must not share a value.
  enum kButton {
    kButtonBack = 0,
    kButtonCharacterSelect = 1,
    kButtonCloseReviewIncentive = 2,
    kButtonCloseWarning = 3,
    kButtonEvent = 4,
    kButtonTessaron = 5,
    kButtonLeft = 6,
    kButtonNormal = 7,
    kButtonRight = 8,
  };
  static constexpr const char* kLayoutFile = "stage_select.csb";
  static constexpr const char* kHeaderFile = "stage_select_header.csb";
  static constexpr const char* kPopupFile = "common_popup.csb";
  static constexpr const char* kRegistryName = "stage_select";

  static engine::Scene* createScene() { return SceneVane::createSceneOf<StageSelectScene>(); }

  StageSelectScene();
  std::string getDescription() const override { return "StageSelectScene"; }
  bool init() override;
  void update(float dt) override;
  void onMoveScene(kSceneType type) override;

  virtual StageType getCurrentStageSelectType() const { return currentStageSelectType; }
  // Only stores the type. Neither the page number nor the pages on display change with it, so a
  // caller that needs them in step has to update them as well.
  virtual void setCurrentStageSelectType(StageType type) { currentStageSelectType = type; }
  virtual int getCurrentStageSelectPage() const { return currentStageSelectPage; }
  virtual void setCurrentStageSelectPage(int page) { currentStageSelectPage = page; }

  void setPageView();
  void showNormalPage();
  void showEventPage();
  void updateLabelPage();
  void setHeader();
  void setUserStatus();
  void setCharacterInformation();
  void setBackgroundColor(StageType type, int areaId);
  void addPageViewEventListener();
  // This screen's own review request (the "never" choice only after the first time).
  void showReviewPopup();
  void cbReviewAlert(int result);

  // Being static, it can't read currentStageSelectType; the caller says which set of stages it
  // means.
  static int getMaxPage(StageType type);
  static bool isStageClear(StageType type, int id);
  static bool hasInSessionStageEvent();
  static int getCurrentUserAreaId();
  static bool isOpenedAreaByStageId(int stageId);
  static void updateUserAreaOpened();

  void pushBack(engine::Ref* sender, ButtonVane::TouchType type);
  void pushCharacterSelect(engine::Ref* sender, ButtonVane::TouchType type);
  void pushCloseReviewIncentive(engine::Ref* sender, ButtonVane::TouchType type);
  void pushCloseWarningPopup(engine::Ref* sender, ButtonVane::TouchType type);
  void pushEventStage(engine::Ref* sender, ButtonVane::TouchType type);
  void pushTessaronWall(engine::Ref* sender, ButtonVane::TouchType type);
  void pushLeft(engine::Ref* sender, ButtonVane::TouchType type);
  void pushNormalStage(engine::Ref* sender, ButtonVane::TouchType type);
  void pushRight(engine::Ref* sender, ButtonVane::TouchType type);
  // Has the same signature as the button handlers, though kButton holds no id for the page view.
  void pushPageView(engine::Ref* sender, ButtonVane::TouchType type);

  engine::Node* getLayout() const { return layout; }
  engine::PageView* getPageView(StageType type) const;

 private:
  void placeForShortScreen();
  void registerButtons();
  void onPageTurned(StageType type);
  void showWarningPopup(int areaId);
  void payReviewIncentive();
  void showInterstitialIfDue();
  void showIconAdForScreen();
  void switchType(StageType type, int button, const char* transition, const char* loop);
  void leaveWith(int button, kSceneType target);
  void closePopup(int button, const char* name, const char* file, std::function<void()> afterClose);
  void scrollBy(int step);

  StageType currentStageSelectType = StageType::kNormal;
  int currentStageSelectPage = 0;
  // A plain pointer without ownership in its type; getLayout() returns null until it is set.
  engine::Node* layout = nullptr;
};
