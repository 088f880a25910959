/*
 * Turns the per-stage counts into a Markdown report, a CSV and a bar chart. The two text forms are
 * built in memory and returned, while the chart is drawn here and handed to SheetDrawing to be
 * saved. Each walks the stages in the order given, so table rows, CSV lines and bars match. The
 * ratios come from StageFigures, which keeps the table and the chart on the same difficulty
 * figure.
 */
#include "LabReport.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "SheetDrawing.h"

namespace {
std::string percent(double share) {
  char text[16];
  std::snprintf(text, sizeof text, "%.1f %%", share * 100);
  return text;
}

std::string name(const StageFigures& s) { return (s.kind == "stage" ? "stage " : "event ") + std::to_string(s.id); }

// Area colours of the plot: one hue per area, events grey.
void areaColour(cairo_t* cr, int area) {
  static const double colours[][3] = {
      {0.55, 0.55, 0.55}, {0.95, 0.65, 0.2}, {0.35, 0.55, 0.95}, {0.35, 0.75, 0.4}, {0.9, 0.4, 0.45}};
  // Area 0, the events, picks the grey; an area past 4 shares the last colour instead of reading
  // beyond the table.
  const auto& c = colours[std::clamp(area, 0, 4)];
  cairo_set_source_rgb(cr, c[0], c[1], c[2]);
}
}  // namespace

std::string LabReport::markdown(const LabRun& run, const std::vector<StageFigures>& stages) {
  std::string text =
      "# Stage lab\n\n"
      "Measured by `tavisu_stagelab` (tools/stagelab): generated attempts at every bundled stage, played in the "
      "real game headless. Each attempt draws one to three strokes of the kinds a player draws (ramps, bowls, "
      "walls, shelves; half of the first strokes under the drop) after a random wait, waits up to 4 s, drops the "
      "ball and shoots from each cannon after a random delay; one attempt in five does not drop at all. An "
      "attempt ends with the stage's result, a ball at rest for 3 s, or 12 s. How to run it: docs/stage_atlas.md "
      "and tools/stagelab.\n\n";
  char line[512];
  std::snprintf(line, sizeof line,
                "Run: `%s`, seed %llu, %d attempts a stage, %d workers, %d attempts in %.1f s (%.0f attempts/s).\n\n",
                run.command.c_str(), run.seed, run.attemptsPerStage, run.workers, run.totalAttempts, run.seconds,
                run.seconds > 0 ? run.totalAttempts / run.seconds : 0.0);
  text += line;
  text += "![measured difficulty](" + run.plotName +
          ")\n\nDifficulty: how many attempts with a drop it takes for one clear (log scale; a stage no attempt "
          "cleared is drawn at twice the attempts made).\n\n";
  text +=
      "| stage | area | attempts with a drop | cleared | all coins | tries per clear | attempts without a drop | "
      "cleared without the drop |\n|---|---|---|---|---|---|---|---|\n";
  int faults = 0;
  for (const StageFigures& s : stages) {
    // The plus sign marks a lower bound: 160 attempts without a clear print as "320+", while 160
    // with 8 clears print as "20". The temporary strings behind c_str() live until the call ends.
    std::snprintf(line, sizeof line, "| %s | %s | %d | %s | %s | %.0f%s | %d | %d |\n", s.label.c_str(),
                  s.area() ? std::to_string(s.area()).c_str() : "event", s.attempts, percent(s.clearShare()).c_str(),
                  percent(s.coinShare()).c_str(), s.triesPerClear(), s.clears ? "" : "+", s.noDropAttempts,
                  s.noDropClears);
    text += line;
    // The sum decides which closing text follows the table.
    faults += s.noDropClears;
  }
  text += "\n";
  if (faults == 0) {
    text += "No attempt cleared a stage without the drop.\n";
  } else {
    text += "Cleared without the drop (each saved as a script that replays it):\n\n";
    for (const StageFigures& s : stages) {
      for (const std::string& script : s.faultScripts) text += "- " + name(s) + ": `" + script + "`\n";
    }
  }
  return text;
}

// Raw counts only, without shares or ratios; a reader works those out. The field order must match
// the header line.
std::string LabReport::csv(const std::vector<StageFigures>& stages) {
  std::string text = "kind,id,attempts,clears,allCoins,noDropAttempts,noDropClears\n";
  for (const StageFigures& s : stages) {
    text += s.kind + "," + std::to_string(s.id) + "," + std::to_string(s.attempts) + "," + std::to_string(s.clears) +
            "," + std::to_string(s.allCoins) + "," + std::to_string(s.noDropAttempts) + "," +
            std::to_string(s.noDropClears) + "\n";
  }
  return text;
}

