// Saving the player's progress, and the achievements that go with it.
#pragma once

#include <string>

#include "scripts/support/GameAttributes.h"

namespace scripts {

// saveGame("mySave"): a save that could not be written is told, and counts for nothing.
void saveProgress();
// What a completion of saveGame("mySave") is called with: true when the save was
// written; false when it could not be, which is told (tellNotSaved).
bool savedOrTold(const runtime::Args& completion);
// Tells the player that a save of the store (by default "mySave") failed: `what`
// ("Progress was not saved"), the file it could not be written to and why, on standard
// error once; for "mySave", in the game's window too, once a run (SaveNotice). Nothing
// when the data folder is not this game's to write, which its first store told.
void tellNotSaved(const std::string& what, const std::string& storeName = SAVE);
// The achievement step: unless "Steam_Ach_" + id holds true, set it, send the
// achievement to the store and save.
void grantAchievement(const std::string& id);

}  // namespace scripts
