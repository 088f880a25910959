/*
 * Runs the stage select screen: two page views, for normal stages and events, share one set of
 * arrows, one page label and one background. currentStageSelectType says which view those shared
 * parts follow, and currentStageSelectPage remembers the last normal page whose area is opened;
 * both come from the user status in init and go back to it in onMoveScene. A tap on a stage is
 * turned from its widget tag into a stage, checked, and stored in the model before the move to the
 * game. The screen also handles the review prompt and its coin reward, ads and the locked-area
 * warning.
 */
#include "Menu/StageSelectScene.h"

#include <algorithm>

#include "BuildSettings.h"
#include "Manager/CoinLedger.h"
#include "Manager/GameManager.h"
#include "Menu/StageSelectPages.h"
#include "Menu/StageSelectRules.h"
#include "Native/AMoAdModule.h"
#include "Native/CommonNativeBridge.h"
#include "Native/IMobileModule.h"
#include "SceneBase/CsbUtil.h"
#include "Manager/GameRules.h"
#include "SceneBase/SoundManager.h"
#include "SceneBase/ScreenShape.h"
#include "base/Log.h"
#include "scene/Director.h"
#include "ui/PageView.h"

namespace {

constexpr float kIconAdScreen = 1440;
constexpr float kPageViewLift = 110;
constexpr const char* kWarningPopup = "popupWarning";
constexpr const char* kReviewIncentivePopup = "popupReviewIncentive";
constexpr const char* kReviewIncentiveFile = "game_popup_unlock.csb";
// Tells the player that clearing %d more stages in the previous area will open this one. It is
// used as a format string, so it must keep exactly one %d.
constexpr const char* kWarningText = "前のエリアで\nあと%dステージクリアすれば\nこのエリアが解放されます";

GameManager& model() { return *GameManager::getInstance(); }
engine::Size visibleSize() { return engine::Director::getInstance()->getVisibleSize(); }

// A missing word is logged and comes back as an empty string, so callers can go on with a blank
// text or test for it.
std::string wordOf(const char* name) {
  const auto& words = model().words;
  auto found = words.find(name);
  if (found != words.end()) return found->second;
  engine::log("StageSelectScene: the word \"%s\" is missing", name);
  return "";
}

// The parameter pair of an icon ad position; false (logged) when the master data lacks one.
bool iconAdParameters(const char* xName, const char* yName, float* x, float* y) {
  const auto& numbers = model().parameterNumbers;
  auto fx = numbers.find(xName);
  auto fy = numbers.find(yName);
  if (fx == numbers.end() || fy == numbers.end()) {
    engine::log("StageSelectScene: no icon ad position (%s, %s); no icon ad", xName, yName);
    return false;
  }
  *x = fx->second;
  *y = fy->second;
  return true;
}

}  // namespace

StageSelectScene::StageSelectScene() { sceneName = "stageSelect"; }

// The saved page is checked before the page views are built, and the layout must exist before the
// calls below that search in it.
bool StageSelectScene::init() {
  if (!SceneVane::init()) return false;
  GameManager& m = model();
  currentStageSelectType = m.userStatus.currentStageSelectType;
  currentStageSelectPage = m.userStatus.currentStageSelectPage;
  const int pages = getMaxPage(StageType::kNormal);
  // A saved page can lie outside the current pages: page 5 with 3 pages falls back to 0. With no
  // pages at all a non-negative value is kept, and setPageView checks it against the real page
  // list.
  if (currentStageSelectPage < 0 || (pages > 0 && currentStageSelectPage >= pages)) {
    engine::log("StageSelectScene: saved page %d is outside 0..%d; showing the first", currentStageSelectPage,
                pages - 1);
    currentStageSelectPage = 0;
  }

  layout = m.getNodeFromCachedCsbData(kLayoutFile);
  layout->setPosition(0, 0);
  addChild(layout, 0, "background");
  addBannerBackground();
  placeForShortScreen();
  // The entrance starts a moment later, not inside init, and the header's own animation begins
  // once "show" has ended.
  scheduleOnce(
      [this](float) { CsbUtil::playCsbAnimation(kLayoutFile, layout, "show", false, [this] { setHeader(); }); }, 0.01f,
      "show");

  setPageView();
  setUserStatus();
  setCharacterInformation();
  registerButtons();
  if (!isTutorialGachaDone()) lockButton(kButtonEvent, false, true);
  // Areas earned since the last visit open here. This can follow the building of the pages,
  // because they do not read whether an area is opened; that is checked on a page turn and on a
  // tap.
  updateUserAreaOpened();

  if (m.userReview.canShowPopup) {
    // Cleared before showing, so the prompt does not return on the next visit unless the flag is
    // set again.
    m.userReview.canShowPopup = false;
    m.setDirty(UserDataType::kUserReview);
    showReviewPopup();
  }
  showInterstitialIfDue();
  showIconAdForScreen();
  NativeExt::CommonNativeBridge::sendScreen(sceneName);
  prepareAheadOf(kSceneGame);  // a stage opened from here builds from memory
  // Starts the per-frame update, which waits for the review reward flag.
  scheduleUpdate();
  return true;
}

