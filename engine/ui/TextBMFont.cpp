/*
 * Creates labels that render just as Text does; the font file name is stored and has no effect on
 * drawing.
 */
#include "ui/TextBMFont.h"

namespace engine {

TextBMFont* TextBMFont::create() { return createRef<TextBMFont>(); }

TextBMFont* TextBMFont::create(const std::string& text, const std::string& fontFile) {
  TextBMFont* label = create();
  if (!label) return nullptr;
  label->setFntFile(fontFile);
  label->setString(text);
  return label;
}

}  // namespace engine
