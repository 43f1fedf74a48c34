/*
 * Starts the real engine on a registered asset library, moves it forward one fixed step at a time
 * and keeps what it did in lists for assertions. Building or loading a scene registers the files
 * first, then start() sets up the clock, audio, saves, random sources, observers and window before
 * it makes the engine. Input calls inject a platform event and pump it at once, so the following
 * step() acts on it. The observers and the trace callback fill the records as things happen, while
 * record() compares camera and shake state after a step. The destructor undoes the global set-up,
 * so games must follow one another and not overlap.
 */
#include "support/gamekit/GameKit.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <fstream>
#include <iterator>
#include <random>
#include <utility>

#include "app/ApplicationMain.h"
#include "platform/assets/Assets.h"
#include "platform/audio/Audio.h"
#include "platform/display/Sprite.h"
#include "platform/input/InputDevices.h"
#include "platform/store/SharedObject.h"
#include "platform/store/StoreCodec.h"
#include "platform/store/StoreFiles.h"
#include "runtime/Convert.h"
#include "runtime/Trace.h"
#include "scripts/support/SaveNotice.h"
#include "support/gamekit/KitFiles.h"
#include "support/state/EngineStatics.h"
#include "zorbyne/config/Config.h"
#include "zorbyne/input/Input.h"
#include "zorbyne/loader/Data.h"
#include "zorbyne/models/ActorEngine.h"
#include "zorbyne/models/GameModel.h"
#include "zorbyne/models/Scene.h"
#include "zorbyne/models/Sound.h"
#include "zorbyne/models/SoundChannel.h"
#include "zorbyne/statics/EngineClock.h"
#include "zorbyne/utils/Log.h"
#include "zorbyne/utils/Utils.h"
#include "zorbyne/utils/motion/TweenManager.h"
#include "zorbyne/window/Universal.h"
#include "zorbyne/window/UniversalWindow.h"

