/*
 * Creates requests through createRef, which hands them out already autoreleased.
 */
#include "network/HttpRequest.h"

namespace engine {

HttpRequest* HttpRequest::create() { return createRef<HttpRequest>(); }

}  // namespace engine
