/*
 * Moves the body and error text out of the worker's result and keeps the request referenced.
 */
#include "network/HttpResponse.h"

#include "network/HttpTransfer.h"

namespace engine {

HttpResponse::HttpResponse(HttpRequest* request, HttpTransferResult&& result)
    : request_(request),
      succeeded_(result.succeeded),
      statusCode_(result.statusCode),
      body_(std::move(result.body)),
      error_(std::move(result.error)) {}

}  // namespace engine