namespace gamekit {

namespace fs = std::filesystem;
using zorbyne::Engine;
using zorbyne::EngineStatics;
using zorbyne::Input;
using zorbyne::behavior::BehaviorManager;
using zorbyne::behavior::Script;
using zorbyne::models::SoundChannel;

// ---- files ----

namespace {

// A file that cannot be opened is not reported: the stream yields nothing and the result is empty.
std::vector<std::uint8_t> readFile(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

fs::path shippedFile(const std::string& id) { return fs::path(SKV_GAME_DIR) / id; }

}  // namespace

fs::path gameFolder() { return SKV_GAME_DIR; }

// A scene may list a sound id that the content does not have. Such an id gets the bytes of one
// shipped effect, so that loading finds a file under its name.
void KitFiles::addSound(std::int32_t id) {
  const std::string name = "assets/sfx/sound-" + std::to_string(id) + ".ogg";
  // A shipped sound keeps its own file, so nothing is added for it.
  if (fs::exists(shippedFile(name))) return;
  // Read once per process, on the first id that needs it, and copied for later ones.
  static const std::vector<std::uint8_t> stand = readFile(shippedFile("assets/sfx/sound-731.ogg"));
  add(name, stand);
}

// ---- start and end ----

struct Game::Stage {
  // Members are destroyed from last to first, so the sprites go before the window whose stage
  // holds them. Engine::random keeps a pointer to shakeRandom, so it must be put back before a
  // Stage is freed.
  std::unique_ptr<zorbyne::HeadlessWindow> window;
  std::shared_ptr<platform::display::Sprite> current;
  std::shared_ptr<zorbyne::Universal> root;
  std::function<double()> engineRandom;
  std::mt19937_64 shakeRandom;
};

namespace {

void registerClassesOnce() {
  // The flag is set only after the registration returns, so a call that throws is tried again by
  // the next game.
  static bool done = false;
  if (!done) ApplicationMain::registerClasses();
  done = true;
}

std::shared_ptr<platform::AssetLibrary> shippedLibrary() { return platform::AssetLibrary::fromFolder(SKV_GAME_DIR); }

fs::path newDataFolder() {
  static std::atomic<int> count{0};
  // The process id keeps test programs running side by side apart, and the counter keeps the games
  // of one process apart: process 4242 gets skv-game-4242-0, then skv-game-4242-1. A folder left
  // by an earlier process with the same id is emptied first.
  fs::path p = fs::temp_directory_path() / ("skv-game-" + std::to_string(::getpid()) + "-" + std::to_string(count++));
  fs::remove_all(p);
  fs::create_directories(p);
  return p;
}

}  // namespace

std::unique_ptr<Game> Game::build(const SceneBuilder& scene, Options options) {
  registerClassesOnce();
  KitFiles files = scene.build();
  auto library = shippedLibrary();
  // The built records go into the library before it is registered and before start(), because the
  // engine loads its scene while it is constructed.
  for (auto& [id, bytes] : files.files) library->addFile(id, std::move(bytes));
  platform::Assets::registerLibrary("default", library);
  // The constructor is private, so std::make_unique cannot call it.
  std::unique_ptr<Game> game(new Game());
  game->start(scene.id(), options);
  return game;
}

std::unique_ptr<Game> Game::shipped(std::int32_t sceneID, Options options) { return shipped(sceneID, options, {}); }

std::unique_ptr<Game> Game::shipped(std::int32_t sceneID, Options options, const Files& replaced) {
  registerClassesOnce();
  auto library = shippedLibrary();
  // The bytes are copied, so a test can use the same replacements for several games.
  for (const auto& [id, bytes] : replaced) library->addFile(id, bytes);
  platform::Assets::registerLibrary("default", library);
  std::unique_ptr<Game> game(new Game());
  game->start(sceneID, options);
  return game;
}

void Game::start(std::int32_t sceneID, Options options) {
  // Set before the rest, so that lines logged during the set-up are kept too. The callback holds
  // this, so the destructor has to take it away. One line can land in several lists: log_ gets
  // each line, the others a selection.
  runtime::setTraceOutput([this](const std::string& text, const runtime::CallSite& site) {
    log_.push_back(text);
    const std::int32_t level = zorbyne::utils::Log::getExtraInfo(site)->level;
    if (level == runtime::LogLevel::Error) errors_.push_back(text);
    if (level == runtime::LogLevel::Warn) warnings_.push_back(text);
    // A line without custom parameters did not come through the log and counts as a plain trace.
    if (!site.customParams || site.customParams->empty()) traces_.push_back(text);
    static const std::string switching = "Switching to scene ";
    // Scene switches are read from the log text: "Switching to scene 14" leaves "14", stored as
    // scene 14. It counts as a reload when the engine's current scene already has that id.
    // Rewording that log line would leave switches() empty.
    if (text.rfind(switching, 0) == 0) {
      const std::int32_t to = runtime::toInt(runtime::Dynamic(text.substr(switching.size())));
      switches_.push_back({steps_, to, Engine::engine && Engine::engine->scene && Engine::engine->scene->ID == to});
    }
  });
  zorbyne::utils::Log::level = 3;
  // Game time is now_, which starts at 1000 and moves only in step(), so results do not depend on
  // how fast the machine is.
  testsupport::freshInputAndConfig([this] { return now_; });
  zorbyne::Config::initSceneID = sceneID;
  zorbyne::Config::startInFullScreen = false;
  zorbyne::Config::savedFullScreen = options.savedFullScreen;
  zorbyne::Data::resetStatics();
  zorbyne::models::GameModel::resetStatics();
  zorbyne::models::ActorEngine::resetStatics();
  // Audio reads the same clock, so a sound's progress follows the steps and not real time.
  platform::Audio::openNull([this] { return static_cast<double>(now_); });
  platform::Audio::setMixing(options.mixSound);
  SoundChannel::resetStatics();
  dataFolder_ = newDataFolder();
  platform::store::StoreFiles::setDataFolder(dataFolder_);
  platform::store::SharedObject::purge();
  // The saves are written after the data folder is set and before the engine exists, so they are
  // already there when it starts. saved() reads with the same path and codec.
  for (const auto& [name, attributes] : options.saves)
    platform::store::StoreFiles::writeAtomic(
        platform::store::StoreFiles::pathFor(name, zorbyne::utils::Utils::localSavePath),
        platform::store::StoreCodec::encode(*attributes));
  platform::SteamWrap::resetStatics();
  Script::resetStatics();
  Script::seedRandom(options.seed);
  recordSteps_ = options.recordSteps;

  stage_ = std::make_unique<Stage>();
  // Kept for the destructor, which puts it back.
  stage_->engineRandom = Engine::random;
  stage_->shakeRandom.seed(options.seed);
  // The engine draws from a generator of its own with values from 0 up to but not including 1. The
  // lambda points into the heap-allocated stage, so its address stays good until stage_ is reset.
  Engine::random = [r = &stage_->shakeRandom] { return std::uniform_real_distribution<double>(0.0, 1.0)(*r); };
  // Placed before the engine is made, so that messages and sounds of the scene's loading are
  // recorded, with step 0.
  observe();

  // The display is the stage's own size, so the pictures are those of scale 1.
  stage_->window = std::make_unique<zorbyne::HeadlessWindow>(427, 240, 427, 240);
  // The window is made known and the sprites are nested (stage, current, root) before the engine
  // receives root.
  zorbyne::Universal::initWindow(stage_->window.get());
  stage_->current = std::make_shared<platform::display::Sprite>();
  stage_->window->stage().addChild(stage_->current);
  stage_->root = std::make_shared<zorbyne::Universal>();
  stage_->current->addChild(stage_->root);
  // The game's notice of a failed save, which the program has.
  engine_ = std::make_unique<Engine>(
      stage_->root, std::vector<std::shared_ptr<zorbyne::Extension>>{std::make_shared<scripts::SaveNotice>()});
  platform::InputDevices::setStage(&stage_->window->stage());
  // The scene is loaded: from here on every frame of 10 ms is exactly one step.
  engine_->acc = EngineStatics::STEP_SIZE;
  // The first step sets the clock to 1010, which is 10 ms after this, whatever the loading did.
  engine_->lastTime = static_cast<double>(now_);
  // The camera's place after loading is the starting point, so it is not recorded as a move.
  cameraX_ = EngineStatics::cameraX;
  cameraY_ = EngineStatics::cameraY;
}

Game::Game() {
  // This marks the test as failed but does not stop it. The count still goes up, because the
  // destructor of this game will take it down.
  if (live_ > 0) ADD_FAILURE() << "a game was built while another lives: drop the first (game.reset()) first";
  ++live_;
}

Game::~Game() {
  --live_;
  // The observers hold this, so they go first, and the teardown below adds no records through
  // them.
  BehaviorManager::observer = nullptr;
  SoundChannel::observer = nullptr;
  platform::InputDevices::close();
  if (Engine::engine) Engine::resetStatics();
  engine_.reset();
  Engine::resetStatics();
  EngineStatics::am = nullptr;
  EngineStatics::inFocus = true;
  // Must come before stage_.reset(), since the current function draws from the stage's generator.
  Engine::random = stage_->engineRandom;
  zorbyne::Universal::resetStatics();
  // The static window pointer is cleared before the stage frees the window.
  zorbyne::Universal::initWindow(nullptr);
  stage_.reset();
  // The clock source reads now_ of this game and must not outlive it.
  zorbyne::EngineClock::setSource(nullptr);
  Input::resetStatics();
  zorbyne::utils::motion::TweenManager::resetStatics();
  zorbyne::Config::clear();
  Script::resetStatics();
  zorbyne::Data::resetStatics();
  zorbyne::models::GameModel::resetStatics();
  zorbyne::models::ActorEngine::resetStatics();
  // Files built or replaced for this game must not be served to the next one.
  platform::Assets::unloadLibrary("default");
  platform::Assets::clearCache();
  platform::Audio::close();
  SoundChannel::resetStatics();
  platform::SteamWrap::resetStatics();
  platform::store::SharedObject::purge();
  platform::store::StoreFiles::setDataFolder({});
  std::error_code ec;
  // The overload with an error code does not throw, which a destructor must not do; a folder that
  // cannot be removed is left behind.
  fs::remove_all(dataFolder_, ec);
  // Taken away late, so lines logged during the teardown still go into lists that exist.
  runtime::setTraceOutput(nullptr);
  zorbyne::utils::Log::level = 3;
}

// ---- what the game does ----

void Game::observe() {
  // The receiver is found by comparing the manager's address with the scene's and then with each
  // actor's, giving "scene", "actor 3" or, when none matches, "other". Engine::engine is used
  // because engine_ is still null while the engine's constructor runs.
  BehaviorManager::observer = [this](const BehaviorManager& m, const std::string& behaviorName,
                                     const std::string& message, const runtime::ArrayRef&) {
    std::string to = "other";
    Engine* e = Engine::engine;
    if (e && &m == e->behaviors.get()) {
      to = "scene";
    } else if (e && e->content) {
      for (const auto& [id, a] : e->content->allActors)
        if (a && a->behaviors.get() == &m) to = "actor " + std::to_string(id);
    }
    messages_.push_back({steps_, to, behaviorName, message});
  };
  SoundChannel::observer = [this](const SoundChannel& c, const std::shared_ptr<zorbyne::models::Sound>& clip,
                                  bool loop) {
    // A channel event without a clip is not a sound start and is left out.
    if (clip) sounds_.push_back({steps_, c.channelNum, clip->ID, loop});
  };
}

// Compares the state after a step with that of the step before, so several camera moves within one
// step give one record with the final place. For shakes, the timer shows what is new: a 500 ms
// shake reads 490 after its first step and is stored as 500. Next it reads 480, which is 490 - 10,
// so nothing is added. If it is started again it reads 490 where 470 was due, and a second record
// follows.
void Game::record() {
  if (EngineStatics::cameraX != cameraX_ || EngineStatics::cameraY != cameraY_) {
    cameraX_ = EngineStatics::cameraX;
    cameraY_ = EngineStatics::cameraY;
    cameraMoves_.push_back({steps_, cameraX_, cameraY_});
  }
  const Engine& e = *engine_;
  // A shake started in this step has already run down by one step.
  if (e.isShaking &&
      (!shaking_ || e.shakeIntensity != shakeIntensity_ || e.shakeTimer != shakeTimer_ - EngineStatics::STEP_SIZE))
    shakes_.push_back({steps_, e.shakeIntensity, e.shakeTimer + EngineStatics::STEP_SIZE});
  // Stored even when nothing shakes, so that the next shake is seen as new whatever its timer
  // says.
  shaking_ = e.isShaking;
  shakeTimer_ = e.shakeTimer;
  shakeIntensity_ = e.shakeIntensity;
}

void Game::step(std::int32_t n) {
  for (std::int32_t i = 0; i < n; ++i) {
    // Counted before the frame runs: what happens in the first step carries step 1, and step 0 is
    // left for the start. The clock moves before the frame as well, so the engine finds 10 ms to
    // use up. The audio is pumped last, after the frame has started its sounds. With n of 0 or
    // less nothing runs.
    ++steps_;
    now_ += EngineStatics::STEP_SIZE;
    stage_->window->stage().dispatchEnterFrame();
    platform::Audio::pump();
    if (recordSteps_) record();
  }
}

// ---- input ----

void Game::key(const std::string& control, bool down) {
  auto keys = Input::getKeys(control);
  // A misspelt or unbound control stops the test here, where it would otherwise look like a game
  // that ignores its input.
  if (!keys || keys->empty()) throw std::runtime_error("game kit: no key is bound to the control " + control);
  if (down) keyDown(keys->front());
  else keyUp(keys->front());
}

void Game::press(const std::string& control) { key(control, true); }
void Game::release(const std::string& control) { key(control, false); }

// By default the control is held for one step and no step follows the release, so the scene
// answers the release only in the next step() the test makes.
void Game::tap(const std::string& control, Tap how) {
  press(control);
  step(how.held);
  release(control);
  step(how.after);
}

namespace {

void pointer(const char* type, platform::geom::Point at, bool down, bool handMoved = true) {
  platform::MouseEvent m(type);
  m.stageX = at.x;
  m.stageY = at.y;
  m.buttonDown = down;
  m.handMoved = handMoved;
  platform::InputDevices::inject(m);
  // Pumping at once delivers the event before the call returns, so events keep the order in which
  // the test made them.
  platform::InputDevices::pump();
}

void touch(const char* type, std::int32_t id, platform::geom::Point at) {
  platform::TouchEvent t(type);
  t.touchPointID = id;
  t.stageX = at.x;
  t.stageY = at.y;
  platform::InputDevices::inject(t);
  platform::InputDevices::pump();
}

}  // namespace

// Screen pixels to the stage's, through the scaling root.
platform::geom::Point Game::onStage(double x, double y) const {
  // With a scale of 2 and a root at x = 10, screen x 100 becomes stage x 210. The root is read at
  // each call, so a changed scale or offset is followed.
  const auto& root = *stage_->root;
  return {x * root.scaleX + root.x, y * root.scaleY + root.y};
}

void Game::mouseMove(double x, double y) {
  // The position is kept in screen pixels and converted for each event, so a later press or
  // release lands here without being given a place. Before any move it is (0, 0).
  pointerX_ = x;
  pointerY_ = y;
  pointer("mouseMove", onStage(pointerX_, pointerY_), pointerDown_);
}
void Game::pointerCarried(double x, double y) {
  pointerX_ = x;
  pointerY_ = y;
  // The last argument marks the event as not made by the hand, the only difference from
  // mouseMove().
  pointer("mouseMove", onStage(pointerX_, pointerY_), pointerDown_, false);
}
void Game::mouseDown() {
  // Remembered so that moves until mouseUp() report the button as held, as in a drag.
  pointerDown_ = true;
  pointer("mouseDown", onStage(pointerX_, pointerY_), pointerDown_);
}
void Game::mouseUp() {
  pointerDown_ = false;
  pointer("mouseUp", onStage(pointerX_, pointerY_), pointerDown_);
}
// Touches keep no state here: the test gives the id and the place each time, for the end too.
void Game::touchBegin(std::int32_t id, double x, double y) { touch("touchBegin", id, onStage(x, y)); }
void Game::touchMove(std::int32_t id, double x, double y) { touch("touchMove", id, onStage(x, y)); }
void Game::touchEnd(std::int32_t id, double x, double y) { touch("touchEnd", id, onStage(x, y)); }

// ---- gamepads and typed text ----

namespace {

void joystick(platform::JoystickEvent e) {
  platform::InputDevices::inject(std::move(e));
  platform::InputDevices::pump();
}

platform::JoystickEvent padEvent(platform::JoystickEvent::Kind kind, std::int32_t pad, std::int32_t index) {
  platform::JoystickEvent e(kind);
  e.id = pad;
  e.index = index;
  return e;
}

// The code points of a UTF-8 text; a byte that starts no character stands for itself.
std::vector<char32_t> codePoints(std::string_view text) {
  std::vector<char32_t> out;
  for (std::size_t i = 0; i < text.size();) {
    const auto b = static_cast<unsigned char>(text[i]);
    // The top bits of the first byte give the length. For the bytes C3 A9, C3 >> 5 is 6, so n is
    // 2; the mask 7F >> 2 = 1F leaves 3, and (3 << 6) | 29 makes E9 (all in hex), the letter é.
    // The loop also stops at the end of the text, so a sequence cut short reads nothing beyond it.
    const std::size_t n = b < 0x80 ? 1 : (b >> 5) == 6 ? 2 : (b >> 4) == 14 ? 3 : (b >> 3) == 30 ? 4 : 1;
    char32_t c = n == 1 ? b : b & (0x7F >> n);
    for (std::size_t k = 1; k < n && i + k < text.size(); ++k) c = (c << 6) | (text[i + k] & 0x3F);
    out.push_back(c);
    i += n;
  }
  return out;
}

}  // namespace

void Game::connectPad(std::int32_t pad) {
  // Button, axis and hat calls all come through here, so a pad announces itself once, before its
  // first input.
  if (std::find(pads_.begin(), pads_.end(), pad) != pads_.end()) return;
  pads_.push_back(pad);
  platform::JoystickEvent connect(platform::JoystickEvent::Kind::Connect);
  connect.id = pad;
  connect.name = "Kit Pad " + std::to_string(pad);
  connect.numButtons = 16;
  connect.numAxes = 6;
  connect.numHats = 1;
  joystick(connect);
}

void Game::buttonDown(std::int32_t button, std::int32_t pad) {
  connectPad(pad);
  joystick(padEvent(platform::JoystickEvent::Kind::ButtonDown, pad, button));
}

void Game::buttonUp(std::int32_t button, std::int32_t pad) {
  connectPad(pad);
  joystick(padEvent(platform::JoystickEvent::Kind::ButtonUp, pad, button));
}

void Game::moveAxis(std::int32_t axis, double value, std::int32_t pad) {
  connectPad(pad);
  platform::JoystickEvent e = padEvent(platform::JoystickEvent::Kind::Axis, pad, axis);
  e.x = value;
  joystick(e);
}

void Game::moveHat(std::uint8_t bits, std::int32_t pad) {
  connectPad(pad);
  // The index is 0 because the pad is announced with a single hat.
  platform::JoystickEvent e = padEvent(platform::JoystickEvent::Kind::Hat, pad, 0);
  e.hat = bits;
  joystick(e);
}

void Game::type(std::string_view text) {
  for (char32_t c : codePoints(text)) {
    // Both events carry the same codes and each is pumped by itself, so the game sees a key go
    // down and up before the next character.
    for (const char* kind : {"keyDown", "keyUp"}) {
      platform::KeyboardEvent k(kind);
      k.charCode = static_cast<int>(c);
      // A letter's key code is that of its capital: 'a' has character code 97 and key code 65,
      // while 'A' has 65 for both, and shift. A character outside these cases, such as é, brings
      // its character code and leaves the key code at its default.
      if (c >= 'a' && c <= 'z') k.keyCode = static_cast<int>(c - 'a' + 'A');
      else if ((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == ' ' || c == '\b')
        k.keyCode = static_cast<int>(c);
      else if (c == '\n') k.keyCode = 13, k.charCode = 13;
      k.shiftKey = c >= 'A' && c <= 'Z';
      platform::InputDevices::inject(k);
      platform::InputDevices::pump();
    }
  }
}

void Game::typeText(std::string_view text, bool repeat) {
  // All the characters are queued first and delivered by the one pump below, unlike type(), which
  // pumps after each event.
  for (platform::TextInputEvent& t : platform::InputDevices::textEvents(text)) {
    t.repeat = repeat;
    platform::InputDevices::inject(std::move(t));
  }
  platform::InputDevices::pump();
}

// Named controls end up here through key(). No character code is set, so a held control types no
// text.
void Game::keyDown(std::int32_t keyCode, bool repeat) {
  platform::KeyboardEvent k(platform::KeyboardEvent::KEY_DOWN);
  k.keyCode = keyCode;
  k.repeat = repeat;
  platform::InputDevices::inject(k);
  platform::InputDevices::pump();
}

void Game::keyUp(std::int32_t keyCode) {
  platform::KeyboardEvent k(platform::KeyboardEvent::KEY_UP);
  k.keyCode = keyCode;
  platform::InputDevices::inject(k);
  platform::InputDevices::pump();
}

// ---- the running scene ----

zorbyne::SceneContent& Game::scene() {
  if (!engine_->content) throw std::runtime_error("game kit: no scene is loaded");
  return *engine_->content;
}

// Gives -1 when the engine has no scene.
std::int32_t Game::sceneID() const { return engine_->scene ? engine_->scene->ID : -1; }

Actor* Game::actor(const Placement& p) {
  // The lookup goes by id alone; the placement's type and spot are not compared.
  Actor* a = Script::getActor(p.id);
  return a && !a->dead && !a->recycled ? a : nullptr;
}

std::vector<Actor*> Game::actorsOfType(std::int32_t type) {
  std::vector<Actor*> out;
  for (Actor* a : Script::getActorsOfType(Script::getActorType(type)))
    if (a && !a->dead && !a->recycled) out.push_back(a);
  return out;
}

Actor& Game::first(std::int32_t type) {
  // The reference is to an actor the scene owns, so use it before further steps may remove that
  // actor.
  auto live = actorsOfType(type);
  if (live.empty()) throw std::runtime_error("game kit: no live actor of type " + std::to_string(type));
  return *live.front();
}

runtime::Dynamic Game::sendToScene(const std::string& name) {
  // The test writes "trigger_1" and the scripts receive "_customEvent_trigger_1"; shouts() takes
  // the head off again.
  return Script::shoutToScene("_customEvent_" + name, nullptr);
}

// ---- records ----

std::vector<std::int32_t> Game::soundsOn(std::int32_t channel) const {
  std::vector<std::int32_t> out;
  for (const auto& s : sounds_)
    if (s.channel == channel) out.push_back(s.sound);
  return out;
}

std::vector<std::string> Game::shouts() const {
  static const std::string head = "_customEvent_";
  std::vector<std::string> out;
  // Messages to one named behaviour are left out. A scene message without the head is kept whole,
  // so the list also holds messages that are no custom events.
  for (const auto& m : messages_)
    if (m.to == "scene" && m.behavior.empty())
      out.push_back(m.message.rfind(head, 0) == 0 ? m.message.substr(head.size()) : m.message);
  return out;
}

// Matches "Could not init Behavior: Jump with scripts.Jump", for instance. A class outside
// "scripts." gives false, and so does a space or line break after the class name, so a report that
// says more than this still counts as an error.
bool isMissingGameScript(const std::string& text) {
  static const std::string head = "Could not init Behavior: ";
  if (text.rfind(head, 0) != 0) return false;
  size_t with = text.find(" with ", head.size());
  if (with == std::string::npos) return false;
  // 6 is the length of " with ", so the class name starts right behind it.
  std::string cls = text.substr(with + 6);
  return cls.rfind("scripts.", 0) == 0 && cls.find_first_of(" \n") == std::string::npos;
}

std::vector<std::string> Game::unexpectedErrors() const {
  std::vector<std::string> out;
  for (const auto& e : errors_)
    if (!isMissingGameScript(e)) out.push_back(e);
  return out;
}

void expectNoErrors(const Game& game, std::string_view context, std::source_location where) {
  // Uses errors() and not unexpectedErrors(), so a missing game script fails here too. The
  // failures do not end the test, so each line is reported.
  for (const std::string& e : game.errors())
    ADD_FAILURE_AT(where.file_name(), static_cast<int>(where.line()))
        << context << (context.empty() ? "" : ": ") << "logged at error level: " << e;
}

void expectCleanLog(const Game& game, std::string_view context, std::source_location where) {
  // The kit's window draws nothing, which the engine tells once as it starts.
  static const std::string noGL = "WARNING: Unexpectedly running without a GL context.";
  // Only a line equal to the whole notice is passed over; one that merely contains it still fails.
  const auto fail = [&](const std::vector<std::string>& lines, const char* what) {
    for (const std::string& line : lines)
      if (line != noGL)
        ADD_FAILURE_AT(where.file_name(), static_cast<int>(where.line()))
            << context << (context.empty() ? "" : ": ") << what << line;
  };
  fail(game.errors(), "logged at error level: ");
  fail(game.warnings(), "logged at warning level: ");
  fail(game.traces(), "traced: ");
}

// Counts lines, not occurrences: a line with the text twice counts once. An empty text is found in
// each line and gives the number of errors.
std::size_t Game::errorsContaining(const std::string& part) const {
  std::size_t n = 0;
  for (const auto& e : errors_)
    if (e.find(part) != std::string::npos) ++n;
  return n;
}

runtime::Dynamic Game::gameAttribute(const std::string& name) const {
  // Before the engine has attributes the answer is an empty Dynamic, not an exception.
  return engine_->gameAttributes ? engine_->gameAttributes->get(name) : runtime::Dynamic();
}

runtime::MapRef Game::saved(const std::string& storeName) const {
  using platform::store::StoreFiles;
  auto read = StoreFiles::read(StoreFiles::pathFor(storeName, zorbyne::utils::Utils::localSavePath));
  // Reads the file on disk, not the engine's memory, so it shows what really was saved. A result
  // other than Ok gives null, whatever the cause.
  if (read.status != StoreFiles::ReadStatus::Ok) return nullptr;
  return platform::store::StoreCodec::decode(read.bytes);
}

// The list belongs to SteamWrap, whose statics start() and the destructor reset, so copy it if it
// is needed after the game.
const std::vector<platform::SteamWrap::Call>& Game::storeCalls() const { return platform::SteamWrap::calls(); }

}  // namespace gamekit
