#pragma once
#include <string>

// The ball and line parameters of one play, with their defaults; the setting document (when
// there is one) overrides them, otherwise the line comes from the master parameters.
struct PlaySettings {
  float ballRadius = 50.0f;
  float ballMass = 10.0f;
  float ballMoment = 100.0f;
  float lineWidth = 18.0f;
  float lineDensity = 1.0f;
  float lineRestitution = 1.0f;
  float lineFriction = 1.0f;

  // Empty text: the line from the master parameters. Otherwise a JSON object with optional
  // "ball" {"radius", "mass", "moment"} and "drawingLine" {"width", "density", "restitution",
  // "friction"}, each a number or a decimal text. A document that does not parse is logged
  // ("err: %s") and changes nothing; a value that is not a finite number keeps its field (logged).
  void setData(const std::string& json);

 private:
  void copyMasterLine();
};
