#pragma once
#include <map>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "Native/HostMethodKey.h"
#include "Native/HostValue.h"

namespace native_test {

// One call that reached the fake host.
struct HostCall {
  std::string name;
  std::string signature;
  NativeExt::HostArgs args;
};

// Fills the host-method table with recorders for every method the bridges know, answering
// with the results set here (the empty value otherwise). Empties the table and the bridges'
// callback holders on construction and destruction.
class FakeHost {
 public:
  FakeHost();
  ~FakeHost();
  void setResult(const NativeExt::HostMethodKey& key, NativeExt::HostValue result);
  void remove(const NativeExt::HostMethodKey& key);
  const std::vector<HostCall>& calls() const { return calls_; }
  void clearCalls() { calls_.clear(); }

 private:
  std::vector<HostCall> calls_;
  std::map<std::pair<std::string, std::string>, NativeExt::HostValue> results_;
};

}  // namespace native_test

namespace NativeExt {
// Readable values in test failures.
void PrintTo(const HostValue& value, std::ostream* out);
}  // namespace NativeExt