void StageSelectScene::placeForShortScreen() {
  if (!ScreenShape::isShort()) return;
  const float d = ScreenShape::shortfall();
  CsbUtil::updateTargetPositionYBy(layout, "//stage_select_header", -d);
  // Lifted by up to 110, never lowered: lower, the pages would lie on their label and the panel.
  for (const char* path : {"//page_view", "//page_view_event", "//button_left", "//button_right"}) {
    // With a shortfall of 40 the pages rise by 70; from 110 on they stay where they are.
    CsbUtil::updateTargetPositionYBy(layout, path, std::max(0.f, kPageViewLift - d));
  }
  // The pages, their arrows and label and the character panel between the banner and the header.
  float headerBottom = 0, headerTop = 0;
  // Measured after the header has been moved down, since its new lower edge is the upper limit for
  // the group. Without a shown header the group is not fitted.
  if (ScreenShape::shownBox(CsbUtil::findTarget(layout, "//stage_select_header"), headerBottom, headerTop)) {
    ScreenShape::fitBetween(
        layout, {"page_view", "page_view_event", "button_left", "button_right", "page_indicator", "chara_info"},
        ScreenShape::kBannerHeight + 10, headerBottom - 5);
  }
}

void StageSelectScene::registerButtons() {
  initBtn();
  using Handler = void (StageSelectScene::*)(engine::Ref*, ButtonVane::TouchType);
  const struct {
    int id;
    const char* path;
    Handler handler;
  } buttons[] = {
      {kButtonBack, "//button_back", &StageSelectScene::pushBack},
      {kButtonNormal, "//button_normal", &StageSelectScene::pushNormalStage},
      {kButtonEvent, "//button_event", &StageSelectScene::pushEventStage},
      {kButtonCharacterSelect, "//button_change", &StageSelectScene::pushCharacterSelect},
      {kButtonLeft, "//button_left", &StageSelectScene::pushLeft},
      {kButtonRight, "//button_right", &StageSelectScene::pushRight},
      {kButtonTessaron, "//button_tessaron", &StageSelectScene::pushTessaronWall},
  };
  for (const auto& button : buttons) {
    addBtnDefaultInfo(button.id, layout, button.path);
    // Copied out of the table because the table is local to this method, while the registered
    // callback runs later.
    const Handler handler = button.handler;
    registerBtnFuncEnded(button.id, [this, handler](engine::Ref* sender, ButtonVane::TouchType type) {
      (this->*handler)(sender, type);
    });
  }
}

// Null when the layout has no such page view; the callers test for it.
engine::PageView* StageSelectScene::getPageView(StageType type) const {
  return dynamic_cast<engine::PageView*>(
      CsbUtil::findTarget(layout, type == StageType::kEvent ? "//page_view_event" : "//page_view"));
}

