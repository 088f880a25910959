#pragma once

#include "Canvas.h"

#include <functional>
#include <string>
#include <vector>

namespace art {

// One picture the tool writes: its path under Resources/, its size and how it is drawn.
struct Picture {
  std::string path;
  int width;
  int height;
  std::function<void(Canvas&)> draw;
};

using PictureList = std::vector<Picture>;

void addUiPictures(PictureList& out);
void addGimmickPictures(PictureList& out);
void addCharacterPictures(PictureList& out);
void addScenePictures(PictureList& out);
void addTitlePictures(
    PictureList& out);  // loading, title, banner strip, reward/share/gacha popups, tutorial dialog and hand
void addGameScreenPictures(PictureList& out);  // level play: stage frame, navigation bar, pause popup, stage tutorials
void addResultPictures(PictureList& out);      // the success, failure and coin popups
void addSelectPictures(PictureList& out);      // stage select and character select
void addShopPictures(PictureList& out);        // gacha, keyword gift, settings and credits

}  // namespace art
