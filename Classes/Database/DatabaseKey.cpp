/*
 * Builds the raw key string once and returns it by reference.
 */
#include "Database/DatabaseKey.h"

#include "DatabaseRawKey.h"

const std::string& DatabaseKey::rawKeyText() {
  static const std::string key(build_settings::kDatabaseRawKey);
  return key;
}