// Fills both views, registers the stage buttons of both in one pass, then shows the view of the
// saved type. Later switches between the types change visibility and do not refill the pages.
void StageSelectScene::setPageView() {
  std::vector<StageSelectPages::StageButton> buttons =
      StageSelectPages::fillNormalPages(getPageView(StageType::kNormal));
  engine::PageView* normalView = getPageView(StageType::kNormal);
  // Restores the remembered page, after a check against the pages really built.
  if (normalView && currentStageSelectPage < static_cast<int>(normalView->getPages().size())) {
    normalView->setCurrentPageIndex(static_cast<size_t>(currentStageSelectPage));
  }
  const std::vector<StageSelectPages::StageButton> events =
      StageSelectPages::fillEventPages(getPageView(StageType::kEvent));
  buttons.insert(buttons.end(), events.begin(), events.end());
  // This concerns the parts both views share. updateLabelPage, reached below through
  // showNormalPage or showEventPage, sets the same four again for the type shown, so the normal
  // pages get their navigation back.
  if (events.empty()) {
    for (const char* path : {"//button_left", "//button_right", "//label_page", "//page_bg"}) {
      CsbUtil::setTargetVisible(layout, path, false);
    }
  }
  for (const StageSelectPages::StageButton& button : buttons) {
    // The tag serves both as the button id and as the widget's tag, from which pushPageView works
    // out the stage.
    addBtnDefaultInfo(button.tag, button.stageNode, button.buttonPath, button.tag);
    registerBtnFuncEnded(button.tag,
                         [this](engine::Ref* sender, ButtonVane::TouchType type) { pushPageView(sender, type); });
    if (!button.greyed) continue;
    lockButton(button.tag, false, true);
    CsbUtil::setTargetOpacity(button.stageNode, "//label_stage", 0.3f);
    CsbUtil::setTargetColor(button.stageNode, "//label_stage", "#000000");
  }
  if (currentStageSelectType == StageType::kEvent) {
    showEventPage();
  } else {
    showNormalPage();
  }
  addPageViewEventListener();
}

// Expects currentStageSelectType to be set to normal already, as the tint and the label are both
// chosen from it.
void StageSelectScene::showNormalPage() {
  CsbUtil::setTargetVisible(layout, "//page_view", true);
  CsbUtil::setTargetVisible(layout, "//page_view_event", false);
  engine::PageView* view = getPageView(StageType::kNormal);
  // One page holds one area, so page index 0 is area 1; without a view area 1 is assumed.
  setBackgroundColor(currentStageSelectType, view ? static_cast<int>(view->getCurrentPageIndex()) + 1 : 1);
  updateLabelPage();
}

void StageSelectScene::showEventPage() {
  CsbUtil::setTargetVisible(layout, "//page_view", false);
  CsbUtil::setTargetVisible(layout, "//page_view_event", true);
  setBackgroundColor(currentStageSelectType, 0);
  updateLabelPage();
}

// The index counts from 0 and the label from 1: index 0 of 3 pages shows "1/3" with the left arrow
// hidden, and index 2 shows "3/3" with the right one hidden.
void StageSelectScene::updateLabelPage() {
  engine::PageView* view = getPageView(currentStageSelectType);
  if (!view) return;
  // Without any event on, the single "closed" page has no navigation at all.
  const int k = static_cast<int>(view->getCurrentPageIndex());
  const int pages = getMaxPage(currentStageSelectType);
  const bool navigable = pages > 0 && (currentStageSelectType == StageType::kNormal || hasInSessionStageEvent());
  CsbUtil::attachText(layout, "//label_page", engine::formatString("%d/%d", k + 1, pages));
  CsbUtil::setTargetVisible(layout, "//label_page", navigable);
  CsbUtil::setTargetVisible(layout, "//page_bg", navigable);
  CsbUtil::setTargetVisible(layout, "//button_left", navigable && k != 0);
  CsbUtil::setTargetVisible(layout, "//button_right", navigable && k + 1 != pages);
}

