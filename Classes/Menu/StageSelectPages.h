#pragma once
#include <string>
#include <vector>

#include "Manager/CurrentStage.h"

namespace engine {
class Node;
class PageView;
}  // namespace engine

// Fills stage select's two page views from the model: one page per area of nine stages, one
// per three events that are on now. Each shown stage button is made visible and lets drags
// through to the page view; the scene registers the buttons it returns.
class StageSelectPages {
 public:
  static constexpr const char* kNormalPageFile = "stage_select_page.csb";
  static constexpr const char* kEventPageFile = "stage_select_page_event.csb";

  struct StageButton {
    engine::Node* stageNode;  // the "stage_N" node; the button is found under it
    std::string buttonPath;   // "//button_yet" or "//button_clear"
    int tag;
    bool greyed;  // beyond the current tutorial step
  };

  static std::vector<StageButton> fillNormalPages(engine::PageView* view);
  // Without any event on, one page whose "event_close" shows.
  static std::vector<StageButton> fillEventPages(engine::PageView* view);

  // The name of stage node `index` of a page ("stage_3").
  static std::string stagePath(int index);

 private:
  static engine::Node* addPage(engine::PageView* view, const char* file);
  static StageButton showButton(engine::Node* stageNode, StageType type, int id);
};
