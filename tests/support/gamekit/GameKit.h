// The game test kit: the real engine with the game's scripts, headless (no window,
// null audio), on a scene built in code or on a scene of the shipped content, stepped
// 10 ms at a time, with what the game does recorded for assertions.
//
//   gamekit::SceneBuilder s(14, "Pits_1");
//   s.actorType(590).size(16, 16).group(0).behavior("scripts.ActorEvents_590");
//   s.actorType(600).size(16, 16).body("kinematic").group(1);
//   s.actorType(592).size(4, 4).group(2).animations({"0", "1", "2", "3"});
//   gamekit::Placement hero = s.place(590, 24, 160);
//   s.place(600, 208, 240);
//   s.tiles({"#############.#############"}, 12);    // rows from row 12 down
//   s.behavior("scripts.SceneEvents_14", {{"Hero", hero}});
//   s.sounds({731});
//
//   auto game = gamekit::Game::build(s);           // or gamekit::Game::shipped(14)
//   game->step(30);                                // 30 update steps of 10 ms
//   game->sendToScene("trigger_1");                // as a trigger actor would
//   game->press("P1jump"); game->step(); game->release("P1jump");
//   game->buttonDown(0); game->moveAxis(1, -1); game->type("Ada");   // a gamepad, typing
//   EXPECT_EQ(game->soundsOn(7), std::vector<int>{731});
//   EXPECT_EQ(game->actor(hero)->getY(), 160);
//   gamekit::expectNoErrors(*game);                // nothing logged at error level
//
// One game runs at a time: it owns the engine's statics from construction to
// destruction. Its random sources start from a fixed seed (Options::seed), and its
// saved data goes to a folder of its own, removed at the end.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <source_location>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "platform/geom/Point.h"
#include "platform/steam/SteamWrap.h"
#include "runtime/Dynamic.h"
#include "zorbyne/behavior/BehaviorManager.h"
#include "zorbyne/behavior/Script.h"
#include "zorbyne/engine/Engine.h"
#include "zorbyne/models/Actor.h"
#include "zorbyne/scenecontent/SceneContent.h"

namespace gamekit {

using Json = nlohmann::ordered_json;
// Scene data is JSON held by pointer, so that the files including the kit do not
// compile the JSON library.
using JsonPtr = std::shared_ptr<Json>;
struct KitFiles;
using zorbyne::models::Actor;

// A placed actor: its scene actor id (1, 2, ... in placement order), type and spot.
struct Placement {
  std::int32_t id = 0;
  std::int32_t type = 0;
  std::int32_t x = 0, y = 0;
};

// An attribute value as the scene data stores it. A placement stands for that actor.
struct Value {
  Value(std::nullptr_t);
  Value(bool b);
  Value(int n);
  Value(double n);
  Value(const char* s);
  Value(std::string s);
  Value(const Placement& p);
  // A value of the attribute type the data names ("actorgroup", "actortype", "font",
  // ...), given as the data stores it (an id for a group, type or font).
  static Value typed(std::string type, std::int32_t id);
  static Value typed(std::string type, Json json);
  // A list attribute, and a map attribute with its entries in order.
  static Value list(const std::vector<Value>& items);
  static Value map(const std::vector<std::pair<std::string, Value>>& entries);
  const Json& json() const { return *json_; }
  bool isNull() const;
  JsonPtr json_;
  bool actor = false;
  std::string type;  // empty: from the script's field, else from the value
};

// Attribute values by display name, in the order given.
using Values = std::vector<std::pair<std::string, Value>>;

// An actor type of a built scene. It gets a sprite of its own with the animations
// named (one frame each, 100 ms), whose body box covers the whole frame.
class ActorTypeSpec {
 public:
  explicit ActorTypeSpec(std::int32_t id);
  ActorTypeSpec& name(std::string n);
  ActorTypeSpec& size(std::int32_t width, std::int32_t height);
  // Actor::NORMAL_PHYSICS (a body), SIMPLE_PHYSICS or MINIMAL_PHYSICS.
  ActorTypeSpec& physicsMode(std::int32_t mode);
  // "dynamic" (the default), "kinematic" or "static".
  ActorTypeSpec& body(std::string kind);
  ActorTypeSpec& sensor(bool on = true);
  ActorTypeSpec& group(std::int32_t id);
  ActorTypeSpec& ignoreGravity(bool on = true);
  ActorTypeSpec& fixedRotation(bool on = true);
  // The body's mass (1 unless given).
  ActorTypeSpec& mass(double m);
  // The friction of the body's shape (0.5 unless given).
  ActorTypeSpec& friction(double f);
  // Actors of a type that is not pausable go on while the engine is paused.
  ActorTypeSpec& pausable(bool on);
  ActorTypeSpec& animations(std::vector<std::string> names);
  // One of the animations with a frame (and a body box) of its own size.
  ActorTypeSpec& animationSize(const std::string& name, std::int32_t width, std::int32_t height);
  // Every animation `count` frames of `ms` milliseconds each (1 of 100 unless given).
  ActorTypeSpec& frames(std::int32_t count, std::int32_t ms);
  // A behaviour by class name ("scripts.ActorEvents_590"); the name defaults to the
  // class's short name, as the actor scripts are named.
  ActorTypeSpec& behavior(const std::string& className, Values values = {}, std::string name = "");

