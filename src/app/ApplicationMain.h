// The process's start-up class: reads the configuration, opens the window, installs
// the scaling root, runs the preloader and the platform loop, and constructs the
// engine once preloading completes. It also rebuilds the game for a reload.
#pragma once

#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/app/Application.h"
#include "platform/app/window/WindowAttributes.h"
#include "platform/assets/Preloader.h"
#include "platform/display/Sprite.h"
#include "platform/files/NamedFile.h"
#include "runtime/Dynamic.h"
#include "runtime/Object.h"
#include "runtime/Trace.h"
#include "zorbyne/engine/Engine.h"
#include "zorbyne/engine/Extension.h"
#include "zorbyne/loader/ZorbynePreloader.h"
#include "zorbyne/window/Universal.h"
#include "zorbyne/window/UniversalPlatformWindow.h"

// What the command line asks of this run (tests, CI, the README).
struct RunOptions {
  bool headless = false;
  std::int32_t frames = -1;  // stop after this many frames; -1 runs until quit
  std::string screenshot;    // PNG of the last frame, written at exit
  // Its folder, opened when the command line was read: the picture goes there, whatever
  // the path names by the end of the run. Opened at the start when not given.
  std::shared_ptr<const platform::files::NamedFile> screenshotFile;
  std::int32_t scene = -1;   // the first scene in place of the configured one; -1 keeps it
  bool verbose = false;      // -v or -verbose: the log stays on, at the verbose level, on standard error
};

class ApplicationMain {
  SKV_STATIC_CLASS(ApplicationMain, "ApplicationMain")

  static inline RunOptions options;
  static constexpr const char* kVersion = "1.0.0";
  // Makes every class of the program known by name.
  static void registerClasses();

  static inline std::unique_ptr<platform::app::Application> app;
  static inline std::shared_ptr<zorbyne::Universal> universal;
  static inline std::vector<std::shared_ptr<zorbyne::Extension>> extensions;
  static inline runtime::ArrayRef reloadListeners = runtime::makeArray();
  // Called after each frame has been stepped and drawn (tests and tools watch the
  // game through it).
  static inline std::function<void()> frameObserver;
  // When set, the log goes here at the info level in place of the shipped silence
  // (tests watch the errors a run logs through it); -v still wins.
  static inline runtime::TraceOutput logObserver;
  SKV_STATIC(reloadListeners);

  // The root the whole game hangs under on the stage.
  static inline std::shared_ptr<platform::display::Sprite> current;
  static inline zorbyne::loader::LoaderInfo loaderInfo;

  // Runs start-up: an error that escapes it is shown in an "Error" box and gives
  // ProgramEnd::kError.
  static int runGuarded(const std::function<int()>& body);
  static inline std::function<void(const std::string&, const std::string&)> showMessageBox =
      platform::app::Application::showMessageBox;

  // Finds the game's data (an error saying where it looked when there is none),
  // then returns the exit code of the platform loop.
  static int main();
  static int create(const runtime::MapRef& config);
  static void preloaderComplete();
  SKV_STATIC(preloaderComplete);
  static void reloadGame();
  SKV_STATIC(reloadGame);
  // The shipped game logs nothing; a verbose run (`options.verbose`) keeps the log
  // on standard error, so a player or tester can see why a scene misbehaves.
  static void configureTracing();
  SKV_STATIC(configureTracing);
  static void uncaughtErrorHandler(const std::exception& e);
  // A scene asked for on the command line that the game's data lacks ends the run
  // with an error naming it, rather than a black window: checked by an extension
  // before the first scene loads.
  static void checkAskedScene();
  // So does a game whose records could not be read (the file was told before).
  static void checkGameLoaded();

  // The window attributes of this game, with the record's fields applied on top.
  static platform::app::WindowAttributes windowAttributes(const runtime::MapRef& config);
  // The window of a run that shows one opens full screen or not as the save holds it.
  static void opensInTheSavedMode(platform::app::WindowAttributes& attributes);
  // Takes the program down in order: the game (its scene, its scripts, the engine),
  // the window, the sound, the store, SDL. Every way out of a run comes here, from
  // the platform loop's return or from the error path, never from inside a frame.
  static void shutdown();
  // Headless runs: the game's clocks follow the application's virtual frame
  // clock and every random source starts from one seed, so a run does the
  // same each time; frames are drawn only when captured.
  static void useHeadlessTime();
  // The screenshot's file (options.screenshotFile, opened now when the command line did
  // not), or null for none; throws saying why it cannot be written. Taken from the options.
  static std::shared_ptr<const platform::files::NamedFile> openScreenshot();

 private:
  static void endGame();
  static void closeWindow();

  static inline std::unique_ptr<zorbyne::Engine> engineObject;
  // Engines replaced by a reload, kept until their frame has unwound.
  static inline std::vector<std::unique_ptr<zorbyne::Engine>> retired;
  static inline std::unique_ptr<zorbyne::UniversalPlatformWindow> windowPort;
  static inline std::shared_ptr<zorbyne::loader::ZorbynePreloader> preloader;
  static inline std::unique_ptr<platform::Preloader> appPreloader;
  static inline bool headlessClocks = false;
};
