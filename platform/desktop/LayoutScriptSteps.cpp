/*
 * Turns the list from LayoutAudit::check into a step result: an empty list passes, a filled one
 * becomes a single error or, with `warn`, lines on stdout.
 */
#include "LayoutScriptSteps.h"

#include <cstdio>
#include <string>
#include <vector>

#include "LayoutAudit.h"
#include "ScriptRunner.h"
#include "scene/Director.h"
#include "scene/Scene.h"

void registerLayoutScriptSteps(ScriptRunner& runner) {
  runner.registerStep("check", [](const std::vector<std::string>& a, std::string& error) {
    const bool warns = a.size() == 2 && a[1] == "warn";
    if (a.empty() || a[0] != "layout" || (a.size() == 2 && !warns) || a.size() > 2) {
      error = "usage: check layout [warn]";
      return false;
    }
    // With no scene running the audit gets null and returns no faults, so the step passes.
    const std::vector<std::string> faults = LayoutAudit::check(engine::Director::getInstance()->getRunningScene());
    if (faults.empty()) return true;
    if (warns) {
      for (const std::string& fault : faults) std::printf("layout: %s\n", fault.c_str());
      return true;
    }
    error = std::to_string(faults.size()) + " layout fault(s):";
    for (const std::string& fault : faults) error += "\n  " + fault;
    return false;
  });
}
