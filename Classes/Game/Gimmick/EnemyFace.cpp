/*
 * Picks one of three enemy texts at random and sets the face's opening frame.
 */
#include "Game/Gimmick/EnemyFace.h"

#include <cstdio>
#include <cstdlib>

#include "Game/Gimmick/GimmickLayout.h"
#include "SceneBase/CsbUtil.h"

const char* const EnemyFace::kLayout = "game_enemy.csb";

void EnemyFace::chooseFaceText(engine::Node* enemyNode) {
  // lrand48 is never negative, so kept is 0 to 2; keeping 1 hides texts 0 and 2.
  const long kept = lrand48() % 3;
  for (int i = 0; i < 3; ++i) {
    if (i == kept) continue;
    char path[32];
    std::snprintf(path, sizeof path, "%s%d", "//enemy_text_", i);
    CsbUtil::setTargetVisible(enemyNode, path, false);
  }
}

void EnemyFace::applyFirstFrame(engine::Node* enemyNode) { GimmickLayout::playFrames(kLayout, enemyNode, 0, 0); }
