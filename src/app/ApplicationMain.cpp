#include "app/ApplicationMain.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/GameFolder.h"
#include "app/ManifestResources.h"
#include "platform/FreedMemory.h"
#include "platform/app/waysout/ProgramEnd.h"
#include "platform/assets/Assets.h"
#include "platform/audio/Audio.h"
#include "platform/input/InputDevices.h"
#include "platform/net/Net.h"
#include "platform/store/SharedObject.h"
#include "runtime/Clock.h"
#include "runtime/Convert.h"
#include "runtime/Errors.h"
#include "runtime/Registry.h"
#include "runtime/Trace.h"
#include "scripts/Scripts.h"
#include "scripts/flow/DirectStart.h"
#include "scripts/flow/SavedProgress.h"
#include "scripts/support/SaveNotice.h"
#include "zorbyne/behavior/BehaviorClasses.h"
#include "zorbyne/behavior/Script.h"
#include "zorbyne/config/Config.h"
#include "zorbyne/graphics/GraphicsClasses.h"
#include "zorbyne/graphics/shaders/BasicShader.h"
#include "zorbyne/graphics/transitions/BubblesTransition.h"
#include "zorbyne/graphics/transitions/Transition.h"
#include "zorbyne/input/Input.h"
#include "zorbyne/input/InputServices.h"
#include "zorbyne/loader/Data.h"
#include "zorbyne/models/GameModel.h"
#include "zorbyne/statics/EngineClock.h"
#include "zorbyne/utils/ExtraInfo.h"
#include "zorbyne/utils/Log.h"
#include "zorbyne/utils/Utils.h"
#include "zorbyne/utils/motion/MotionClasses.h"
#include "zorbyne/utils/motion/TweenManager.h"

using platform::app::ProgramEnd;
using runtime::Dynamic;
using zorbyne::Config;
using zorbyne::Engine;
using zorbyne::EngineStatics;
using zorbyne::Universal;
using zorbyne::utils::Log;

namespace {
// Where every random source of a headless run starts.
constexpr std::uint64_t kHeadlessSeed = 0x5eed;

// The command line's scene, checked once the records are read and before the engine
// loads it: the run's error is then the one word said of it.
class AskedSceneCheck : public zorbyne::Extension {
 public:
  void initialize() override { ApplicationMain::checkAskedScene(); }
};
}  // namespace

void ApplicationMain::registerClasses() {
  auto& r = runtime::Registry::global();
  r.add<ApplicationMain>();
  r.add<ManifestResources>();
  r.add<Universal>();
  r.add<Engine>();
  r.add<Config>();
  r.add<zorbyne::Extension>();
  r.add<zorbyne::loader::ZorbynePreloader>();
  r.add<Log>();
  r.add<zorbyne::utils::ExtraInfo>();
  zorbyne::utils::motion::registerMotionClasses(r);
  zorbyne::graphics::transitions::registerTransitionClasses(r);
  zorbyne::graphics::shaders::registerShaderClasses(r);
  zorbyne::registerInputClasses(r);
  zorbyne::behavior::registerBehaviorClasses(r);
  zorbyne::graphics::registerGraphicsClasses(r);
  scripts::registerScripts(r);
}

void ApplicationMain::configureTracing() {
  if (options.verbose) {
    runtime::setTraceOutput(nullptr);  // the default output: standard error
    Log::level = runtime::LogLevel::Verbose;
    EngineStatics::traceSilenced = false;
    return;
  }
  if (logObserver) {
    runtime::setTraceOutput(logObserver);
    Log::level = runtime::LogLevel::Info;
    EngineStatics::traceSilenced = false;
    return;
  }
  runtime::setTraceOutput([](const std::string&, const runtime::CallSite&) {});
  Log::level = 0;
  EngineStatics::traceSilenced = true;
}

