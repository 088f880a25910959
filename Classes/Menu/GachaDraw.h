#pragma once

// The model side of one gacha draw, apart from the screen that animates it.
class GachaDraw {
 public:
  // Takes the price, gives the drawn character and saves, before any animation runs, so that
  // leaving the app during the draw loses nothing. Returns the character, or 0 when nothing was
  // bought: too few coins, no lots, or a lot naming a character the master data lacks.
  static int buy();
  // Counts the play and reports it: category "Gacha<count>", action the character id.
  static void recordPlay(int characterId);
  static bool isRare(int characterId);
};
