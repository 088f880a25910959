// The reward, share and review popups of the scene base.
#include "SceneBase/SceneVane.h"

void SceneVane::commonShare(ShareType type, std::function<void()> onShown) {}
void SceneVane::commonShareAndroid(ShareType type) {}
std::string SceneVane::getShareText() { return ""; }
void SceneVane::sendGoogleAnalyticsShare(ShareType type) {}
void SceneVane::addShareIncentive(int kind, std::function<void()> onDone) {}
void SceneVane::showVideoAdIncentivePopup() {}
void SceneVane::showReviewPopup() {}
void SceneVane::commonReview() {}
void SceneVane::showReviewIncentivePopup() {}
void SceneVane::addGachaPopup(int characterId, std::function<void()> onShown) {}
engine::Node* SceneVane::addUnlockPopup(const std::string&, const std::string&, const std::string&) { return nullptr; }
void SceneVane::showShareAlert(ShareType type, std::function<void()> onShown) {}
void SceneVane::fillShareAlert(ShareType type) {}
void SceneVane::closeShareAlert() {}
const char* SceneVane::reviewPictureBase64() { return ""; }
