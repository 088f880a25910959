#pragma once
#include <memory>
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

  // A handle that reads null once this object is deleted; WeakRef is built on it.
  std::weak_ptr<Ref* const> weakHandle();

 protected:
  Ref() = default;

 private:
  friend class AutoreleasePool;
  unsigned int referenceCount_ = 1;
  // How many of the references the autorelease pool holds.
  unsigned int pooled_ = 0;
  // Made on the first weakHandle(); cleared in the destructor.
  std::shared_ptr<Ref* const> alive_;
};

class AutoreleasePool {
 public:
  static AutoreleasePool& getInstance();
  // Releases every pooled object once; objects added while draining wait for the next drain.
  void clear();
  bool contains(const Ref* object) const;

 private:
  friend class Ref;
  void addObject(Ref* object) { objects_.push_back(object); }  // through Ref::autorelease only
  std::vector<Ref*> objects_;
};

// Owning smart pointer over a Ref: retains on copy, releases on destruction.
template <typename T>
class RefPtr {
 public:
  RefPtr() = default;
  RefPtr(T* p) : ptr_(p) {
    if (ptr_) ptr_->retain();
  }
  RefPtr(const RefPtr& o) : RefPtr(o.ptr_) {}
  RefPtr(RefPtr&& o) noexcept : ptr_(o.ptr_) { o.ptr_ = nullptr; }
  ~RefPtr() {
    if (ptr_) ptr_->release();
  }
  RefPtr& operator=(RefPtr o) {
    std::swap(ptr_, o.ptr_);
    return *this;
  }
  T* get() const { return ptr_; }
  T* operator->() const { return ptr_; }
  T& operator*() const { return *ptr_; }
  explicit operator bool() const { return ptr_ != nullptr; }
  void reset() { RefPtr().swap(*this); }
  void swap(RefPtr& o) { std::swap(ptr_, o.ptr_); }

 private:
  T* ptr_ = nullptr;
};

// A pointer that does not keep its object alive and reads null once the object is deleted:
// what a callback holds when it may outlive the scene or node it belongs to.
template <typename T>
class WeakRef {
 public:
  WeakRef() = default;
  WeakRef(T* p) : ptr_(p) {
    if (p) handle_ = p->weakHandle();
  }
  T* get() const { return handle_.expired() ? nullptr : ptr_; }
  // A strong hold for the length of a call; empty when the object is gone.
  RefPtr<T> lock() const { return RefPtr<T>(get()); }
  explicit operator bool() const { return get() != nullptr; }

 private:
  T* ptr_ = nullptr;
  std::weak_ptr<Ref* const> handle_;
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
