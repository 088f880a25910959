// Pictures of level play: stage frame, navigation bar, pause popup, stage tutorials.
#include "Picture.h"

namespace art {

void addGameScreenPictures(PictureList& out) {}

}  // namespace art