void StageSelectScene::setBackgroundColor(StageType type, int areaId) {
  std::string color = StageSelectRules::backgroundColorOf(type, areaId);
  if (color.empty()) {
    engine::log("StageSelectScene: area %d has no known colour; background left untinted", areaId);
    // White also replaces the tint of the page shown before, which would otherwise stay on.
    color = "#FFFFFF";
  }
  CsbUtil::setTargetColor(layout, "//stage_select_background", color);
}

void StageSelectScene::setHeader() {
  engine::Node* header = CsbUtil::findTarget(layout, "//stage_select_header");
  if (!header) return;
  if (currentStageSelectType == StageType::kEvent) {
    // On the event type the header first plays its change from normal to event and then loops.
    CsbUtil::playCsbAnimation(kHeaderFile, header, "normal_to", false, [header] {
      CsbUtil::playCsbAnimation(kHeaderFile, header, "event_loop", true, nullptr);
    });
  } else {
    CsbUtil::playCsbAnimation(kHeaderFile, header, "normal_loop", true, nullptr);
  }
  // The balloon needs an event that is on now and the finished tutorial gacha, the same condition
  // under which init leaves the event button unlocked.
  CsbUtil::setTargetVisible(header, "//event_balloon", hasInSessionStageEvent() && isTutorialGachaDone());
}

void StageSelectScene::setUserStatus() {
  CsbUtil::attachText(CsbUtil::findTarget(layout, "//status"), "//label_coin",
                      engine::formatString("%d", model().userStatus.coin));
}

void StageSelectScene::setCharacterInformation() {
  engine::Node* info = CsbUtil::findTarget(layout, "//chara_info");
  const int id = model().userStatus.characterId;
  auto character = model().characters.find(id);
  if (character == model().characters.end()) {
    engine::log("StageSelectScene: the equipped character %d is not in the master data", id);
    CsbUtil::attachText(info, "//label_chara_name", "");
    return;
  }
  CsbUtil::attachText(info, "//label_chara_name", character->second.name);
  engine::Node* placeholder = CsbUtil::findTarget(info, "//chara");
  if (!placeholder || !placeholder->getParent()) return;
  // File numbers start at 0, so character 1 loads "chara/chara_0.csb".
  const std::string file = engine::formatString("%s%d%s", "chara/chara_", id - 1, ".csb");
  engine::Node* chara = model().getNodeFromCachedCsbData(file);
  chara->setPosition(placeholder->getPosition());
  // Parent and depth are read before the placeholder is removed, as it may not exist afterwards.
  // The new node takes over its place and the name "chara".
  engine::Node* parent = placeholder->getParent();
  const int z = placeholder->getLocalZOrder();
  placeholder->removeFromParent();
  parent->addChild(chara, z, "chara");
  CsbUtil::playCsbAnimation(file, chara, "info", true, nullptr);
}

void StageSelectScene::addPageViewEventListener() {
  for (StageType type : {StageType::kNormal, StageType::kEvent}) {
    engine::PageView* view = getPageView(type);
    if (!view) continue;
    view->addEventListener(whileAlive<engine::Ref*, engine::PageView::EventType>(
        [this, type](engine::Ref*, engine::PageView::EventType) { onPageTurned(type); }));
  }
}

// Event pages just refresh tint and label. A normal page is remembered only if its area is opened,
// so swiping to a locked area does not change the page that is saved. For a locked area the tint
// changes, but label and arrows stay as they were and the warning appears.
void StageSelectScene::onPageTurned(StageType type) {
  engine::PageView* view = getPageView(type);
  if (!view) return;
  if (type == StageType::kEvent) {
    setBackgroundColor(type, 0);
    updateLabelPage();
    return;
  }
  const int page = static_cast<int>(view->getCurrentPageIndex());
  const int area = page + 1;
  setBackgroundColor(type, area);
  if (StageSelectRules::isAreaOpened(area)) {
    currentStageSelectPage = page;
    updateLabelPage();
    return;
  }
  // Looked up by name, so further page turns do not stack a second warning on the first.
  if (!getChildByName(kWarningPopup)) showWarningPopup(area);
}

