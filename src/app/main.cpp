// Process entry: reads the command line, boots the runtime, registers every
// class and runs the start-up. It ends with one of the codes ProgramEnd names: the
// usage, the version or a command line it refuses end it with the command line
// reader's code, before the game starts; an error that escapes start-up is shown in
// an "Error" box (on standard error only when headless) and ends it with kError;
// every way out a player chooses (the quit button, the window's close, SIGTERM,
// SIGINT, SIGQUIT or SIGHUP, the end of --frames) ends it with kDone, the program taken down in order
// once the frame under way has ended (StopSignals tells how the signals do it), or
// with kScreenshotNotWritten when the screenshot asked for could not be written; and
// a fault of the X server's ends it with kServerRefused or kServerLost (XErrors).
#include <cstdio>
#include <cstdlib>
#include <string>

#include "app/ApplicationMain.h"
#include "app/CommandLine.h"
#include "app/PackedRelocations.h"
#include "platform/app/Application.h"
#include "platform/app/waysout/StopSignals.h"
#include "runtime/Trace.h"
#include "zorbyne/utils/Log.h"

int main(int argc, char** argv) {
  platform::app::StopSignals::install();
#if defined(SKV_PACKED_RELOCATIONS)
  // Kept in a volatile, so that the reference, and with it the version, stays.
  static const void* volatile relrVersion = skvPackedRelocations();
  (void)relrVersion;
#endif
  CommandLine::Result line = CommandLine::parse(argc, argv);
  if (line.exitCode) {
    std::fputs(line.output.c_str(), stdout);
    std::fputs(runtime::printableText(line.error, true).c_str(), stderr);
    return *line.exitCode;
  }
  zorbyne::utils::Log::initLevel(argc, argv);
  zorbyne::utils::Log::install();
  ApplicationMain::options = line.options;
  if (ApplicationMain::options.headless) {
    // No box can be answered: errors go to standard error only.
    platform::app::Application::setMessageBox(nullptr);
    // No display: SDL's offscreen driver still gives a GL context for screenshots.
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
  }
  ApplicationMain::registerClasses();
  return ApplicationMain::runGuarded(ApplicationMain::main);
}
