// What the game tells a player about the machine it plays on, in words of its own: a
// sound device it cannot open, once on standard error, with nothing of the sound
// library's own. The program runs as a child process in a window on an X server of the
// test's own.
#include <gtest/gtest.h>

#include <regex>
#include <string>

#include "support/OwnFolderGame.h"
#include "support/VirtualScreen.h"

namespace {

using testsupport::VirtualScreen;

// ---- no sound device ----

// SDL's ALSA driver on a device that no machine has: ALSA's library fails to open it, as
// it fails to open the default one on a machine without a sound card, saying so in
// lines of its own. The game plays on without sound and ends as ever.
TEST(NoSoundDevice, IsToldInOneLineOfTheGamesOwn) {
  VirtualScreen screen(1281, 720, false);
  ASSERT_TRUE(screen.running()) << screen.error();
  testsupport::OwnFolderGame run;
  ASSERT_TRUE(run.start({"--scene", "49", "--frames", "60"}, screen.name(),
                        {"SDL_AUDIODRIVER=alsa", "AUDIODEV=skarnveil-test-no-such-device"}));
  ASSERT_TRUE(run.waitForEnd());
  EXPECT_EQ(run.how(), "exit 0");
  EXPECT_TRUE(std::regex_match(
      run.errors(), std::regex("No sound device could be opened \\([^\n]+\\): the game plays without sound\n")))
      << run.errors();
}

}  // namespace
