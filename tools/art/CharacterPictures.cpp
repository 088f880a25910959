#include "Picture.h"

namespace art {
void addCharacterPictures(PictureList&) {}
}  // namespace art
