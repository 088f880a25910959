/*
 * Turns comma-separated text into records of cells, each with the line it starts on. readFile
 * loads the text and hands it to parse, which rejects invalid UTF-8 and then lets a CsvScanner
 * walk the text once. The scanner's methods share one position and line number, and each leaves
 * the position where the next expects it. The first fault is reported and ends the reading.
 */
#include "CsvReader.h"

#include "TextFile.h"
#include "Utf8.h"

namespace masterdata {
namespace {

// Walks the text once, keeping the line number of the character under the cursor.
class CsvScanner {
 public:
  CsvScanner(const std::string& text, const std::string& path, Diagnostics& diagnostics)
      : text_(text), path_(path), diagnostics_(diagnostics) {
    if (text_.compare(0, 3, "\xEF\xBB\xBF") == 0) pos_ = 3;
  }

  bool run(CsvFile* out) {
    while (pos_ < text_.size()) {
      if (skipBlankOrComment()) continue;
      CsvRecord record;
      // Taken before reading, because a quoted cell may hold line breaks and move line_ on.
      record.line = line_;
      if (!readRecord(&record)) return false;
      out->records.push_back(std::move(record));
    }
    return true;
  }

 private:
  bool atLineEnd() const { return text_[pos_] == '\n' || text_.compare(pos_, 2, "\r\n") == 0; }

  void consumeLineEnd() {
    pos_ += text_[pos_] == '\r' ? 2 : 1;
    ++line_;
  }

  bool skipBlankOrComment() {
    if (atLineEnd()) {
      consumeLineEnd();
      return true;
    }
    // A '#' counts only as the first character of a record; a first cell that begins with one must
    // be quoted.
    if (text_[pos_] != '#') return false;
    while (pos_ < text_.size() && !atLineEnd()) ++pos_;
    if (pos_ < text_.size()) consumeLineEnd();
    return true;
  }

  bool readRecord(CsvRecord* record) {
    while (true) {
      std::string cell;
      if (!readCell(&cell, record->line)) return false;
      record->cells.push_back(std::move(cell));
      if (pos_ >= text_.size()) return true;
      if (atLineEnd()) {
        consumeLineEnd();
        return true;
      }
      // readCell stops at the end of the text, a line end or a comma, so a comma is what is left
      // here. With "a," at the end of the text, the next turn adds an empty second cell.
      ++pos_;  // the comma
    }
  }

  bool readCell(std::string* cell, int recordLine) {
    if (pos_ < text_.size() && text_[pos_] == '"') return readQuotedCell(cell, recordLine);
    while (pos_ < text_.size() && text_[pos_] != ',' && !atLineEnd()) {
      if (text_[pos_] == '"') {
        diagnostics_.error(path_, line_, "a double quote inside an unquoted field (quote the whole field)");
        return false;
      }
      cell->push_back(text_[pos_++]);
    }
    return true;
  }

  bool readQuotedCell(std::string* cell, int recordLine) {
    ++pos_;
    while (pos_ < text_.size()) {
      char c = text_[pos_];
      // The doubled quote is tested before the single one, so "a""b" gives a"b instead of ending
      // after the a.
      if (c == '"' && text_.compare(pos_, 2, "\"\"") == 0) {
        cell->push_back('"');
        pos_ += 2;
      } else if (c == '"') {
        ++pos_;
        if (pos_ < text_.size() && text_[pos_] != ',' && !atLineEnd()) {
          diagnostics_.error(path_, line_, "text after the closing quote of a field");
          return false;
        }
        return true;
      } else {
        if (c == '\n') ++line_;
        cell->push_back(c);
        ++pos_;
      }
    }
    // line_ has reached the end of the file by now, so the record's first line is given to lead to
    // the open quote.
    diagnostics_.error(path_, recordLine, "a quoted field is not closed before the end of the file");
    return false;
  }

  const std::string& text_;
  const std::string& path_;
  Diagnostics& diagnostics_;
  size_t pos_ = 0;
  int line_ = 1;
};

}  // namespace

bool CsvReader::readFile(const std::string& path, CsvFile* out, Diagnostics& diagnostics) {
  std::string text;
  if (!TextFile::read(path, &text)) {
    diagnostics.error(path, 0, "cannot be read");
    return false;
  }
  return parse(text, path, out, diagnostics);
}

bool CsvReader::parse(const std::string& text, const std::string& path, CsvFile* out, Diagnostics& diagnostics) {
  out->path = path;
  out->records.clear();
  int badLine = Utf8::firstInvalidLine(text);
  if (badLine > 0) {
    diagnostics.error(path, badLine, "the text is not valid UTF-8");
    return false;
  }
  return CsvScanner(text, path, diagnostics).run(out);
}

}  // namespace masterdata
