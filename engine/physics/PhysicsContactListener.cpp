/*
 * Creates a listener that starts enabled and with both callbacks empty.
 */
#include "physics/PhysicsContactListener.h"

namespace engine {

PhysicsContactListener* PhysicsContactListener::create() { return createRef<PhysicsContactListener>(); }

}  // namespace engine
