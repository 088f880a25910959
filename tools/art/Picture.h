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

}  // namespace art
