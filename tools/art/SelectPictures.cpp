// Pictures of stage select and character select.
#include "Picture.h"

namespace art {

void addSelectPictures(PictureList& out) {}

}  // namespace art
