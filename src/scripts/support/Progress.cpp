#include "scripts/support/Progress.h"

#include "platform/steam/SteamWrap.h"
#include "runtime/Convert.h"
#include "scripts/support/GameAttributes.h"
#include "zorbyne/behavior/Script.h"
#include "zorbyne/utils/Log.h"

namespace scripts {

using zorbyne::behavior::Script;

void saveProgress() {
  Script::saveGame(
      SAVE, runtime::makeFunction([](const runtime::Args& a) {
        if (!runtime::toBool(runtime::argAt(a, 0)))
          zorbyne::utils::Log::warn(std::string("Progress was not saved: \"") + SAVE + "\" could not be written");
        return runtime::Dynamic();
      }));
}

void grantAchievement(const std::string& id) {
  const std::string guard = "Steam_Ach_" + id;
  if (isTrue(guard)) return;
  Script::setGameAttribute(guard, true);
  platform::SteamWrap::setAchievement(id);
  saveProgress();
}

}  // namespace scripts