int ApplicationMain::runGuarded(const std::function<int()>& body) {
  try {
    return body();
  } catch (const std::exception& e) {
    showMessageBox("Error", e.what());
  } catch (...) {
    showMessageBox("Error", "Unknown error");
  }
  shutdown();
  return ProgramEnd::kError;
}

int ApplicationMain::main() {
  configureTracing();
  // The program's built-in texts: the configuration and the preload list.
  platform::Assets::setBuiltinTextSource(
      [](std::string_view name) { return zorbyne::utils::Utils::getConfigText(std::string(name)); });
  Config::load();
  zorbyne::Input::loadInputConfig();
  std::shared_ptr<platform::AssetLibrary> library;
  const std::string root = GameFolder::locate(GameFolder::candidates(platform::app::Application::basePath()), &library);
  // The game's library is the one just read: its manifest is not read again.
  platform::Assets::registerLibrary("default", library);
  // The platform has no named entry points: create is the entry.
  return create(runtime::makeMap({{"rootPath", root}}));
}

platform::app::WindowAttributes ApplicationMain::windowAttributes(const runtime::MapRef& config) {
  platform::app::WindowAttributes a;
  a.allowHighDPI = false;
  a.alwaysOnTop = false;
  a.borderless = false;
  a.frameRate = 65;
  a.fullscreen = false;
  a.height = 720;
  a.hidden = false;
  a.maximized = false;
  a.minimized = false;
  // The stage whole at its own size: smaller, it could not be seen and played.
  a.minWidth = Config::stageWidth;
  a.minHeight = Config::stageHeight;
  a.resizable = true;
  a.title = "Skarnveil";
  a.width = 1281;
  a.x.reset();
  a.y.reset();
  a.context.antialiasing = Config::antialias ? 2 : 0;
  a.context.background = 0;
  a.context.colorDepth = 32;
  // The renderer tests neither depth nor stencil. A depth buffer stays all the same:
  // without one the software GL takes another path that samples pictures differently.
  // Alone it is 16 bits, half the memory of depth with stencil (1.8 MB at 1281 x 720).
  a.context.depth = true;
  a.context.hardware = true;
  a.context.stencil = false;
  a.context.type.reset();
  a.context.vsync = true;
  if (!config) return a;
  for (const auto& [name, v] : config->entries()) {
    auto b = [&] { return runtime::toBool(v); };
    auto n = [&] { return runtime::toInt(v); };
    if (name == "allowHighDPI") a.allowHighDPI = b();
    else if (name == "alwaysOnTop") a.alwaysOnTop = b();
    else if (name == "borderless") a.borderless = b();
    else if (name == "frameRate") a.frameRate = n();
    else if (name == "fullscreen") a.fullscreen = b();
    else if (name == "height") a.height = n();
    else if (name == "hidden") a.hidden = b();
    else if (name == "maximized") a.maximized = b();
    else if (name == "minimized") a.minimized = b();
    else if (name == "resizable") a.resizable = b();
    else if (name == "title") a.title = runtime::toText(v);
    else if (name == "width") a.width = n();
    else if (name == "x") a.x = v.isNull() ? std::optional<int>() : std::optional<int>(n());
    else if (name == "y") a.y = v.isNull() ? std::optional<int>() : std::optional<int>(n());
    else if (name == "antialiasing") a.context.antialiasing = n();
    else if (name == "background") a.context.background = static_cast<unsigned>(n());
    else if (name == "colorDepth") a.context.colorDepth = n();
    else if (name == "depth") a.context.depth = b();
    else if (name == "hardware") a.context.hardware = b();
    else if (name == "stencil") a.context.stencil = b();
    else if (name == "type") a.context.type = v.isNull() ? std::optional<std::string>() : runtime::toText(v);
    else if (name == "vsync") a.context.vsync = b();
    // "element", "parameters" and "context" have nothing to set here; others are ignored.
  }
  return a;
}

