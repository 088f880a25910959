#pragma once

class DesktopHost;
class ExerciseInvariants;
class Harness;
class ScriptRunner;

// Script steps of the exerciser (docs/exerciser.md):
//   exercise SEED EVENTS FILE   plays EVENTS random events from SEED, checking the invariants after
//                               every frame; the steps that ran go to FILE, a script that replays them
//   invariants on               checks the invariants after every frame from here on; a step
//                               after which one fails fails the script
//   seed N                      the game's random draws follow N instead of the system's entropy
void registerExerciseScriptSteps(ScriptRunner& runner, Harness& harness, DesktopHost& host,
                                 ExerciseInvariants& invariants);
