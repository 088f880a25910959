#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AtlasPlan.h"

namespace {

using Steps = std::vector<std::string>;

// Which steps of a stored solution the atlas plays before its second picture: up to the last
// stroke, with the touches before it, and the waits after it only when a touch follows them.
TEST(AtlasPlanTest, TheLinesPictureIsTakenOnceTheLastStrokeIsDrawn) {
  const struct {
    const char* name;
    std::string solution;
    Steps steps;
  } cases[] = {
      {"draw, wait, drop: shown just before the drop",
       "wait 3\nopen stage 1\nframes 30\nstroke 1 2 3 4\nwait 5\ntap //button_drop\nwait 4\nexpect node "
       "//popupSuccess\n",
       {"frames 30", "stroke 1 2 3 4", "wait 5"}},
      {"drop, shot, then a stroke: the touches before it are played",
       "open stage 4\ntap //button_drop\nwait 100\ntap //button_shoot\nstroke 5 6 7 8\nwait 2\n",
       {"tap //button_drop", "wait 100", "tap //button_shoot", "stroke 5 6 7 8"}},
      {"nothing drawn: no picture", "open stage 2\nframes 30\ntap //button_drop\nwait 4\n", {}},
      {"steps before the open are the master data's wait",
       "stroke 9 9 9 9\nwait 3\nopen stage 3\nstroke 1 1 2 2\n",
       {"stroke 1 1 2 2"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(AtlasPlan::drawingStepsOf(c.solution), c.steps);
  }
}

}  // namespace
