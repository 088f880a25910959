#pragma once
#include <string>

#include "ui/WidgetImage.h"
#include "ui/Widget.h"

namespace engine {

// A panel: an optional background colour and picture under its children, and optional
// clipping of the children to its content box.
class Layout : public Widget {
 public:
  static Layout* create();
  std::string getDescription() const override { return "Layout"; }
  bool init() override;

  void setBackGroundColor(const Color3B& color, uint8_t opacity = 255);
  void clearBackGroundColor() { hasBackgroundColor_ = false; }
  bool setBackGroundImage(const std::string& image);
  void setClippingEnabled(bool on) { clipping_ = on; }
  bool isClippingEnabled() const { return clipping_; }

  void visit(Renderer& renderer, const AffineTransform& parentTransform, uint8_t parentOpacity,
             const Color3B& parentColor) override;
  void draw(Renderer& renderer, const AffineTransform& transform, uint8_t opacity, const Color3B& color) override;

 private:
  bool clipping_ = false;
  bool hasBackgroundColor_ = false;
  Color3B backgroundColor_;
  uint8_t backgroundOpacity_ = 255;
  WidgetImage background_;
};

}  // namespace engine