void ApplicationMain::opensInTheSavedMode(platform::app::WindowAttributes& attributes) {
  // The start-up applies the mode the player last chose; the window opens in it, so that
  // no other shows first. Without a save that holds one, the configuration's.
  Config::savedFullScreen = scripts::flow::SavedProgress::savedFullScreen();
  attributes.fullscreen = Config::fullScreenAtStart();
}

int ApplicationMain::create(const runtime::MapRef& config) {
  // The screenshot's folder is the one named at the start, whatever its name is by the end.
  const std::shared_ptr<const platform::files::NamedFile> shot = openScreenshot();
  app = std::make_unique<platform::app::Application>();
  // A game nobody can see would run on unseen: said before anything takes the data
  // folder (the saved mode the window opens in is read from there), so that another
  // start on it still saves.
  if (!options.headless && !app->noDisplay().empty())
    throw std::runtime_error("Could not open the game's window: " + app->noDisplay());
  // So is one whose display has no GL to draw with, as far as that is told before the
  // window.
  if (const std::string noGL = options.headless ? "" : app->noGL(); !noGL.empty())
    throw std::runtime_error("Could not open the game's window: " + noGL);
  ManifestResources::init(config);
  app->meta["build"] = "1";
  app->meta["company"] = "Zorbyne";
  app->meta["file"] = "Skarnveil";
  app->meta["name"] = "Skarnveil";
  app->meta["packageName"] = "com.zorbyne.skarnveil";
  app->meta["version"] = kVersion;

  platform::app::Window* window = app->window();
  if (!window) {
    platform::app::WindowAttributes attributes = windowAttributes(config);
    // Headless without a picture to take needs no GL at all.
    if (options.headless && options.screenshot.empty()) attributes.context.type = "null";
    if (!options.headless) opensInTheSavedMode(attributes);
    window = app->createWindow(attributes);
  }
  // Nor would one whose window cannot draw: say why, as any start-up error.
  if (!options.headless && !window->noPicture().empty())
    throw std::runtime_error("Could not open the game's window: " + window->noPicture());
  if (options.headless) useHeadlessTime();
  windowPort = std::make_unique<zorbyne::UniversalPlatformWindow>(*window);

  current = std::make_shared<platform::display::Sprite>();
  current->name = "root1";
  window->stage()->addChild(current);

  // Sound and the input devices; a machine without an audio device plays silently,
  // and a headless run mixes on the frame clock.
  if (options.headless) platform::Audio::openNull();
  else platform::Audio::openDeviceOrNull();
  std::string inputError;
  if (!platform::InputDevices::open(&inputError)) Log::warn("Input devices unavailable: " + inputError);
  platform::InputDevices::useEventSource(app.get());
  platform::InputDevices::setStage(window->stage().get());

  Universal::initWindow(windowPort.get());
  universal = std::make_shared<Universal>();
  current->addChild(universal);

  // Marks asset paths for preloading in libraries that exist already; a blank
  // line names nothing.
  std::string paths = zorbyne::utils::Utils::getConfigText("config/preloadPaths.txt").value_or("");
  std::vector<std::string> preloadPaths;
  for (std::size_t start = 0; start < paths.size();) {
    std::size_t end = std::min(paths.find('\n', start), paths.size());
    std::string line = paths.substr(start, end - start);
    start = end + 1;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.find_first_not_of(" \t") == std::string::npos) continue;
    for (std::size_t p = line.find("IMG_BASE"); p != std::string::npos; p = line.find("IMG_BASE", p)) {
      line.replace(p, 8, EngineStatics::IMG_BASE);
      p += EngineStatics::IMG_BASE.size();
    }
    preloadPaths.push_back(std::move(line));
  }
  for (auto& lib : ManifestResources::preloadLibraries)
    for (const auto& path : preloadPaths) lib->preload[path] = true;

  extensions.clear();
  if (options.scene >= 0) extensions.push_back(std::make_shared<AskedSceneCheck>());
  extensions.push_back(std::make_shared<scripts::SaveNotice>());
  // A scene asked for in place of the start-up scene begins on the saved progress.
  if (options.scene >= 0 && options.scene != Config::initSceneID)
    extensions.push_back(std::make_shared<scripts::flow::DirectStart>());
  if (options.scene >= 0) Config::initSceneID = options.scene;
  EngineStatics::am = &ApplicationMain::staticClass();

  preloader = zorbyne::loader::ZorbynePreloader::make(current, &loaderInfo);
  preloader->onComplete.add([] { preloaderComplete(); });
  appPreloader = std::make_unique<platform::Preloader>();
  appPreloader->onProgress.add([](std::uint64_t loaded, std::uint64_t total) {
    preloader->onUpdate(static_cast<std::int32_t>(loaded), static_cast<std::int32_t>(total));
  });
  appPreloader->onComplete.add([] { preloader->onLoaded(); });
  for (auto& lib : ManifestResources::preloadLibraries) appPreloader->addLibrary(lib);
  for (auto& name : ManifestResources::preloadLibraryNames) appPreloader->addLibraryName(name);

  // Before the engine's frame handler: devices, sound ends and the network.
  window->stage()->addEventListener(
      platform::display::Event::ENTER_FRAME,
      [](platform::display::Event&) {
        platform::InputDevices::pump();
        platform::Audio::pump();
        platform::Net::pump();
      },
      false, 1000);

  std::int32_t framesLeft = options.frames;
  if (framesLeft == 0) app->quit(ProgramEnd::kDone);
  // After the engine's own frame handler: count frames, drop retired engines.
  window->stage()->addEventListener(
      platform::display::Event::ENTER_FRAME,
      [&framesLeft](platform::display::Event&) {
        retired.clear();
        if (frameObserver) frameObserver();
        if (framesLeft > 0 && --framesLeft == 0) app->quit(ProgramEnd::kDone);
      },
      false, -1);

  appPreloader->load();
  int code = app->exec();

  if (shot) {
    std::string why;
    if (!window->saveScreenshot(*shot, &why)) {
      std::fprintf(stderr, "Could not write the screenshot %s: %s\n",
                   runtime::printableText(options.screenshot).c_str(), runtime::printableText(why).c_str());
      if (code == ProgramEnd::kDone) code = ProgramEnd::kScreenshotNotWritten;
    }
  }
  shutdown();
  return code;
}

