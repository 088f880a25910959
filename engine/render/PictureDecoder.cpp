#include "render/PictureDecoder.h"

#include <algorithm>
#include <system_error>

#ifdef __linux__
#include <sched.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>
#endif

#include "base/Log.h"
#include "render/Image.h"

namespace engine {

struct PictureDecoder::Job {
  std::string file;
  Image image;
  enum class State { kQueued, kDecoding, kDone } state = State::kQueued;
};

namespace {
// The cores this process may run on (it may be given fewer than the machine has).
size_t usableCores() {
#ifdef __linux__
  cpu_set_t set;
  if (sched_getaffinity(0, sizeof set, &set) == 0) return static_cast<size_t>(CPU_COUNT(&set));
#endif
  return std::thread::hardware_concurrency();
}

// Enough to decode a screen's pictures side by side; more would only compete with the game.
size_t workerCount() {
  const size_t cores = usableCores();
  return std::clamp<size_t>(cores > 1 ? cores - 1 : 1, 1, 3);
}

// A worker runs below the game's priority, so a frame does not wait for a picture decoded ahead.
// Below, not only on idle time: the main thread may be waiting for the picture a worker decodes
// (a picture it needs now), and on a machine busy with other programs a worker that ran only
// when nothing else wanted the core would keep it waiting for seconds.
constexpr int kWorkerNiceness = 10;

void yieldToTheGame() {
#ifdef __linux__
  // On Linux a niceness set for the calling thread's id is that thread's alone.
  if (setpriority(PRIO_PROCESS, static_cast<id_t>(syscall(SYS_gettid)), kWorkerNiceness) != 0) {
    log("PictureDecoder: the workers keep the game's priority");
  }
#endif
}
}  // namespace

PictureDecoder::PictureDecoder() = default;

PictureDecoder::~PictureDecoder() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    stopping_ = true;
    queue_.clear();
  }
  wake_.notify_all();
  for (std::thread& worker : workers_) worker.join();
}

void PictureDecoder::add(const std::vector<std::pair<std::string, std::string>>& pictures) {
  Image::prepareDecoders();
  std::lock_guard<std::mutex> lock(mutex_);
  for (const auto& [key, file] : pictures) {
    if (jobs_.count(key)) continue;
    auto job = std::make_shared<Job>();
    job->file = file;
    jobs_[key] = job;
    queue_.push_back(job);
  }
  while (workers_.size() < workerCount() && idle_ < queue_.size()) {
    try {
      workers_.emplace_back([this] { work(); });
      ++idle_;
    } catch (const std::system_error& e) {
      log("PictureDecoder: no worker thread (%s); pictures decode when needed", e.what());
      break;
    }
  }
  wake_.notify_all();
}

bool PictureDecoder::has(const std::string& key) const {
  std::lock_guard<std::mutex> lock(mutex_);
  return jobs_.count(key) > 0;
}

bool PictureDecoder::take(const std::string& key, Image& out) {
  std::unique_lock<std::mutex> lock(mutex_);
  auto found = jobs_.find(key);
  if (found == jobs_.end()) return false;
  std::shared_ptr<Job> job = found->second;
  jobs_.erase(found);
  if (job->state == Job::State::kQueued) {
    // Needed now and not begun: decoded here, ahead of the rest.
    queue_.erase(std::remove(queue_.begin(), queue_.end(), job), queue_.end());
    job->state = Job::State::kDecoding;
    lock.unlock();
    decode(*job);
    lock.lock();
    job->state = Job::State::kDone;
  }
  done_.wait(lock, [&] { return job->state == Job::State::kDone; });
  out = std::move(job->image);
  return true;
}

size_t PictureDecoder::decodedBytes(const std::string& key) const {
  std::lock_guard<std::mutex> lock(mutex_);
  auto found = jobs_.find(key);
  if (found == jobs_.end() || found->second->state != Job::State::kDone) return 0;
  return found->second->image.pixels().size();
}

bool PictureDecoder::isDone(const std::string& key) const {
  std::lock_guard<std::mutex> lock(mutex_);
  auto found = jobs_.find(key);
  return found != jobs_.end() && found->second->state == Job::State::kDone;
}

void PictureDecoder::drop(const std::string& key) {
  std::lock_guard<std::mutex> lock(mutex_);
  auto found = jobs_.find(key);
  if (found == jobs_.end()) return;
  // A decode under way finishes into the worker's reference, which is the last.
  queue_.erase(std::remove(queue_.begin(), queue_.end(), found->second), queue_.end());
  jobs_.erase(found);
}

void PictureDecoder::clear() {
  std::lock_guard<std::mutex> lock(mutex_);
  queue_.clear();
  jobs_.clear();
}

void PictureDecoder::work() {
  yieldToTheGame();
  std::unique_lock<std::mutex> lock(mutex_);
  for (;;) {
    wake_.wait(lock, [&] { return stopping_ || !queue_.empty(); });
    if (stopping_) {
      lock.unlock();
      Image::releaseThreadState();
      return;
    }
    std::shared_ptr<Job> job = queue_.front();
    queue_.pop_front();
    --idle_;
    job->state = Job::State::kDecoding;
    lock.unlock();
    decode(*job);
    lock.lock();
    job->state = Job::State::kDone;
    done_.notify_all();
    ++idle_;
  }
}

void PictureDecoder::decode(Job& job) {
  Image image;
  if (!image.initWithFullPath(job.file)) image = Image();
  job.image = std::move(image);
}

}  // namespace engine
