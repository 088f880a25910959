#include "host/HostScriptSteps.h"

#include "ui/TextInputFocus.h"

#include "Native/Utf8.h"
#include "host/DesktopHost.h"

using Args = std::vector<std::string>;

namespace {
bool answerStep(DesktopHost& host, const Args& a, std::string& error) {
  // The comma expression stores the message and then returns false; the other steps use the same
  // form.
  if (a.size() != 1) return error = "usage: answer BUTTON", false;
  return host.dialogs().answerByLabel(a[0], error);
}

bool typeStep(DesktopHost& host, const Args& a, std::string& error) {
  if (a.size() != 1) return error = "usage: type \"TEXT\"", false;
  if (!NativeExt::Utf8::isValid(a[0])) return error = "the text is not valid UTF-8", false;
  // The shell's text field when it is up; otherwise the game's own edit box that has the focus
  // (tapping it focuses it), as typing on the keyboard would.
  if (!host.textField().isVisible() && engine::TextInputFocus::hasFocus()) {
    if (!engine::TextInputFocus::insertText(a[0])) return error = "the focused edit box took no text", false;
    return true;
  }
  return host.textField().type(a[0], error);
}

bool videoStep(DesktopHost& host, const Args& a, std::string& error) {
  if (a.size() != 1 || (a[0] != "watch" && a[0] != "skip" && a[0] != "fail")) {
    return error = "usage: video watch|skip|fail", false;
  }
  RewardedVideoPlayer& video = host.video();
  // The check above leaves only "fail" for the last branch.
  bool done = a[0] == "watch" ? video.watchToEnd() : a[0] == "skip" ? video.closeEarly() : video.failPlaying();
  if (!done) error = "no rewarded video on screen";
  return done;
}

// Lists the recorded events for the failure message, such as "sent: shop open, shop close" for two
// events of category "shop".
std::string describeEvents(const std::vector<AnalyticsRecorder::Event>& events) {
  if (events.empty()) return "none sent";
  std::string text;
  for (const auto& event : events) text += (text.empty() ? "" : ", ") + event.category + " " + event.action;
  return "sent: " + text;
}

bool expectEventStep(DesktopHost& host, const Args& a, std::string& error) {
  if (a.empty() || a.size() > 2) return error = "usage: expect event CATEGORY [ACTION]", false;
  const AnalyticsRecorder& analytics = host.analytics();
  std::optional<std::string> action;
  if (a.size() == 2) action = a[1];
  if (analytics.hasEvent(a[0], action)) return true;
  error =
      "no analytics event " + a[0] + (action ? " " + *action : "") + " (" + describeEvents(analytics.events()) + ")";
  return false;
}

bool adStep(DesktopHost& host, const Args& a, std::string& error) {
  // "any": a script that must not depend on what earlier starts left (the title's full-screen
  // ad comes from the second start on) closes whatever is there, and nothing is fine.
  if (a.size() == 2 && a[0] == "close" && a[1] == "any") {
    host.ads().closeOverlay();
    return true;
  }
  if (a.size() != 1 || a[0] != "close") return error = "usage: ad close [any]", false;
  if (!host.ads().closeOverlay()) return error = "no ad overlay on screen", false;
  return true;
}
}  // namespace

std::vector<HostScriptStep> hostScriptSteps(DesktopHost& host) {
  const auto bind = [&host](bool (*step)(DesktopHost&, const Args&, std::string&)) {
    return [&host, step](const Args& a, std::string& error) { return step(host, a, error); };
  };
  return {
      {"answer", bind(answerStep)}, {"type", bind(typeStep)},
      {"video", bind(videoStep)},   {"expect event", bind(expectEventStep)},
      {"ad", bind(adStep)},
  };
}
