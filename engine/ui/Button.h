#pragma once
#include <string>

#include "ui/WidgetImage.h"
#include "ui/Widget.h"

namespace engine {

class Text;

// A pressable picture: the normal image, the pressed one while a touch holds it, the
// disabled one when it is not bright. Its size follows the normal image unless set.
class Button : public Widget {
 public:
  static Button* create();
  static Button* create(const std::string& normal, const std::string& pressed = "", const std::string& disabled = "");
  std::string getDescription() const override { return "Button"; }
  bool init() override;

  // Empty names leave that state without a picture (the normal one is drawn in its place).
  void loadTextures(const std::string& normal, const std::string& pressed, const std::string& disabled);
  void setTitleText(const std::string& text);
  std::string getTitleText() const;
  void setTitleFontSize(float size);
  void setTitleColor(const Color3B& color);
  Text* getTitleRenderer() const { return title_; }
  bool getDisplayedText(std::string& out) const override;

  enum class State { kNormal, kPressed, kDisabled };
  // The look it is drawn with now.
  State getDisplayState() const;

  void draw(Renderer& renderer, const AffineTransform& transform, uint8_t opacity, const Color3B& color) override;

 protected:
  void onContentSizeChanged() override;

 private:
  Text* ensureTitle();
  WidgetImage normal_, pressed_, disabled_;
  Text* title_ = nullptr;
};

}  // namespace engine
