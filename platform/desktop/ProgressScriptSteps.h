#pragma once

class Harness;
class ScriptRunner;

// A script step that reads the player's progress where the player sees it, on the stage select
// pages (normal and event pages alike, whichever page is turned to):
//   expect cleared stage N | expect cleared event N
// The stage's cell (its button carries the stage's tag) shows "button_clear", not "button_yet".
void registerProgressScriptSteps(ScriptRunner& runner, Harness& harness);
