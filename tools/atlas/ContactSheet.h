#pragma once
#include <string>
#include <vector>

// One PNG of labelled cells, each holding the pictures of one map side by side, scaled to a
// fixed thumbnail width and cut to a band of the screen (the play field).
class ContactSheet {
 public:
  struct Cell {
    std::string label;
    std::vector<std::string> pictures;  // PNG paths; a missing one leaves a grey frame
  };
  // The band of each picture to keep, as fractions of its height from the top.
  struct Band {
    double top = 0;
    double bottom = 1;
    double aspect = 1;  // height / width of the band on screen, kept by the thumbnails
  };

  ContactSheet(int thumbnailWidth, int cellsPerRow, Band band);
  void add(Cell cell) { cells_.push_back(std::move(cell)); }
  // False with `error` set when nothing could be written.
  bool write(const std::string& path, std::string& error) const;

 private:
  int thumbnailWidth_;
  int cellsPerRow_;
  Band band_;
  std::vector<Cell> cells_;
};