std::shared_ptr<const platform::files::NamedFile> ApplicationMain::openScreenshot() {
  std::shared_ptr<const platform::files::NamedFile> shot = std::move(options.screenshotFile);
  options.screenshotFile = nullptr;
  if (options.screenshot.empty()) return nullptr;
  if (shot && shot->path() == options.screenshot) return shot;
  try {
    return CommandLine::screenshotFile(options.screenshot);
  } catch (const platform::files::FileError& e) {
    throw std::runtime_error(std::string("--screenshot ") + e.what());
  }
}

void ApplicationMain::useHeadlessTime() {
  app->useVirtualClock();
  app->setDrawFrames(false);
  // No frame is drawn but perhaps the last: pictures need not hold their pixels.
  platform::Assets::setPicturesWaitToShow(true);
  // Each picture of the screenshot's frame is decoded just to be uploaded and let go.
  platform::mapBigBlocksApart();
  zorbyne::EngineClock::setSource([] { return app ? static_cast<std::int64_t>(app->getTimer()) : 0; });
  runtime::setMillisSource([] { return app ? static_cast<std::int32_t>(app->getTimer()) : 0; });
  headlessClocks = true;
  zorbyne::behavior::Script::seedRandom(kHeadlessSeed);
  Engine::random = zorbyne::behavior::Script::randomFloat;
  zorbyne::graphics::transitions::BubblesTransition::random = zorbyne::behavior::Script::randomFloat;
}

