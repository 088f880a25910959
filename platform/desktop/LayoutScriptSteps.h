#pragma once

class ScriptRunner;

// A script step that looks at the screen shown as a person would (LayoutAudit):
//   check layout [warn]
// fails naming every button, label or cell off the screen, every two touchable things on top of
// each other and every label on a button it does not belong to; with "warn" it prints them
// ("layout: ...") and goes on.
void registerLayoutScriptSteps(ScriptRunner& runner);
