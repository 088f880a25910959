/*
 * Splits before it trims, so an empty text yields one empty name.
 */
#include "Database/FieldName.h"

#include <boost/algorithm/string.hpp>

__FieldName::__FieldName(const std::string& commaSeparated) {
  boost::split(names_, commaSeparated, boost::is_any_of(","));
  for (std::string& name : names_) boost::trim(name);
}
