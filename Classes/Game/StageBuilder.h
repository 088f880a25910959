#pragma once
#include <string>

#include "Manager/CurrentStage.h"
#include "base/Geometry.h"
#include "base/Ref.h"

namespace engine {
class Node;
class Texture2D;
}  // namespace engine
struct StagePolygon;

// Builds the parts of a stage that are not gimmicks: walls (body, multiplied fill, texture
// clipped by the outline), surface outlines, the side walls and the one-way ceiling, the
// character at its place, and the stage's colours.
class StageBuilder {
 public:
  // The nodes it builds into: the play's layer (walls, outlines), the "background" layout
  // (character, colours) and the stage layout in it (the frame's colour).
  struct Targets {
    engine::Node* layer = nullptr;
    engine::Node* background = nullptr;
    engine::Node* stageLayout = nullptr;
  };

  static const char* const kWallTexture;
  static constexpr int kWallTextureDepth = 1;
  static constexpr int kWallDepth = 2;
  static constexpr int kOutlineDepth = 3;

  StageBuilder(const Targets& targets, int characterId, std::string stageColor);
  ~StageBuilder();

  // "#FFFB99" for event stages; the colour of the stage's area type for normal ones; "" for a
  // type outside 1..7 or an area the model lacks.
  static std::string stageColorOf(const CurrentStage& stage);

  void addWall(const StagePolygon& polygon);
  void addOutline(const StagePolygon& polygon);
  void addSideWallsAndCeiling();
  // Replaces the stage layout's placeholder "//game_tavisu" with the character's layout at x.
  void placeCharacter(float x);
  // Tints "//game_background" and "//stage_bg" with the stage colour and the stage frame
  // "//game_stage" with the wall colour.
  void applyColors();

 private:
  engine::Vec2 fieldPosition(const StagePolygon& polygon) const;
  void addWallTexture(const StagePolygon& polygon, const engine::Vec2& at);
  void applyItemPictures();

  Targets targets;
  int characterId;
  std::string stageColor;
  engine::RefPtr<engine::Texture2D> wallTexture;
};
