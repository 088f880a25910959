#pragma once

// SIGTERM and SIGINT end a run the way closing the window does: the frames stop, the game
// goes to the background (which saves) and the process exits. The handler only notes the
// signal; the frame loops look at it.
class TerminationSignal {
 public:
  // Installs the handler for both signals; a second call changes nothing.
  static void install();
  // The signal received, or 0.
  static int received();
  // The exit code for a run ended by it: 128 + the signal.
  static int exitCode() { return 128 + received(); }
  // Tests: as if the signal had arrived (0 forgets it).
  static void simulate(int signal);
};
