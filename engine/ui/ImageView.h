#pragma once
#include <string>

#include "ui/WidgetImage.h"
#include "ui/Widget.h"

namespace engine {

// A picture widget (not touchable unless asked). Its size follows the picture unless set.
class ImageView : public Widget {
 public:
  static ImageView* create();
  static ImageView* create(const std::string& image);
  std::string getDescription() const override { return "ImageView"; }
  bool init() override;
  bool loadTexture(const std::string& image);
  const std::string& getImageName() const { return image_.getName(); }
  void draw(Renderer& renderer, const AffineTransform& transform, uint8_t opacity, const Color3B& color) override;

 private:
  WidgetImage image_;
};

}  // namespace engine
