#pragma once
#include <functional>
#include <memory>

#include "render/Image.h"
#include "render/RenderBackend.h"

namespace engine {
class Scene;
}

namespace testing_support {

// One frame of a scene that `build` fills, drawn by `backend` at the 960-point design width; the
// director is left reset, on a null backend.
engine::Image captureOneFrame(std::unique_ptr<engine::RenderBackend> backend,
                              const std::function<void(engine::Scene*)>& build);

}  // namespace testing_support
