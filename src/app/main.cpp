// Process entry: boots the runtime, registers every class and runs the start-up.
// An error that escapes start-up is shown in an "Error" box and ends the process
// with -1.
#include <cstdlib>
#include <string>

#include "app/ApplicationMain.h"
#include "zorbyne/utils/Log.h"

int main(int argc, char** argv) {
  zorbyne::utils::Log::initLevel(argc, argv);
  zorbyne::utils::Log::install();
  ApplicationMain::options = ApplicationMain::parseOptions(argc, argv);
  if (ApplicationMain::options.headless) {
    // No display: SDL's offscreen driver still gives a GL context for screenshots.
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
  }
  ApplicationMain::registerClasses();
  return ApplicationMain::runGuarded(ApplicationMain::main);
}
