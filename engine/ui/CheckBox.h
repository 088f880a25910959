#pragma once
#include <functional>
#include <string>

#include "ui/WidgetImage.h"
#include "ui/Widget.h"

namespace engine {

// A two-state picture switched by a tap; the event follows the new state.
class CheckBox : public Widget {
 public:
  enum class EventType { kSelected, kUnselected };
  using EventCallback = std::function<void(Ref* sender, EventType type)>;

  static CheckBox* create();
  static CheckBox* create(const std::string& offImage, const std::string& onImage);
  std::string getDescription() const override { return "CheckBox"; }
  bool init() override;

  void loadTextures(const std::string& offImage, const std::string& onImage);
  // Changes the state without an event.
  void setSelected(bool selected) { selected_ = selected; }
  bool isSelected() const { return selected_; }
  void addEventListener(EventCallback callback) { eventCallback_ = std::move(callback); }

  void draw(Renderer& renderer, const AffineTransform& transform, uint8_t opacity, const Color3B& color) override;

 protected:
  void onTouchEnded(Touch* touch) override;

 private:
  WidgetImage off_, on_;
  bool selected_ = false;
  EventCallback eventCallback_;
};

}  // namespace engine
