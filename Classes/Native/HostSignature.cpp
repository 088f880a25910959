/*
 * Parses a JNI signature from left to right into a list of kinds, and later compares a call's
 * arguments with that list. readType moves a shared position past one type at a time, and parse
 * accepts the text only if the position ends exactly at its end.
 */
#include "Native/HostSignature.h"

namespace NativeExt {
namespace {
constexpr char kStringType[] = "Ljava/lang/String;";

// Reads one type at `pos` and moves past it; false for kinds host methods never use.
bool readType(const std::string& text, size_t& pos, kHostType& type) {
  if (pos >= text.size()) return false;
  switch (text[pos]) {
    case 'V':
      type = kHostType::kVoid;
      break;
    case 'Z':
      type = kHostType::kBoolean;
      break;
    case 'I':
      type = kHostType::kInt;
      break;
    case 'F':
      type = kHostType::kFloat;
      break;
    case 'L':
      // Other classes, and arrays through the default case, are refused.
      if (text.compare(pos, sizeof(kStringType) - 1, kStringType) != 0) return false;
      type = kHostType::kString;
      pos += sizeof(kStringType) - 1;
      return true;
    default:
      return false;
  }
  ++pos;
  return true;
}
}  // namespace

bool HostSignature::parse(const std::string& text, HostSignature& out) {
  HostSignature parsed;
  if (text.empty() || text[0] != '(') return false;
  size_t pos = 1;
  while (pos < text.size() && text[pos] != ')') {
    kHostType type;
    // Void is valid only as a result, so "(V)V" fails here.
    if (!readType(text, pos, type) || type == kHostType::kVoid) return false;
    parsed.arguments.push_back(type);
  }
  if (pos >= text.size()) return false;
  ++pos;  // past ')'
  if (!readType(text, pos, parsed.result) || pos != text.size()) return false;
  // Assigned only on success, so a failed parse leaves the caller's `out` as it was.
  out = std::move(parsed);
  return true;
}

bool HostSignature::accepts(const HostArgs& args) const {
  if (args.size() != arguments.size()) return false;
  for (size_t i = 0; i < args.size(); ++i) {
    if (args[i].type() != arguments[i]) return false;
  }
  return true;
}

}  // namespace NativeExt
