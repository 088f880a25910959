#pragma once
#include <string>
#include <vector>

// Where the desktop shell posts shares: each share becomes a text file and a copy of its
// picture in "shares/" under the writable directory, named by the time and the service
// ("20240501-093000-twitter.txt" and ".png"). Photos saved go to "photos/".
class ShareStore {
 public:
  static constexpr const char* kSharesFolder = "shares";
  static constexpr const char* kPhotosFolder = "photos";

  // True when the text and, if one was named, the picture were both saved; whatever could be
  // saved is kept either way.
  bool share(const std::string& service, const std::string& text, const std::string& imagePath);
  bool saveToPhotos(const std::string& imagePath);

 private:
  // A path in `folder` named after the time and `tag`, without extension, that no file with one
  // of `extensions` uses yet; "" when the folder cannot be made.
  static std::string freshStem(const std::string& folder, const std::string& tag,
                               const std::vector<std::string>& extensions);
  static bool copyPicture(const std::string& from, const std::string& stem);
};