  std::int32_t id() const { return id_; }

 private:
  friend class SceneBuilder;
  std::int32_t id_;
  JsonPtr type_, sprite_;  // objects
  std::vector<std::string> animations_{"Default"};
  std::vector<std::pair<std::string, std::pair<std::int32_t, std::int32_t>>> animationSizes_;
  std::int32_t frameCount_ = 1, frameMs_ = 100;
  struct Use {
    std::string className, name;
    Values values;
  };
  std::vector<Use> behaviors_;
};

// A scene in code: 16-pixel tiles of the shipped tileset (map characters as in
// content/README.md), 432 x 240 pixels unless the tile rows say otherwise, actors on
// layer 0 "Front", gravity (0, 85). The shipped groups and collision pairs are there
// unless replaced.
class SceneBuilder {
 public:
  explicit SceneBuilder(std::int32_t id = 1000, std::string name = "Kit Scene");
  SceneBuilder& name(std::string n);
  SceneBuilder& gravity(double x, double y);
  // A new actor type, or the one of that id already declared.
  ActorTypeSpec& actorType(std::int32_t id);
  // Groups beyond the built-in 0 Players, 1 Terrain, 2 Doodads and 3 Actors, and the
  // pairs of groups that collide; the first call of either replaces the shipped set.
  SceneBuilder& group(std::int32_t id, std::string name);
  SceneBuilder& collide(std::int32_t group1, std::int32_t group2);
  // Top-left corner in whole scene pixels; layer 0 is the front (top) layer.
  Placement place(std::int32_t type, std::int32_t x, std::int32_t y, std::int32_t layer = 0);
  // Map rows (27 characters for the default width), the first at row `firstRow`;
  // rows above it are empty. Scenes are 15 rows high unless more are given.
  SceneBuilder& tiles(std::vector<std::string> rows, std::int32_t firstRow = 0);
  // The scene's size in pixels, whole tiles, when it is larger than the tile rows;
  // the rest is empty.
  SceneBuilder& size(std::int32_t width, std::int32_t height);
  // A scene behaviour by class name ("scripts.SceneEvents_14"), in the order added.
  SceneBuilder& behavior(const std::string& className, Values values = {}, std::string name = "");
  // Sounds the scene may play (effects; their sound is a shipped effect's).
  SceneBuilder& sounds(std::vector<std::int32_t> ids);
  // A starting game attribute.
  SceneBuilder& gameAttribute(const std::string& name, const Value& value);
  // One more scene of the game, empty (no tiles, actors or behaviours), so that a
  // switch to it can be followed.
  SceneBuilder& otherScene(std::int32_t id, std::string name);

  std::int32_t id() const { return id_; }
  // The record files and pictures of a game with this one scene.
  KitFiles build() const;

