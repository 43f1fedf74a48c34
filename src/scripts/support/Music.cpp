/*
 * Maps a scene's name to its level track through ordered tests, so the first match wins.
 */
#include "scripts/support/Music.h"

#include "scripts/support/Texts.h"

namespace scripts {

TrackRow trackFor(const std::string& sceneName) {
  if (startsWith(sceneName, "Boss")) return {1076, "Track_Boss_1_Pos"};
  // Must precede the prefix tests below, which would also match these two names.
  if (sceneName == "y_Boss" || sceneName == "yy_Boss_Mini") return {1079, "Track_Boss_2_Pos"};
  if (startsWith(sceneName, "yy_")) return {1078, "Track_Gameplay_2_Pos"};
  if (startsWith(sceneName, "y_")) return {1078, "Track_Gameplay_2_Pos"};
  return {1077, "Track_Gameplay_1_Pos"};
}

}  // namespace scripts
