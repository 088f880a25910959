/*
 * Holds what a dispatcher hands to listeners for one occurrence. The type tag set at construction
 * tells it which subclass to cast to, so each subclass must pass its own tag.
 */
#pragma once
#include <string>
#include <vector>

namespace engine {

class Node;
class Touch;

class Event {
 public:
  enum class Type { kTouch, kCustom };
  explicit Event(Type type) : type_(type) {}
  virtual ~Event() = default;
  Type getType() const { return type_; }
  // The dispatcher reads this before each listener, so it holds back the later ones; nothing here
  // clears it again.
  void stopPropagation() { stopped_ = true; }
  bool isStopped() const { return stopped_; }
  Node* getCurrentTarget() const { return currentTarget_; }
  void setCurrentTarget(Node* node) { currentTarget_ = node; }

 private:
  Type type_;
  bool stopped_ = false;
  Node* currentTarget_ = nullptr;
};

class EventTouch : public Event {
 public:
  enum class EventCode { kBegan, kMoved, kEnded, kCancelled };
  EventTouch(EventCode code, std::vector<Touch*> touches)
      : Event(Type::kTouch), code_(code), touches_(std::move(touches)) {}
  EventCode getEventCode() const { return code_; }
  const std::vector<Touch*>& getTouches() const { return touches_; }

 private:
  EventCode code_;
  // Plain pointers without a reference: whoever builds the event keeps the touches alive until
  // delivery ends.
  std::vector<Touch*> touches_;
};

class EventCustom : public Event {
 public:
  explicit EventCustom(std::string name, void* userData = nullptr)
      : Event(Type::kCustom), name_(std::move(name)), userData_(userData) {}
  const std::string& getEventName() const { return name_; }
  void* getUserData() const { return userData_; }

 private:
  std::string name_;
  void* userData_;
};

}  // namespace engine
