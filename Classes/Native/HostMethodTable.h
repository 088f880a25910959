#pragma once
#include <functional>
#include <map>
#include <string>
#include <utility>

#include "Native/HostMethodKey.h"
#include "Native/HostSignature.h"
#include "Native/HostValue.h"

namespace NativeExt {

using HostMethod = std::function<HostValue(const HostArgs& args)>;

// The one table through which the bridges reach the host shell: static methods by Java name
// and JNI signature. On Android every entry calls into the activity over JNI; on the desktop
// the entries are the desktop shell's own functions. The bridges do not know which.
class HostMethodTable {
 public:
  static HostMethodTable& getInstance();

  // Registers `method` under `key`, replacing an earlier one; false (logged) when the
  // signature has kinds host methods cannot take.
  bool add(const HostMethodKey& key, HostMethod method);
  void remove(const HostMethodKey& key);
  void clear();
  bool contains(const HostMethodKey& key) const;

  // Calls the method under `key` and gives its result. Nothing is called, and the empty value
  // of the signature's result comes back, when no method is registered (silently, as a host
  // without that method), when `args` do not fit the signature, or when a text is not valid
  // UTF-8 (both logged).
  HostValue call(const HostMethodKey& key, const HostArgs& args = {}) const;

 private:
  struct Entry {
    HostSignature signature;
    HostMethod method;
  };
  using Key = std::pair<std::string, std::string>;
  static Key keyOf(const HostMethodKey& key) { return {key.name, key.signature}; }
  static bool hasInvalidText(const HostMethodKey& key, const HostArgs& args);

  std::map<Key, Entry> entries_;
};

// HostMethodTable::getInstance().call(key, args): how the bridges and kit facades reach the host.
HostValue callHost(const HostMethodKey& key, const HostArgs& args = {});

}  // namespace NativeExt
