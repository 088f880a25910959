#pragma once
#include "base/Utf8.h"

namespace NativeExt {

// The bridges check host text with the engine's strict reader.
using Utf8 = engine::Utf8;

}  // namespace NativeExt
