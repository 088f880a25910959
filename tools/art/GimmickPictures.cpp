#include "Picture.h"

namespace art {
void addGimmickPictures(PictureList&) {}
}  // namespace art
