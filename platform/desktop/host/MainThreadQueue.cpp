/*
 * Threads add work under a mutex, and the thread calling drain() runs it in posting order.
 */
#include "host/MainThreadQueue.h"

void MainThreadQueue::post(std::function<void()> work) {
  if (!work) return;
  std::lock_guard<std::mutex> lock(mutex_);
  work_.push_back(std::move(work));
}

void MainThreadQueue::drain() {
  std::vector<std::function<void()>> batch;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    // Swapped out so work runs unlocked and may itself post; that waits for the next drain.
    batch.swap(work_);
  }
  for (auto& work : batch) work();
}

void MainThreadQueue::clear() {
  std::lock_guard<std::mutex> lock(mutex_);
  work_.clear();
}

size_t MainThreadQueue::pending() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return work_.size();
}
