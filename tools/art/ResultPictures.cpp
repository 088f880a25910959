// Pictures of the success, failure and coin popups.
#include "Picture.h"

namespace art {

void addResultPictures(PictureList& out) {}

}  // namespace art
