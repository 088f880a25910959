#pragma once

class Harness;
class ScriptRunner;

// Script steps that play the stored solutions (content/solutions/*.script) inside a longer run:
//   play FILE         plays FILE on the stage that the menus have just opened: lets the fade
//                     into the stage end, checks that FILE's `open` line names that stage, and
//                     runs FILE from that line on. The open runs too, so the stage starts at the
//                     moment it does when FILE runs on its own, and every stored solution clears
//                     the same way on both paths; the lines before it (a wait for the master
//                     data) are skipped.
//   play FILE whole   runs all of FILE, its own open line included (a solution on its own).
//   await PATH [S]    advances frames until the node at PATH is shown and, when it is a widget,
//                     takes touches (a result's buttons unlock at the end of its sequence);
//                     fails after S seconds of game time (default 10).
// Both forms of play check FILE before running a line (SolutionFile: one stage opened, every
// touch on the screen, every stroke point in the drawable band) and fail unless the stage shows
// its success popup at the end. A relative FILE is taken from the folder of the script that
// names it. Failures name the file, the line and the stage.
void registerSolutionScriptSteps(ScriptRunner& runner, Harness& harness);
