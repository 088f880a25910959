#pragma once

// The crypto library behind the page codec builds its algorithm tables at its first use, about
// 1.5 ms that the launch's first open would otherwise wait for. A shell runs run() on a thread of
// its own while it sets itself up: it asks once for the cipher and the digests the codec uses,
// so the launch's opens find them ready. Safe to run on any thread, any number of times.
class CodecStart {
 public:
  static void run();
};
