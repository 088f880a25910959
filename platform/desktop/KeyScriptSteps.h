#pragma once
#include <string>

#include "platform/Window.h"

class Harness;
class KeyboardRouter;
class ScriptRunner;

// Script steps that press keys and turn the wheel through the keyboard router:
//   key NAME [NAME...]    each key pressed and released within one frame, then a frame
//   key NAME repeat N     the key held for N auto-repeats, a frame apart, then released
//   wheel DY [X Y]        DY wheel notches (> 0 away from the player) at a design point, the
//                         middle of the screen by default, then a frame
// NAME: escape (or back), enter, backspace, f11, left, right, up, down, or a combination such
// as ctrl+v or alt+enter.
void registerKeyScriptSteps(ScriptRunner& runner, Harness& harness, KeyboardRouter& router);

// The key event NAME stands for; false for a name that is no key.
bool keyEventOfName(const std::string& name, engine::WindowEvent& out);
