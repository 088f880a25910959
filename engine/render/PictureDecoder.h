#pragma once
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <unordered_map>
#include <utility>
#include <vector>

namespace engine {

class Image;

// Decodes pictures ahead of need on a few worker threads, so that a screen's pictures decode side
// by side while the main thread goes on. Whoever needs one takes it: it waits for a decode under
// way, or decodes a picture no worker has reached yet itself, first.
class PictureDecoder {
 public:
  PictureDecoder();
  ~PictureDecoder();  // waits for the decodes under way; the rest are dropped
  PictureDecoder(const PictureDecoder&) = delete;
  PictureDecoder& operator=(const PictureDecoder&) = delete;

  // Pictures by key (the name asked for) and full path; keys already added are skipped.
  void add(const std::vector<std::pair<std::string, std::string>>& pictures);
  bool has(const std::string& key) const;
  // False when `key` was never added (or was taken already). Otherwise the decoded picture, or an
  // empty one when it could not be read or decoded (logged).
  bool take(const std::string& key, Image& out);
  // Pixel bytes a decoded picture holds until it is taken (0 while it waits or decodes).
  size_t decodedBytes(const std::string& key) const;
  // Its decode has ended (take() would not wait), well or not.
  bool isDone(const std::string& key) const;
  // Forgets one picture not yet taken: its pixels go, or are never made.
  void drop(const std::string& key);
  // Drops every picture not yet taken.
  void clear();

 private:
  struct Job;
  void work();
  static void decode(Job& job);

  mutable std::mutex mutex_;
  std::condition_variable done_;
  std::deque<std::shared_ptr<Job>> queue_;
  std::unordered_map<std::string, std::shared_ptr<Job>> jobs_;
  std::vector<std::thread> workers_;
  std::condition_variable wake_;
  size_t idle_ = 0;  // workers waiting for a picture
  bool stopping_ = false;
};

}  // namespace engine
