/*
 * Keeps the host's functions in a map and runs them for callHost behind checks in both directions.
 * add() parses the signature once and stores it with the function; call() tests the arguments'
 * count and kinds, then their texts, runs the function and compares the kind of its result. For a
 * registered method, a failed check is logged and yields the empty value, so the caller still gets
 * the kind that the signature promises.
 */
#include "Native/HostMethodTable.h"

#include "Native/Utf8.h"
#include "base/Log.h"

namespace NativeExt {

HostMethodTable& HostMethodTable::getInstance() {
  static HostMethodTable* table = new HostMethodTable();  // lives for the whole process
  return *table;
}

bool HostMethodTable::add(const HostMethodKey& key, HostMethod method) {
  Entry entry;
  // A refused registration returns before the map is touched, so an earlier entry under the same
  // key stays.
  if (!HostSignature::parse(key.signature, entry.signature)) {
    engine::log("HostMethodTable: %s has an unsupported signature %s; not registered", key.name, key.signature);
    return false;
  }
  if (!method) {
    engine::log("HostMethodTable: %s%s registered without a function; not registered", key.name, key.signature);
    return false;
  }
  entry.method = std::move(method);
  entries_[keyOf(key)] = std::move(entry);
  return true;
}

void HostMethodTable::remove(const HostMethodKey& key) { entries_.erase(keyOf(key)); }

void HostMethodTable::clear() { entries_.clear(); }

bool HostMethodTable::contains(const HostMethodKey& key) const { return entries_.count(keyOf(key)) != 0; }

bool HostMethodTable::hasInvalidText(const HostMethodKey& key, const HostArgs& args) {
  for (size_t i = 0; i < args.size(); ++i) {
    if (args[i].type() == kHostType::kString && !Utf8::isValid(args[i].asString())) {
      // Counted from 1: a bad text in args[2] is logged as argument 3.
      engine::log("HostMethodTable: %s not called: text argument %zu is not valid UTF-8", key.name, i + 1);
      return true;
    }
  }
  return false;
}

HostValue HostMethodTable::call(const HostMethodKey& key, const HostArgs& args) const {
  auto it = entries_.find(keyOf(key));
  if (it == entries_.end()) {
    HostSignature signature;
    // With no entry there is no stored signature, so the key's own text decides the kind: "()Z"
    // gives false, "()I" gives 0.
    return HostSignature::parse(key.signature, signature) ? HostValue::emptyOf(signature.result) : HostValue();
  }
  const HostSignature& signature = it->second.signature;
  HostValue empty = HostValue::emptyOf(signature.result);
  if (!signature.accepts(args)) {
    engine::log("HostMethodTable: %s%s not called: %zu arguments that do not fit the signature", key.name,
                key.signature, args.size());
    return empty;
  }
  if (hasInvalidText(key, args)) return empty;
  // Copies, so a method that replaces or removes its own entry does not destroy what runs.
  const kHostType resultType = signature.result;
  HostMethod method = it->second.method;
  HostValue result = method(args);
  // A void method has to return HostValue(), as a held value makes the kind differ; a bool from an
  // "()I" method becomes 0.
  if (result.type() != resultType) {
    engine::log("HostMethodTable: %s%s gave a result of another kind; using the empty value", key.name, key.signature);
    return empty;
  }
  return result;
}

HostValue callHost(const HostMethodKey& key, const HostArgs& args) {
  return HostMethodTable::getInstance().call(key, args);
}

}  // namespace NativeExt