void StageSelectScene::showWarningPopup(int areaId) {
  engine::Node* popup = model().getNodeFromCachedCsbData(kPopupFile);
  const engine::Size size = visibleSize();
  popup->setPosition(size.width / 2, size.height / 2);
  // When the popup is not added, the close button is not registered either.
  if (!addPopup(popup, getPopupZOrder(), kWarningPopup)) return;
  CsbUtil::playCsbAnimation(kPopupFile, popup, "show", false, nullptr);
  // The condition for opening an area lies in the one before it, so a warning for area 3 asks
  // about area 2.
  CsbUtil::attachText(popup, "//label_description",
                      engine::formatString(kWarningText, GameRules::getRequiredStageClearCount(areaId - 1)));
  // Registered again for each popup, because the button belongs to the newly loaded node.
  addBtnDefaultInfo(kButtonCloseWarning, popup, "//button_close", kButtonCloseWarning);
  registerBtnFuncEnded(kButtonCloseWarning, [this](engine::Ref* sender, ButtonVane::TouchType type) {
    pushCloseWarningPopup(sender, type);
  });
}

// The flag is polled each frame, so a reward granted while the screen is open is paid without
// reopening it.
void StageSelectScene::update(float dt) {
  if (model().userReview.canGetReviewIncentive) payReviewIncentive();
}

void StageSelectScene::payReviewIncentive() {
  GameManager& m = model();
  // Cleared before the coins are added, so the next frame does not pay a second time.
  m.userReview.canGetReviewIncentive = false;
  m.setDirty(UserDataType::kUserReview);
  CoinLedger::change(m.userStatus, m.gameMaster.reviewIncentiveCoin, "review");
  m.setDirty(UserDataType::kUserStatus);
  showReviewIncentivePopup();
  SoundManager::playSE("se_coin_get");
  if (engine::Node* popup = getChildByName(kReviewIncentivePopup)) {
    addBtnDefaultInfo(kButtonCloseReviewIncentive, popup, "//button_close");
    registerBtnFuncEnded(kButtonCloseReviewIncentive, [this](engine::Ref* sender, ButtonVane::TouchType type) {
      pushCloseReviewIncentive(sender, type);
    });
  }
  // Refreshes the coin label, which does not follow the model by itself.
  setUserStatus();
}

void StageSelectScene::showInterstitialIfDue() {
  GameManager& m = model();
  if (!m.userStatus.canShowInterstitialAd) return;
  // One showing per flag: it is cleared and marked dirty before the ad is requested.
  m.userStatus.canShowInterstitialAd = false;
  m.setDirty(UserDataType::kUserStatus);
  NativeExt::AMoAdModule::showInterstitialAd(build_settings::kAmoadInterstitialSlot);
}

void StageSelectScene::showIconAdForScreen() {
  if (visibleSize().height <= kIconAdScreen) return;
  float x = 0, y = 0;
  if (!iconAdParameters("icon_ad_x_stage_select", "icon_ad_y_stage_select", &x, &y)) return;
  const engine::Size display = NativeExt::IMobileModule::getDisplaySize();
  // Both values are scaled by the display's width, and y is turned from a distance above the
  // bottom into one below the top. On a 1080 by 1920 display, x = 480 gives 540 and y = 96 gives
  // 1920 - 108 = 1812.
  iconAdX = x / 960.f * display.width;
  iconAdY = display.height - y / 960.f * display.width;
  showIconAd();
}

void StageSelectScene::showReviewPopup() {
  GameManager& m = model();
  const std::string title = wordOf("review_title");
  const std::string text = wordOf("review_text");
  const std::string yes = wordOf("review_button_yes");
  const std::string no = wordOf("review_button_no");
  auto answer = whileAlive<int>([this](int result) { cbReviewAlert(result); });
  // The shell answers with the label's position: 0 "later", 1 "review", 2 "never".
  if (!m.userReview.hasShownInitialPopup) {
    m.userReview.hasShownInitialPopup = true;
    m.setDirty(UserDataType::kUserReview);
    NativeExt::CommonNativeBridge::showReview(answer, title, text, no, yes);
    return;
  }
  NativeExt::CommonNativeBridge::showReview(answer, title, text, no, yes, wordOf("review_button_never"));
}

