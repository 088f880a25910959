#pragma once
#include <functional>
#include <vector>

#include "Native/HostMethodKey.h"
#include "Native/HostValue.h"

namespace native_test {

// One bridge or kit operation, with the host method and arguments it must call.
struct OperationCase {
  const char* label;
  std::function<void()> run;
  NativeExt::HostMethodKey key;
  NativeExt::HostArgs args;
};

// Every operation that calls the host, each once. Floats are chosen so that Java prints them
// as they are written here.
std::vector<OperationCase> operationCases();

}  // namespace native_test
