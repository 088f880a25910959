#pragma once
#include <new>
#include <utility>
#include <vector>

namespace engine {

// Intrusive reference count. `create` functions hand out autoreleased objects: the pool drops
// its reference at the end of the frame, so an object nobody retained by then is deleted.
class Ref {
 public:
  Ref(const Ref&) = delete;
  Ref& operator=(const Ref&) = delete;
  virtual ~Ref();

  void retain() { ++referenceCount_; }
  void release();
  Ref* autorelease();
  unsigned int getReferenceCount() const { return referenceCount_; }

 protected:
  Ref() = default;

 private:
  unsigned int referenceCount_ = 1;
};

class AutoreleasePool {
 public:
  static AutoreleasePool& getInstance();
  void addObject(Ref* object) { objects_.push_back(object); }
  // Releases every pooled object once; objects added while draining wait for the next drain.
  void clear();
  bool contains(const Ref* object) const;

 private:
  std::vector<Ref*> objects_;
};

// Owning smart pointer over a Ref: retains on copy, releases on destruction.
template <typename T>
class RefPtr {
 public:
  RefPtr() = default;
  RefPtr(T* p) : ptr_(p) { if (ptr_) ptr_->retain(); }
  RefPtr(const RefPtr& o) : RefPtr(o.ptr_) {}
  RefPtr(RefPtr&& o) noexcept : ptr_(o.ptr_) { o.ptr_ = nullptr; }
  ~RefPtr() { if (ptr_) ptr_->release(); }
  RefPtr& operator=(RefPtr o) { std::swap(ptr_, o.ptr_); return *this; }
  T* get() const { return ptr_; }
  T* operator->() const { return ptr_; }
  T& operator*() const { return *ptr_; }
  explicit operator bool() const { return ptr_ != nullptr; }
  void reset() { RefPtr().swap(*this); }
  void swap(RefPtr& o) { std::swap(ptr_, o.ptr_); }

 private:
  T* ptr_ = nullptr;
};

// Standard create(): new, init, autorelease; nullptr when init fails.
template <typename T, typename... Args>
T* createRef(Args&&... args) {
  T* object = new (std::nothrow) T(std::forward<Args>(args)...);
  if (object && object->init()) {
    object->autorelease();
    return object;
  }
  delete object;
  return nullptr;
}

}  // namespace engine
