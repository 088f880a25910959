#pragma once
#include <string>
#include <vector>

// One PNG: a column for each window shape, a row for each screen; every picture scaled to one
// height, keeping its shape, so a landscape window's bars show as they are.
class ScreenSheet {
 public:
  struct Column {
    std::string label;                  // the window shape, "540x960"
    std::vector<std::string> pictures;  // one PNG a row; a missing one leaves a grey frame
  };
  ScreenSheet(std::vector<std::string> rowLabels, int pictureHeight);
  void add(Column column) { columns_.push_back(std::move(column)); }
  // False with `error` set when nothing could be written.
  bool write(const std::string& path, std::string& error) const;

 private:
  std::vector<std::string> rows_;
  int pictureHeight_;
  std::vector<Column> columns_;
};
