#include "Picture.h"

namespace art {
void addScenePictures(PictureList&) {}
}  // namespace art