bool LabReport::writePlot(const std::string& path, const std::vector<StageFigures>& stages, std::string& error) {
  if (stages.empty()) return error = "no stages to plot", false;
  const double barWidth = 22, left = 60, right = 20, top = 40, bottom = 50, plotHeight = 300;
  // Each stage adds one 22-pixel column: 36 stages give 60 + 20 + 792 = 872 pixels.
  const double width = left + right + barWidth * stages.size();
  const double height = top + plotHeight + bottom;
  // Starting at 10 gives the axis at least one decade, so yOf never divides by zero.
  double most = 10;
  for (const StageFigures& s : stages) most = std::max(most, s.triesPerClear());
  // Rounded up to a whole decade, so the tallest bar stays inside the plot: 320 tries has a
  // logarithm of about 2.5, which makes 3 decades and an axis up to 1000.
  const double decades = std::ceil(std::log10(most));
  // Image y grows downwards, hence the 1 minus. With 3 decades, 1 try lies at 340, 10 at 240 and
  // 1000 at 40. Values below 1 are raised to 1, since a stage with no dropped attempts has 0 tries
  // and no logarithm.
  auto yOf = [&](double tries) { return top + plotHeight * (1 - std::log10(std::max(1.0, tries)) / decades); };

  cairo_surface_t* surface =
      cairo_image_surface_create(CAIRO_FORMAT_RGB24, static_cast<int>(width), static_cast<int>(height));
  cairo_t* cr = cairo_create(surface);
  cairo_set_source_rgb(cr, 1, 1, 1);
  cairo_paint(cr);
  cairo_select_font_face(cr, "sans-serif", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
  cairo_set_font_size(cr, 11);
  for (int d = 0; d <= decades; ++d) {  // grid lines at 1, 10, 100 ... tries per clear
    const double y = yOf(std::pow(10, d));
    cairo_set_source_rgb(cr, 0.85, 0.85, 0.85);
    cairo_move_to(cr, left, y);
    cairo_line_to(cr, width - right, y);
    cairo_stroke(cr);
    cairo_set_source_rgb(cr, 0.2, 0.2, 0.2);
    const std::string label = std::to_string(static_cast<long long>(std::pow(10, d)));
    cairo_move_to(cr, 8, y + 4);
    cairo_show_text(cr, label.c_str());
  }
  for (size_t i = 0; i < stages.size(); ++i) {
    const StageFigures& s = stages[i];
    const double x = left + barWidth * i;
    areaColour(cr, s.area());
    const double y = yOf(s.triesPerClear());
    // The bar runs from its value down to the baseline, 3 pixels in from each side of its column.
    // One try per clear gives it no height.
    cairo_rectangle(cr, x + 3, y, barWidth - 6, top + plotHeight - y);
    cairo_fill(cr);
    if (s.noDropClears > 0) {  // a stage a line alone wins: marked red above its bar
      cairo_set_source_rgb(cr, 0.9, 0, 0);
      // Centred 8 pixels above the bar with radius 5, which leaves a gap of 3.
      cairo_arc(cr, x + barWidth / 2, y - 8, 5, 0, 2 * 3.14159265);
      cairo_fill(cr);
    }
    cairo_set_source_rgb(cr, 0.2, 0.2, 0.2);
    const std::string label = (s.kind == "event" ? "e" : "") + std::to_string(s.id);
    cairo_text_extents_t extents;
    cairo_text_extents(cr, label.c_str(), &extents);
    // The measured text width centres labels of different lengths under their bars.
    cairo_move_to(cr, x + (barWidth - extents.width) / 2, top + plotHeight + 16);
    cairo_show_text(cr, label.c_str());
  }
  cairo_set_font_size(cr, 14);
  cairo_move_to(cr, left, 24);
  cairo_show_text(cr, "Measured difficulty: attempts with a drop per clear, along the stage order");
  cairo_set_font_size(cr, 11);
  cairo_move_to(cr, left, height - 12);
  cairo_show_text(cr, "areas 1-4 coloured, events grey; a red dot: cleared without the drop");
  // writePng releases the surface and the context on success and failure alike, so neither is
  // freed here.
  return SheetDrawing::writePng(surface, cr, path, error);
}
