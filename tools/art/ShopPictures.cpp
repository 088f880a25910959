// Pictures of gacha, keyword gift, settings and credits.
#include "Picture.h"

namespace art {

void addShopPictures(PictureList& out) {}

}  // namespace art