 private:
  std::int32_t id_;
  std::string name_;
  double gravityX_ = 0, gravityY_ = 85;
  std::vector<std::unique_ptr<ActorTypeSpec>> types_;
  JsonPtr groups_, pairs_;
  bool customGroups_ = false;
  std::vector<std::string> map_;
  std::int32_t width_ = 0, height_ = 0;
  JsonPtr placements_;  // an array
  std::vector<ActorTypeSpec::Use> behaviors_;
  std::vector<std::int32_t> sounds_;
  JsonPtr attributes_;  // an array
  std::vector<std::pair<std::int32_t, std::string>> otherScenes_;
};

// The game folder the content build fills: manifest/ and assets/.
std::filesystem::path gameFolder();

// Whether a log line is the engine's report of a behaviour whose class is in the game's
// scripts package but not registered (a script not written yet).
bool isMissingGameScript(const std::string& logLine);

struct Options {
  std::uint64_t seed = 1;
  // Saved games in the store before the game starts: a store name ("mySave") and the
  // game attributes saved under it.
  std::vector<std::pair<std::string, runtime::MapRef>> saves;
  // Whether each step's camera moves and shakes are kept for the test to read; a long
  // run that measures the game's own memory keeps none.
  bool recordSteps = true;
  // Whether the sounds are mixed; a run that no test listens to has its playbacks go
  // on to their ends unmixed.
  bool mixSound = true;
  // The full-screen choice the program read from the save before making its window
  // (Config::savedFullScreen); none for a scene started without the program.
  std::optional<bool> savedFullScreen;
};

// What the game did, in the order it did it; `step` counts update steps since start.
struct SoundStart {
  std::int32_t step, channel, sound;
  bool loop;
};
struct Message {
  std::int32_t step;
  // "scene" for the scene's behaviours, else "actor <id>".
  std::string to;
  std::string behavior;  // empty for a message to every behaviour
  std::string message;
};
struct SceneSwitch {
  std::int32_t step, scene;
  bool reload;
};
struct CameraMove {
  std::int32_t step;
  double x, y;
};
struct Shake {
  std::int32_t step;
  double intensity;
  std::int32_t ms;
};

// How long a tap holds its control, and the steps that run once it is let go (for the
// scene's answer to it), in update steps.
struct Tap {
  std::int32_t held = 1, after = 0;
};

class Game {
 public:
  static std::unique_ptr<Game> build(const SceneBuilder& scene, Options options = {});
  // A scene of the content the build ships (the asset folder).
  static std::unique_ptr<Game> shipped(std::int32_t sceneID, Options options = {});
  // The same with some of the asset folder's files in place of their own (asset id,
  // bytes): a shipped scene edited for a test.
  using Files = std::vector<std::pair<std::string, std::vector<std::uint8_t>>>;
  static std::unique_ptr<Game> shipped(std::int32_t sceneID, Options options, const Files& replaced);
  ~Game();
  Game(const Game&) = delete;
  Game& operator=(const Game&) = delete;

  // ---- time ----
  // n update steps of 10 ms, each a frame of the engine's loop.
  void step(std::int32_t n = 1);
  // As many steps as cover `ms`.
  void run(std::int32_t ms) { step((ms + 9) / 10); }
  std::int32_t steps() const { return steps_; }

  // ---- input: named controls through their first key; the pointer and touches at
  // screen pixels (what getMouseX and getMouseY read), through the platform's input ----
  void press(const std::string& control);
  void release(const std::string& control);
  // A control pressed, held, let go, and the steps after: a player's tap of its key.
  void tap(const std::string& control, Tap how = {});
  void mouseMove(double x, double y);
  // The window moved, resized or switched its mode under the pointer at rest, which now
  // shows at that place, with no move of the player's hand.
  void pointerCarried(double x, double y);
  void mouseDown();
  void mouseUp();
  void touchBegin(std::int32_t id, double x, double y);
  void touchMove(std::int32_t id, double x, double y);
  void touchEnd(std::int32_t id, double x, double y);

  // ---- gamepads: joystick `pad` (a 16-button pad with 6 axes and a hat, connected at
  // its first use), and typed text ----
  void buttonDown(std::int32_t button, std::int32_t pad = 0);
  void buttonUp(std::int32_t button, std::int32_t pad = 0);
  // An axis from -1 to 1; 0 lets it go.
  void moveAxis(std::int32_t axis, double value, std::int32_t pad = 0);
  // The hat to platform::JoystickHatPosition bits; 0 lets it go.
  void moveHat(std::uint8_t bits, std::int32_t pad = 0);
  // Each character (UTF-8) typed as a key: down with its character code, then up.
  // Letters and digits also carry their key codes (a capital letter with shift), as
  // do space, Enter ("\n") and Backspace ("\b").
  void type(std::string_view text);
  // Text (UTF-8) from the window system's text input, one event per character; it
  // arrives only while a text entry has the text input on. `repeat` marks it as the
  // window system marks the text of a held key's repeats.
  void typeText(std::string_view text, bool repeat = false);
  // A key by its code as the window system sends it, with no character (a key that
  // types brings its character by text input): down, a repeat of it as it is held,
  // and up.
  void keyDown(std::int32_t keyCode, bool repeat = false);
  void keyUp(std::int32_t keyCode);