// Answer 0 changes nothing, so the prompt may come again later.
void StageSelectScene::cbReviewAlert(int result) {
  if (result == 1) {
    commonReview();
  } else if (result == 2) {
    model().userReview.neverShowPopupAgain = true;
    model().setDirty(UserDataType::kUserReview);
  }
}

// These forward to StageSelectRules; updateUserAreaOpened drops the returned count, as init has no
// use for it.
int StageSelectScene::getMaxPage(StageType type) { return StageSelectRules::getMaxPage(type); }
bool StageSelectScene::isStageClear(StageType type, int id) { return StageSelectRules::isStageClear(type, id); }
bool StageSelectScene::hasInSessionStageEvent() { return StageSelectRules::hasInSessionStageEvent(); }
int StageSelectScene::getCurrentUserAreaId() { return StageSelectRules::getCurrentUserAreaId(); }
bool StageSelectScene::isOpenedAreaByStageId(int stageId) { return StageSelectRules::isOpenedAreaByStageId(stageId); }
void StageSelectScene::updateUserAreaOpened() { StageSelectRules::updateUserAreaOpened(); }

// The move waits for the end of the hide animation; the button is locked first, so that a second
// tap does not start it twice.
void StageSelectScene::leaveWith(int button, kSceneType target) {
  lockButton(button, true, false);
  CsbUtil::playCsbAnimation(kLayoutFile, layout, "hide", false, [this, target] { moveScene(target); });
}

void StageSelectScene::pushBack(engine::Ref*, ButtonVane::TouchType) { leaveWith(kButtonBack, kSceneTitle); }

void StageSelectScene::pushCharacterSelect(engine::Ref*, ButtonVane::TouchType) {
  leaveWith(kButtonCharacterSelect, kSceneCharacterSelect);
}

// `afterClose` runs as soon as the hide animation has started, not when it ends. The popup stays a
// child under its name until the animation is over, and is then removed and the button unlocked.
void StageSelectScene::closePopup(int button, const char* name, const char* file, std::function<void()> afterClose) {
  lockButton(button, true, false);
  engine::Node* popup = getChildByName(name);
  if (!popup) {
    // Without a popup no animation will unlock the button, so it is done here.
    unlockButton(button);
    return;
  }
  CsbUtil::playCsbAnimation(file, popup, "hide", false, [this, button, popup] {
    unlockButton(button);
    popup->removeFromParent();
  });
  if (afterClose) afterClose();
}

void StageSelectScene::pushCloseWarningPopup(engine::Ref*, ButtonVane::TouchType) {
  closePopup(kButtonCloseWarning, kWarningPopup, kPopupFile, [this] {
    engine::PageView* view = getPageView(StageType::kNormal);
    // Brings the view back from the locked page to the highest opened area: area 3 is page 2. The
    // scroll runs while the popup is still fading out.
    const int page = getCurrentUserAreaId() - 1;
    if (view && page >= 0 && page < static_cast<int>(view->getPages().size()))
      view->scrollToPage(static_cast<size_t>(page));
  });
}

void StageSelectScene::pushCloseReviewIncentive(engine::Ref*, ButtonVane::TouchType) {
  closePopup(kButtonCloseReviewIncentive, kReviewIncentivePopup, kReviewIncentiveFile, nullptr);
}

// Header animation and page change start together, and the button stays locked until the
// transition ends and the loop begins.
void StageSelectScene::switchType(StageType type, int button, const char* transition, const char* loop) {
  lockButton(button, true, false);
  engine::Node* header = CsbUtil::findTarget(layout, "//stage_select_header");
  // Copied into a string that the callback owns, as the callback runs after this method has
  // returned.
  const std::string loopName = loop;
  CsbUtil::playCsbAnimation(kHeaderFile, header, transition, false, [this, header, button, loopName] {
    unlockButton(button);
    CsbUtil::playCsbAnimation(kHeaderFile, header, loopName, true, nullptr);
  });
  // Must be set before the calls below, which choose tint, label and arrows by it.
  currentStageSelectType = type;
  if (type == StageType::kEvent) {
    showEventPage();
  } else {
    showNormalPage();
  }
}

