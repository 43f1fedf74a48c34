/*
 * Saves the progress and reports the saves that fail. A completion of saveGame runs through
 * savedOrTold to tellNotSaved, which asks whyNotSaving first: a folder this game does not hold
 * leads at most to a window notice, while a failed write is also logged with its path.
 * grantAchievement ends in the same save.
 */
#include "scripts/support/Progress.h"

#include "platform/steam/SteamWrap.h"
#include "platform/store/SharedObject.h"
#include "platform/store/StoreFiles.h"
#include "runtime/Convert.h"
#include "runtime/Trace.h"
#include "scripts/support/GameAttributes.h"
#include "scripts/support/Languages.h"
#include "scripts/support/SaveNotice.h"
#include "zorbyne/behavior/Script.h"
#include "zorbyne/utils/Utils.h"

namespace scripts {

using zorbyne::behavior::Script;

void saveProgress() {
  Script::saveGame(SAVE, runtime::makeFunction([](const runtime::Args& a) {
                     // The player plays on; told, with the file to look at and why.
                     savedOrTold(a);
                     return runtime::Dynamic();
                   }));
}

bool savedOrTold(const runtime::Args& completion) {
  if (runtime::toBool(runtime::argAt(completion, 0))) return true;
  tellNotSaved(PROGRESS_NOT_SAVED[0]);
  return false;
}

namespace {

// Why a game saves nothing in its data folder, in the player's words; null while it
// holds the folder.
const ByLanguage* whyNotSaving() {
  const platform::store::StoreFiles::Hold& hold = platform::store::StoreFiles::dataFolderHold();
  if (hold.held) return nullptr;
  // byGame counts only once elsewhere is set; without elsewhere, the reason is that the folder
  // could not be locked.
  if (hold.elsewhere) return hold.byGame ? &SAVES_IN_USE_BY_ANOTHER_GAME : &SAVES_HELD_BY_ANOTHER_PROGRAM;
  return &SAVES_CANNOT_BE_LOCKED;
}

}  // namespace

void tellIfNotSaving() {
  if (const ByLanguage* why = whyNotSaving()) SaveNotice::tellNotSaving(*why);
}

void tellNotSaved(const std::string& what, const std::string& storeName) {
  if (const ByLanguage* why = whyNotSaving()) {
    // A store other than SAVE returns here without a word.
    if (storeName == SAVE) SaveNotice::tell(why);
    return;
  }
  const auto store = platform::store::SharedObject::getLocal(storeName, zorbyne::utils::Utils::localSavePath);
  // With the default store this reads: Progress was not saved: "mySave" could not be written to,
  // then the path, then any flush error in brackets.
  std::string text = what + ": \"" + storeName + "\" could not be written to " + store->file().string();
  if (!store->flushError().empty()) text += " (" + store->flushError() + ")";
  runtime::tellPlayer(runtime::LogLevel::Warn, runtime::printableText(text));
  if (storeName == SAVE) SaveNotice::tell();
}

void grantAchievement(const std::string& id) {
  const std::string guard = "Steam_Ach_" + id;
  if (isTrue(guard)) return;
  // Set before the save, so that a repeated call with this id stops at the test above.
  Script::setGameAttribute(guard, true);
  platform::SteamWrap::setAchievement(id);
  saveProgress();
}

}  // namespace scripts