void ApplicationMain::shutdown() {
  // In order: the game, the window it drew in, the sound, the store, and SDL last.
  endGame();
  closeWindow();
  platform::Audio::close();
  platform::store::SharedObject::purge();
  app.reset();
  if (headlessClocks) {
    zorbyne::EngineClock::setSource(nullptr);
    runtime::setMillisSource(nullptr);
    platform::Assets::setPicturesWaitToShow(false);
    headlessClocks = false;
  }
}

void ApplicationMain::endGame() {
  runtime::forgetToldTexts();
  // The engine takes its scene and the scene's scripts down with it.
  if (Engine::engine) Engine::resetStatics();
  retired.clear();
  engineObject.reset();
  // The game data and model hold resources whose destructors reach other statics:
  // free them while those still exist.
  zorbyne::Data::resetStatics();
  zorbyne::models::GameModel::resetStatics();
  preloader.reset();
  appPreloader.reset();
}

void ApplicationMain::closeWindow() {
  universal.reset();
  current.reset();
  platform::InputDevices::setStage(nullptr);
  platform::InputDevices::useEventSource(nullptr);
  platform::InputDevices::close();
  Universal::initWindow(nullptr);
  windowPort.reset();
}

void ApplicationMain::preloaderComplete() {
  try {
    auto e = std::make_unique<Engine>(universal, extensions);
    if (engineObject) retired.push_back(std::move(engineObject));
    engineObject = std::move(e);
    checkGameLoaded();
  } catch (const std::exception& e) {
    // The stage's hand-off: listeners hear of it, then it goes on up.
    if (!Config::releaseMode) uncaughtErrorHandler(e);
    throw;
  }
}

void ApplicationMain::checkGameLoaded() {
  // The engine runs empty scenes without records; a game whose records are there and
  // could not be read is nothing without them.
  if (zorbyne::models::GameModel::instance || !platform::Assets::exists(GameFolder::GAME_RECORDS)) return;
  // The fixed text sends the player to the log: without one, what is wrong is said.
  if (runtime::logLevel() >= runtime::LogLevel::Error) throw std::runtime_error(zorbyne::Data::MISSING_GAME);
  std::string unread;
  if (platform::Assets::getBytes(GameFolder::GAME_RECORDS, &unread))
    throw std::runtime_error("Data - Could not load game. Run it with -v to see why in its log.");
  throw std::runtime_error(std::string("Data - Could not load game: ") + GameFolder::GAME_RECORDS + " " + unread);
}

void ApplicationMain::checkAskedScene() {
  const auto* model = zorbyne::models::GameModel::instance.get();
  if (options.scene < 0 || !model || model->scenes.count(options.scene)) return;
  throw std::runtime_error("--scene " + std::to_string(options.scene) + ": the game has no scene " +
                           std::to_string(options.scene));
}

void ApplicationMain::uncaughtErrorHandler(const std::exception& e) {
  runtime::CallSite site("ApplicationMain.cpp", __LINE__, "ApplicationMain", "uncaughtErrorHandler");
  if (dynamic_cast<const runtime::Error*>(&e)) {
    Log::fullError(Dynamic(std::string(e.what())), e, site);
  } else {
    Log::error(Dynamic(std::string(e.what())), site);
  }
}

void ApplicationMain::reloadGame() {
  for (std::size_t i = 0; i < extensions.size(); ++i) extensions[i]->reloadGame();
  for (std::size_t i = 0; i < reloadListeners->size(); ++i) (*reloadListeners)[i].call();
  // Statics of the classes that have them, in their order; the rest join as they land.
  zorbyne::utils::motion::TweenManager::resetStatics();
  zorbyne::utils::Utils::resetStatics();
  zorbyne::Input::resetStatics();
  Engine::resetStatics();
  if (universal && universal->parent()) universal->parent()->removeChild(universal.get());
  zorbyne::Input::loadInputConfig();
  universal = std::make_shared<Universal>();
  if (current) current->addChild(universal);
  preloaderComplete();
}
