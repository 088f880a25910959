/*
 * Stands in for the real host in bridge tests: a bridge call goes through the table to a recorder,
 * which notes the name, signature and arguments, then returns the preset result or an empty value.
 * Presets are looked up at call time, so setResult works at any point in the fake's life.
 */
#include "FakeHost.h"

#include "Native/AdNativeBridge.h"
#include "Native/CommonNativeBridge.h"
#include "Native/HostMethodTable.h"
#include "Native/HostMethods.h"
#include "Native/ShareNativeBridge.h"

using NativeExt::HostArgs;
using NativeExt::HostMethodKey;
using NativeExt::HostMethodTable;
using NativeExt::HostValue;

namespace native_test {
namespace {
void resetBridges() {
  HostMethodTable::getInstance().clear();
  NativeExt::CommonNativeBridge::showMsgBox(nullptr, "");
  NativeExt::ShareNativeBridge::setCallFunc(nullptr);
  NativeExt::AdNativeBridge::setAdCallBack(nullptr);
}
}  // namespace

FakeHost::FakeHost() {
  resetBridges();
  for (const HostMethodKey& key : NativeExt::HostMethods::all()) {
    // Each recorder holds this, so the table has to be emptied before the fake is gone; the
    // destructor does it through resetBridges.
    HostMethodTable::getInstance().add(key, [this, key](const HostArgs& args) {
      calls_.push_back({key.name, key.signature, args});
      auto it = results_.find({key.name, key.signature});
      if (it != results_.end()) return it->second;
      NativeExt::HostSignature signature;
      NativeExt::HostSignature::parse(key.signature, signature);
      // The empty value takes its kind from the signature's result, for example the string kind
      // for ()Ljava/lang/String;.
      return HostValue::emptyOf(signature.result);
    });
  }
}

FakeHost::~FakeHost() { resetBridges(); }

void FakeHost::setResult(const HostMethodKey& key, HostValue result) {
  results_[{key.name, key.signature}] = std::move(result);
}

void FakeHost::remove(const HostMethodKey& key) { HostMethodTable::getInstance().remove(key); }

}  // namespace native_test

namespace NativeExt {
// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// HostValue.
void PrintTo(const HostValue& value, std::ostream* out) {
  switch (value.type()) {
    case kHostType::kVoid:
      *out << "void";
      break;
    case kHostType::kBoolean:
      *out << (value.asBoolean() ? "true" : "false");
      break;
    case kHostType::kInt:
      *out << value.asInt();
      break;
    case kHostType::kFloat:
      *out << value.asFloat() << "f";
      break;
    case kHostType::kString:
      *out << '"' << value.asString() << '"';
      break;
  }
}
}  // namespace NativeExt
