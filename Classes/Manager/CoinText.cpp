/*
 * Converts comma-separated coin marks into numbered flags and back: "1,0,1" becomes coins 1 and 3
 * set and 2 unset.
 */
#include "Manager/CoinText.h"

#include <vector>

#include <boost/algorithm/string/classification.hpp>
#include <boost/algorithm/string/split.hpp>

CoinFlags CoinText::parse(const std::string& text) {
  std::vector<std::string> pieces;
  // An empty text still splits into one empty piece, giving coin 1 as not collected.
  boost::split(pieces, text, boost::is_any_of(","));
  CoinFlags coins;
  int number = 1;
  for (const std::string& piece : pieces) coins[number++] = piece == "1";
  return coins;
}

std::string CoinText::format(const CoinFlags& coins, int count) {
  std::string text;
  for (int number = 1; number <= count; ++number) {
    if (number > 1) text += ',';
    auto found = coins.find(number);
    text += (found != coins.end() && found->second) ? '1' : '0';
  }
  return text;
}
