// Pictures of loading, title, banner strip, reward/share/gacha popups, tutorial dialog and hand.
#include "Picture.h"

namespace art {

void addTitlePictures(PictureList& out) {}

}  // namespace art