  // ---- the running scene ----
  zorbyne::Engine& engine() { return *engine_; }
  zorbyne::SceneContent& scene();
  std::int32_t sceneID() const;
  // The placed actor (null when it is gone).
  Actor* actor(const Placement& p);
  // The live actors of a type (neither dead nor recycled), in list order.
  std::vector<Actor*> actorsOfType(std::int32_t type);
  // The first live one; throws when there is none.
  Actor& first(std::int32_t type);
  // A script of the scene or of an actor, by its class; throws when there is none.
  template <class T>
  T& sceneScript() {
    return found<T>(engine_->behaviors.get(), "scene");
  }
  template <class T>
  T& script(Actor& a) {
    return found<T>(a.behaviors.get(), "actor " + std::to_string(a.ID));
  }
  // A message to the scene's behaviours, as shoutToScene("_customEvent_" + name) does.
  runtime::Dynamic sendToScene(const std::string& name);

  // ---- records ----
  const std::vector<SoundStart>& sounds() const { return sounds_; }
  std::vector<std::int32_t> soundsOn(std::int32_t channel) const;
  const std::vector<Message>& messages() const { return messages_; }
  // The messages to the scene, without their "_customEvent_" head.
  std::vector<std::string> shouts() const;
  const std::vector<SceneSwitch>& switches() const { return switches_; }
  const std::vector<CameraMove>& cameraMoves() const { return cameraMoves_; }
  const std::vector<Shake>& shakes() const { return shakes_; }
  // Every log line, and those of error level.
  const std::vector<std::string>& log() const { return log_; }
  const std::vector<std::string>& errors() const { return errors_; }
  // The lines logged at warning level, and the plain traces (lines that are no log
  // record).
  const std::vector<std::string>& warnings() const { return warnings_; }
  const std::vector<std::string>& traces() const { return traces_; }
  // The errors besides the engine's report of a game script class not written yet.
  std::vector<std::string> unexpectedErrors() const;
  std::size_t errorsContaining(const std::string& part) const;
  runtime::Dynamic gameAttribute(const std::string& name) const;
  // What the game saved under the store name (null before any save).
  runtime::MapRef saved(const std::string& storeName = "mySave") const;
  // The store platform's calls (achievements).
  const std::vector<platform::SteamWrap::Call>& storeCalls() const;

 private:
  // One game at a time: a game's teardown resets the engine's statics and the log
  // capture, which a second game built while it lives would be using.
  Game();
  static inline int live_ = 0;
  void start(std::int32_t sceneID, Options options);
  void observe();
  void record();
  void key(const std::string& control, bool down);
  void connectPad(std::int32_t pad);
  platform::geom::Point onStage(double x, double y) const;

  template <class T>
  static T& found(zorbyne::behavior::BehaviorManager* m, const std::string& where) {
    if (m && m->behaviors)
      for (const auto& b : *m->behaviors)
        if (auto* s = b ? dynamic_cast<T*>(b->script.get()) : nullptr) return *s;
    throw std::runtime_error("no script of class " + T::staticClass().name() + " on the " + where);
  }

  struct Stage;
  std::unique_ptr<Stage> stage_;
  std::unique_ptr<zorbyne::Engine> engine_;
  std::int64_t now_ = 1000;
  std::int32_t steps_ = 0;
  std::filesystem::path dataFolder_;
  std::vector<SoundStart> sounds_;
  std::vector<Message> messages_;
  std::vector<SceneSwitch> switches_;
  std::vector<CameraMove> cameraMoves_;
  std::vector<Shake> shakes_;
  std::vector<std::string> log_, errors_, warnings_, traces_;
  double cameraX_ = 0, cameraY_ = 0;
  double pointerX_ = 0, pointerY_ = 0;
  bool pointerDown_ = false;
  std::vector<std::int32_t> pads_;
  bool shaking_ = false;
  bool recordSteps_ = true;
  std::int32_t shakeTimer_ = 0;
  double shakeIntensity_ = 0;
};

// A test failure at the caller's line for each line the game logged at error level,
// after `context` (what the test was doing, when a loop runs several cases).
void expectNoErrors(const Game& game, std::string_view context = {},
                    std::source_location where = std::source_location::current());
// The same for each line at error or warning level and each plain trace (but the
// engine's word that the kit's window has no GL context): a log as a shipped game's
// should read.
void expectCleanLog(const Game& game, std::string_view context = {},
                    std::source_location where = std::source_location::current());

}  // namespace gamekit
