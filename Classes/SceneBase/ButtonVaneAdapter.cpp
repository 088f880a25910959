/*
 * Builds the adapter once for integer and once for string ids.
 */
#include "SceneBase/ButtonVaneAdapter.h"

template class ButtonVaneAdapter<int>;
template class ButtonVaneAdapter<std::string>;
