#pragma once
#include <string>

class GameManager;

// Progress that changes with a generation number in every record group, so that a database
// read back after a crash tells which save each group came from.
namespace save_generation {

// Sets every user record group (and the event stages the coin texts depend on) to the
// values of generation g and marks every group dirty.
void apply(GameManager* model, int g);

// The user record groups as one canonical text, for comparing two models.
std::string describe(GameManager* model);

}  // namespace save_generation
