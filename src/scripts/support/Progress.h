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
// error once; for "mySave", in the game's window too, once a run (SaveNotice). A data
// folder that is not this game's to write was told on standard error at its first
// store, and each save there is skipped alike: for "mySave" the window tells it again,
// with why, as it tells a failed save.
void tellNotSaved(const std::string& what, const std::string& storeName = SAVE);
// Once the save is read at the start: a game whose data folder is not its own to write
// (another game or program holds it, or it cannot be locked) says in the window that
// it will save nothing, and why.
void tellIfNotSaving();
// The achievement step: unless "Steam_Ach_" + id holds true, set it, send the
// achievement to the store and save.
void grantAchievement(const std::string& id);

}  // namespace scripts
