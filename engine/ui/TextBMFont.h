#pragma once
#include "ui/Text.h"

namespace engine {

// A bitmap-font label. The game's bitmap fonts only carry digits and Latin text, so it draws
// through the same font path as Text; the font file name is kept for the layout round trip.
class TextBMFont : public Text {
 public:
  static TextBMFont* create();
  static TextBMFont* create(const std::string& text, const std::string& fontFile);
  std::string getDescription() const override { return "TextBMFont"; }
  void setFntFile(const std::string& file) { fntFile_ = file; }
  const std::string& getFntFile() const { return fntFile_; }

 private:
  std::string fntFile_;
};

}  // namespace engine