void StageSelectScene::pushNormalStage(engine::Ref*, ButtonVane::TouchType) {
  switchType(StageType::kNormal, kButtonNormal, "event_to", "normal_loop");
}

void StageSelectScene::pushEventStage(engine::Ref*, ButtonVane::TouchType) {
  switchType(StageType::kEvent, kButtonEvent, "normal_to", "event_loop");
}

// Only the sign of `step` counts: the view moves one page, and at either end nothing happens.
void StageSelectScene::scrollBy(int step) {
  engine::PageView* view = getPageView(currentStageSelectType);
  if (!view) return;
  const int index = static_cast<int>(view->getCurrentPageIndex());
  if (step < 0 && index > 0) view->scrollToPage(static_cast<size_t>(index - 1));
  if (step > 0 && index + 1 != getMaxPage(currentStageSelectType)) view->scrollToPage(static_cast<size_t>(index + 1));
}

void StageSelectScene::pushLeft(engine::Ref*, ButtonVane::TouchType) { scrollBy(-1); }
void StageSelectScene::pushRight(engine::Ref*, ButtonVane::TouchType) { scrollBy(1); }

void StageSelectScene::pushTessaronWall(engine::Ref*, ButtonVane::TouchType) {
  const std::string url = wordOf("tessaron_wall_android");
  // An empty address, which is also what a missing word gives, opens no browser.
  if (!url.empty()) NativeExt::CommonNativeBridge::launchBrowser(url);
}

// The area check applies to normal stages; events have no area.
void StageSelectScene::pushPageView(engine::Ref* sender, ButtonVane::TouchType) {
  auto* button = dynamic_cast<engine::Widget*>(sender);
  if (!button) return;
  const CurrentStage stage = StageSelectRules::stageOfTag(button->getTag());
  if (stage.type == StageType::kNormal && !isOpenedAreaByStageId(stage.id)) {
    engine::log("stageId: %d is not opend area", stage.id);
    return;
  }
  const float moved = button->getTouchEndPosition().x - button->getTouchBeganPosition().x;
  // Stage buttons let drags through to the page view, so a swipe can also end as a tap here.
  // Movement of more than a twentieth of the width either way is ignored: on a width of 1080, more
  // than 54.
  if (moved > visibleSize().width / 20 || -moved > visibleSize().width / 20) return;  // a page swipe
  // Stored before the move, so that onMoveScene saves with the chosen stage already in the model.
  model().setCurrentStage(stage);
  moveScene(kSceneGame);
}

void StageSelectScene::onMoveScene(kSceneType type) {
  // A target refused before anything is saved or hidden; the screen stays as it was.
  if (type != kSceneGame && type != kSceneTitle && type != kSceneCharacterSelect) {
    engine::log("StageSelectScene: no move to scene %d", static_cast<int>(type));
    cancelMoveScene();
    return;
  }
  GameManager& m = model();
  m.setPreviousScene(kSceneStageSelect);
  // The status is marked dirty only when type or page differ from the stored values; saveData runs
  // in either case.
  if (m.userStatus.currentStageSelectType != currentStageSelectType ||
      m.userStatus.currentStageSelectPage != currentStageSelectPage) {
    m.userStatus.currentStageSelectType = currentStageSelectType;
    m.userStatus.currentStageSelectPage = currentStageSelectPage;
    m.setDirty(UserDataType::kUserStatus);
  }
  m.saveData();
  hideIconAd();
  if (type != kSceneGame) {
    replaceSceneWith(type, false);
    return;
  }
  auto character = m.characters.find(m.userStatus.characterId);
  // The equipped character's music starts just before the game scene replaces this one; an unknown
  // character or an empty name leaves the current music alone.
  if (character != m.characters.end() && !character->second.bgm.empty()) SoundManager::playBGM(character->second.bgm);
  replaceSceneWith(type, true);
}
