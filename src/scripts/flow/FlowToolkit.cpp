#include "scripts/flow/FlowToolkit.h"

#include "platform/steam/SteamWrap.h"
#include "runtime/Convert.h"
#include "zorbyne/Data.h"
#include "zorbyne/Engine.h"
#include "zorbyne/models/Font.h"
#include "zorbyne/models/GameModel.h"
#include "zorbyne/utils/Log.h"

namespace scripts::flow {

using runtime::Dynamic;
using zorbyne::Engine;
using zorbyne::behavior::ScriptHost;

// ---- game attributes ----

Dynamic attribute(const std::string& name) { return Script::getGameAttribute(name); }

bool isTrue(const Dynamic& value) {
  if (value.isNull()) return false;
  if (value.isBool()) return value.getBool();
  if (value.isNumber()) return value.getFloat() != 0;
  return true;
}

bool flag(const std::string& name) { return isTrue(attribute(name)); }

double number(const std::string& name) { return Script::asNumber(attribute(name)); }

std::string text(const std::string& name) { return runtime::toText(attribute(name)); }

std::int32_t wholeNumber(double value) { return runtime::truncToInt32(value); }


bool startsWith(const std::string& name, const std::string& prefix) { return name.rfind(prefix, 0) == 0; }

// ---- saving and achievements ----

void saveProgress() {
  Script::saveGame(SAVE, runtime::makeFunction([](const runtime::Args& a) {
    if (!runtime::toBool(runtime::argAt(a, 0)))
      zorbyne::utils::Log::warn(std::string("Progress was not saved: \"") + SAVE + "\" could not be written");
    return Dynamic();
  }));
}

void grantAchievement(const std::string& id) {
  const std::string guard = "Steam_Ach_" + id;
  if (flag(guard)) return;
  Script::setGameAttribute(guard, true);
  platform::SteamWrap::setAchievement(id);
  saveProgress();
}

// ---- actors ----

LiveActors liveActorsOfSceneType(std::int32_t typeId) {
  static const std::vector<Actor*> none;
  const zorbyne::Data* data = zorbyne::Data::instance.get();
  if (!data || !data->resourceLookup.count(typeId)) return LiveActors(none);
  return liveActorsOfType(typeId);
}

void shoutTo(Actor& actor, const std::string& name) { actor.shout("_customEvent_" + name, nullptr); }

void setBehaviorField(Actor& actor, const std::string& behaviorName, const std::string& field,
                      const Dynamic& value) {
  // A behaviour whose class the game lacks runs as an empty stand-in without fields.
  Script* s = behaviorScript(actor, behaviorName);
  if (s && s->getClass().findField(field)) s->setFieldByName(field, value);
}

void curtains(const std::string& event, double upperY, double lowerY) {
  shoutTo(create(710, 0, upperY, Script::FRONT), event);
  shoutTo(create(712, 0, lowerY, Script::FRONT), event);
}

void colorReset() {
  for (Actor& a : liveActorsOfGroup(3)) shoutTo(a, "color_reset");
  for (Actor& a : liveActorsOfGroup(8)) shoutTo(a, "color_reset");
}

namespace {

void findDoor(double& doorX, double& doorY) {
  for (Actor& door : liveActorsOfType(598)) {
    doorX = door.getX();
    doorY = door.getY();
  }
}

void moveTo(Actor& a, double x, double y) {
  a.setX(x);
  a.setY(y);
}

}  // namespace

void skipToDoor(double& doorX, double& doorY, std::initializer_list<std::int32_t> heroTypes) {
  findDoor(doorX, doorY);
  for (std::int32_t type : heroTypes)
    for (Actor& hero : liveActorsOfType(type)) moveTo(hero, doorX, doorY);
}

void skipPlayersToDoor(double& doorX, double& doorY) {
  findDoor(doorX, doorY);
  for (Actor& player : liveActorsOfGroup(0)) moveTo(player, doorX, doorY);
}

void showTrapsAndTriggers(std::initializer_list<std::int32_t> triggerTypes) {
  for (std::int32_t groupId : {3, 8}) {
    for (Actor& a : liveActorsOfGroup(groupId)) {
      shoutTo(a, "color_reset");
      a.enableActorDrawing();
      a.alpha = 1;
    }
  }
  for (std::int32_t type : triggerTypes) {
    for (Actor& trigger : liveActorsOfType(type)) {
      trigger.enableActorDrawing();
      trigger.alpha = 0.5;
    }
  }
}

void completionEffects(SceneBase& scene) {
  Script::setGameAttribute("Attempts", 0);
  Script::startShakingScreen(0.0025, 0.25);
  playOnChannel(568, 5);
  scene.after(400, [] { playOnChannel(734, 1); });
  for (Actor& door : liveActorsOfType(598)) {
    door.setAnimation("Level_Complete");
    scene.after(600, [d = ActorRef(door)] { d->disableActorDrawing(); });
  }
}

void registerLevelControls(SceneBase& manager) {
  ScriptHost& host = runtime::notNull(Script::engine);
  manager.addListener(host.whenUpdated, manager.handler("_event_Updating"));
  manager.addListener(host.whenMTStarted, manager.handler("_event_TouchButtonControls"));
  manager.addListener(host.whenMTDragged, manager.handler("_event_DragButtonControls"));
  manager.addListener(host.whenMTEnded, manager.handler("_event_ReleaseButtonControls"));
  const std::pair<const char*, const char*> keys[] = {
      {"r", "_event_Refresh"},      {"P1left", "_event_Keyboard"},   {"P1right", "_event_Keyboard2"},
      {"P1jump", "_event_Keyboard3"}, {"P0jump", "_event_Keyboard4"}, {"P0left", "_event_Keyboard5"},
      {"P0right", "_event_Keyboard6"}, {"2", "_event_ShowTrapsTriggers"}};
  for (const auto& [control, method] : keys) manager.addKeyStateListener(control, manager.handler(method));
}

void releaseMovementControls() {
  for (const char* control : {"P1left", "P1right", "P0left", "P0right"}) Script::simulateKeyRelease(control);
}

void tapControl(const std::string& control) {
  Script::simulateKeyPress(control);
  Script::simulateKeyRelease(control);
}

// ---- scenes, camera, screen ----

void switchWithFades(std::int32_t sceneID, double seconds, std::int32_t color) {
  Script::switchScene(sceneID, Script::createFadeOut(seconds, color), Script::createFadeIn(seconds, color));
}

bool sceneInGame(std::int32_t sceneID) {
  auto* model = zorbyne::models::GameModel::get();
  return model && model->scenes.count(sceneID) > 0;
}

void moveCamera(double x, double y) { runtime::notNull(Engine::engine).moveCamera(x, y); }

void setFullScreen(bool on) { runtime::notNull(Engine::engine).setFullScreen(on); }

bool isPaused() { return runtime::notNull(Script::engine).isPaused(); }

double assetScale() { return Engine::SCALE; }

Point touchPosition(const Dynamic& event) {
  runtime::Object& e = runtime::notNull(event.isObject() ? event.getObject() : nullptr);
  const double stageX = runtime::toNumber(e.getFieldByName("stageX"));
  const double stageY = runtime::toNumber(e.getFieldByName("stageY"));
  return {(stageX - Engine::screenOffsetX) / (Engine::screenScaleX * Engine::SCALE),
          (stageY - Engine::screenOffsetY) / (Engine::screenScaleY * Engine::SCALE)};
}

double textWidth(std::int32_t fontId, const std::string& text) {
  auto font = Script::getFont(fontId);
  if (!font) return 0;
  return font->getTextWidth(text).value_or(0) / Engine::SCALE;
}

// ---- music ----

void startMusic(std::int32_t sound, double positionMs) {
  Script::loopSoundOnChannel(Script::getSound(sound), MUSIC_CHANNEL);
  Script::setPositionForChannel(MUSIC_CHANNEL, wholeNumber(positionMs));
  Script::setVolumeForChannel(0, MUSIC_CHANNEL);
  Script::fadeSoundOnChannel(MUSIC_CHANNEL, 1, number("Volume_Music"));
}

void resumeTitleMusic() {
  if (!flag("Track_Needs_To_Change")) return;
  Script::setGameAttribute("Track_Needs_To_Change", false);
  startMusic(TITLE_TRACK, number("Track_Title_Pos"));
}

}  // namespace scripts::flow
