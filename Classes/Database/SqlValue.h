#pragma once
#include <string>
#include <utility>
#include <vector>

struct sqlite3_stmt;

// One value bound to a statement parameter: the game's own writes never splice values
// into SQL text.
class SqlValue {
 public:
  enum class Type { kNull, kInteger, kReal, kText };

  SqlValue() = default;
  SqlValue(int v) : type_(Type::kInteger), integer_(v) {}
  SqlValue(unsigned int v) : type_(Type::kInteger), integer_(v) {}
  SqlValue(long v) : type_(Type::kInteger), integer_(v) {}
  SqlValue(long long v) : type_(Type::kInteger), integer_(v) {}
  SqlValue(unsigned long v) : type_(Type::kInteger), integer_(static_cast<long long>(v)) {}
  SqlValue(bool v) : type_(Type::kInteger), integer_(v ? 1 : 0) {}
  SqlValue(double v) : type_(Type::kReal), real_(v) {}
  SqlValue(const char* v) : type_(v ? Type::kText : Type::kNull), text_(v ? v : "") {}
  SqlValue(std::string v) : type_(Type::kText), text_(std::move(v)) {}

  Type getType() const { return type_; }
  long long asInteger() const { return integer_; }
  double asReal() const { return real_; }
  const std::string& asText() const { return text_; }

  // Binds to parameter `index` (1-based); SQLite takes its own copy of a text. Returns the
  // SQLite code.
  int bind(sqlite3_stmt* statement, int index) const;

  bool operator==(const SqlValue& o) const {
    return type_ == o.type_ && integer_ == o.integer_ && real_ == o.real_ && text_ == o.text_;
  }

 private:
  Type type_ = Type::kNull;
  long long integer_ = 0;
  double real_ = 0;
  std::string text_;
};

// Column = value pairs, joined with AND in WHERE clauses and with commas in SET clauses.
using SqlConditions = std::vector<std::pair<std::string, SqlValue>>;
