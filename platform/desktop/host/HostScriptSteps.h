#pragma once
#include <functional>
#include <string>
#include <vector>

class DesktopHost;

// Script steps that act as the player on the shell's overlays:
//   answer BUTTON                   press the button so labelled on the dialog on screen
//   type "TEXT"                     type at the end of the text field on screen
//   video watch|skip|fail           watch the rewarded video to its end, close it early, or fail it
//   expect event CATEGORY [ACTION]  an analytics event of that category (and action) was sent
//   ad close                        close the interstitial or full-screen ad on screen
//   ad close any                    the same, and no ad on screen is fine too
// What the shell answers reaches the game with the next frame, as on the phone.
struct HostScriptStep {
  std::string name;
  std::function<bool(const std::vector<std::string>& args, std::string& error)> run;
};

std::vector<HostScriptStep> hostScriptSteps(DesktopHost& host);

// Registers the steps with the script runner (or anything with its registerStep).
template <typename Runner>
void registerHostScriptSteps(Runner& runner, DesktopHost& host) {
  for (HostScriptStep& step : hostScriptSteps(host)) runner.registerStep(step.name, std::move(step.run));
}
