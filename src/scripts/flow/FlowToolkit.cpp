/*
 * Shared helpers for the level and menu scripts: they act on live actors, the screen and the music
 * channel, and take their settings from game attributes by name. Both door skips follow one path,
 * in which the door's corner is found first and the heroes and carriers are then set on it. Steps
 * that come later are handed to the scene as delayed tasks, so completionEffects returns at once
 * while its last steps are still waiting.
 */
#include "scripts/flow/FlowToolkit.h"

#include "runtime/Convert.h"
#include "runtime/KeptBuffer.h"
#include "scripts/support/Ids.h"
#include "zorbyne/engine/Engine.h"
#include "zorbyne/graphics/fonts/Font.h"
#include "zorbyne/loader/Data.h"
#include "zorbyne/models/GameModel.h"
#include "zorbyne/utils/Log.h"

namespace scripts::flow {

using runtime::Dynamic;
using zorbyne::Engine;
using zorbyne::EngineStatics;

// ---- numbers ----

// ---- actors ----

LiveActors liveActorsOfSceneType(ActorTypeId typeId) {
  // Static, so the empty list outlives this call, whatever the returned LiveActors keeps of it.
  static const std::vector<Actor*> none;
  const zorbyne::Data* data = zorbyne::Data::instance.get();
  if (!data || !data->resourceLookup.count(typeId)) return LiveActors(none);
  return liveActorsOfType(typeId);
}

void shoutTo(Actor& actor, const std::string& name) {
  // The message's name is built in a kept buffer: menus shout every frame.
  runtime::KeptBuffer<std::string, struct ShoutName> message;
  // The name "update" becomes "_customEvent_update", the form in which the scripts name their
  // event methods.
  message->append("_customEvent_").append(name);
  actor.shout(*message, nullptr);
}

void colorReset() {
  for (Actor& a : liveActorsOfGroup(3)) shoutTo(a, "color_reset");
  for (Actor& a : liveActorsOfGroup(8)) shoutTo(a, "color_reset");
}

namespace {

// With no live exit door both values stay as the caller passed them, and the moves that follow use
// those.
void findDoor(double& doorX, double& doorY) {
  for (Actor& door : liveActorsOfType(EXIT_DOOR)) {
    doorX = door.getX();
    doorY = door.getY();
  }
}

void moveTo(Actor& a, double x, double y) {
  a.setX(x);
  a.setY(y);
}

// A hero that rides a carrier is put back on it in every step, before it can touch
// the door: the carriers go to the door with the heroes.
void moveCarriersTo(double x, double y) {
  for (Actor& carrier : liveActorsOfType(CARRIER)) moveTo(carrier, x, y);
}

}  // namespace

void skipToDoor(double& doorX, double& doorY, std::initializer_list<ActorTypeId> heroTypes) {
  findDoor(doorX, doorY);
  for (ActorTypeId type : heroTypes)
    for (Actor& hero : liveActorsOfType(type)) moveTo(hero, doorX, doorY);
  moveCarriersTo(doorX, doorY);
}

void skipPlayersToDoor(double& doorX, double& doorY) {
  findDoor(doorX, doorY);
  for (Actor& player : liveActorsOfGroup(0)) moveTo(player, doorX, doorY);
  moveCarriersTo(doorX, doorY);
}

void completionEffects(SceneBase& scene) {
  Script::setGameAttribute("Attempts", 0);
  Script::startShakingScreen(0.0025, 0.25);
  playOnChannel(COMPLETE_SOUND, CUE_CHANNEL);
  scene.after(400, [] { playOnChannel(734, 1); });
  for (Actor& door : liveActorsOfType(EXIT_DOOR)) {
    door.setAnimation("Level_Complete");
    // The task holds its own ActorRef, because the loop's reference is gone when it runs.
    scene.after(600, [d = ActorRef(door)] { d->disableActorDrawing(); });
  }
}

void releaseMovementControls() {
  for (const char* control : {P1_LEFT, P1_RIGHT, P0_LEFT, P0_RIGHT}) Script::simulateKeyRelease(control);
}

// ---- scenes, camera, screen ----

bool sceneInGame(std::int32_t sceneID) {
  auto* model = zorbyne::models::GameModel::get();
  // Without a game model no scene counts as present, so the caller takes its fallback.
  return model && model->scenes.count(sceneID) > 0;
}

void setFullScreen(bool on) { runtime::notNull(Engine::engine).setFullScreen(on); }

bool isPaused() { return engineEvents().isPaused(); }

double assetScale() { return EngineStatics::SCALE; }

// ---- music ----

void startMusic(SoundId sound, double positionMs) {
  // The position, the volume and the fade all address the channel, so the track has to be on it
  // first.
  Script::loopSoundOnChannel(Script::getSound(sound), MUSIC_CHANNEL);
  Script::setPositionForChannel(MUSIC_CHANNEL, whole(positionMs));
  Script::setVolumeForChannel(0, MUSIC_CHANNEL);
  Script::fadeSoundOnChannel(MUSIC_CHANNEL, 1, numberOf("Volume_Music"));
}

void resumeTitleMusic() {
  if (!isTrue("Track_Needs_To_Change")) return;
  // Cleared before the start, so further calls leave the playing track alone until a script sets
  // the flag again.
  Script::setGameAttribute("Track_Needs_To_Change", false);
  startMusic(TITLE_TRACK, numberOf("Track_Title_Pos"));
}

}  // namespace scripts::flow
