// The static block calls of Script for scenes and transitions, physics units, the
// camera and screen, and the keys, controls and mouse.
#include "zorbyne/behavior/Script.h"

#include "box2D/dynamics/B2DebugDraw.h"
#include "box2D/dynamics/B2World.h"
#include "platform/display/Stage.h"
#include "platform/input/Mouse.h"
#include "zorbyne/graphics/transitions/BlindsTransition.h"
#include "zorbyne/graphics/transitions/BubblesTransition.h"
#include "zorbyne/graphics/transitions/CircleTransition.h"
#include "zorbyne/graphics/transitions/CrossfadeTransition.h"
#include "zorbyne/graphics/transitions/FadeInTransition.h"
#include "zorbyne/graphics/transitions/FadeOutTransition.h"
#include "zorbyne/graphics/transitions/PixelizeTransition.h"
#include "zorbyne/graphics/transitions/RectangleTransition.h"
#include "zorbyne/graphics/transitions/SlideTransition.h"
#include "zorbyne/input/Input.h"
#include "zorbyne/models/ActorEngine.h"
#include "zorbyne/models/Scene.h"
#include "zorbyne/statics/EngineStatics.h"
#include "zorbyne/window/Universal.h"

namespace zorbyne::behavior {

namespace tr = graphics::transitions;
using TransitionPtr = Script::TransitionPtr;

namespace {

// The scene being played; null between scenes and without an engine.
models::Scene* playing() { return Script::engine ? Script::engine->playingScene() : nullptr; }

}  // namespace

// ---- scenes ----

void Script::switchScene(std::int32_t sceneID, const TransitionPtr& leave, const TransitionPtr& enter) {
  // Without an engine the request is dropped silently, as in the other engine-backed calls here; a
  // script gets no sign that nothing happened.
  if (engine) engine->goToScene(sceneID, leave, enter);
}

void Script::reloadCurrentScene(const TransitionPtr& leave, const TransitionPtr& enter) {
  // Passes the playing scene's own ID back to switchScene, so a reload takes the same path as any
  // other change of scene. With no scene playing that ID is 0.
  switchScene(getCurrentScene(), leave, enter);
}

void Script::prepareScene(std::int32_t sceneID) {
  if (engine) engine->prepareNextScene(sceneID);
}

std::int32_t Script::getCurrentScene() {
  models::Scene* s = playing();
  // 0 is also the answer when no scene is playing, so the result alone does not prove that one is.
  return s ? s->ID : 0;
}

std::string Script::getCurrentSceneName() {
  models::Scene* s = playing();
  return s ? s->name : "";
}

std::int32_t Script::getSceneWidth() {
  models::Scene* s = playing();
  // Between scenes the size comes from the engine-wide values, so callers get a usable number
  // instead of having to handle a missing scene.
  return s ? s->sceneWidth : EngineStatics::sceneWidth;
}

std::int32_t Script::getSceneHeight() {
  models::Scene* s = playing();
  return s ? s->sceneHeight : EngineStatics::sceneHeight;
}

bool Script::isTransitioning() { return engine && engine->inTransition(); }

void Script::loadAtlas(std::int32_t atlasID) {
  // Loading and unloading go through the same engine call and differ only in the flag: true here,
  // false in unloadAtlas.
  if (engine) engine->queueAtlas(atlasID, true);
}

void Script::unloadAtlas(std::int32_t atlasID) {
  if (engine) engine->queueAtlas(atlasID, false);
}

// ---- transitions ----

TransitionPtr Script::createFadeOut(double duration, std::int32_t color) {
  return std::make_shared<tr::FadeOutTransition>(duration, color);
}

TransitionPtr Script::createFadeIn(double duration, std::int32_t color) {
  return std::make_shared<tr::FadeInTransition>(duration, color);
}

TransitionPtr Script::createCrossfadeTransition(double duration) {
  // The root stays null without an engine, and the transition is still built with it, so the
  // returned pointer is never null.
  platform::display::DisplayObjectPtr root;
  if (engine) root = engine->displayRoot();
  return std::make_shared<tr::CrossfadeTransition>(root, duration);
}

TransitionPtr Script::createBlindsOut(double duration, std::int32_t color) {
  // The out and in versions share every argument but the direction, so a change to the fixed 10
  // has to be made in both to keep them matching.
  return std::make_shared<tr::BlindsTransition>(tr::Transition::OUT, duration, 10, color);
}

TransitionPtr Script::createBlindsIn(double duration, std::int32_t color) {
  return std::make_shared<tr::BlindsTransition>(tr::Transition::IN, duration, 10, color);
}

TransitionPtr Script::createBubblesOut(double duration, std::int32_t color) {
  return std::make_shared<tr::BubblesTransition>(tr::Transition::OUT, duration, 50, color);
}

TransitionPtr Script::createBubblesIn(double duration, std::int32_t color) {
  return std::make_shared<tr::BubblesTransition>(tr::Transition::IN, duration, 50, color);
}

TransitionPtr Script::createCircleOut(double duration, std::int32_t color) {
  return std::make_shared<tr::CircleTransition>(tr::Transition::OUT, duration, color);
}

TransitionPtr Script::createCircleIn(double duration, std::int32_t color) {
  return std::make_shared<tr::CircleTransition>(tr::Transition::IN, duration, color);
}

TransitionPtr Script::createRectangleOut(double duration, std::int32_t color) {
  return std::make_shared<tr::RectangleTransition>(tr::Transition::OUT, duration, color);
}

TransitionPtr Script::createRectangleIn(double duration, std::int32_t color) {
  return std::make_shared<tr::RectangleTransition>(tr::Transition::IN, duration, color);
}

TransitionPtr Script::createPixelizeOut(double duration, std::int32_t) {
  // The colour is accepted but not used. The out version runs from 1 to 15 and the in version from
  // 15 to 1, so one mirrors the other; change the pair together.
  return std::make_shared<tr::PixelizeTransition>(duration, 1, 15);
}

TransitionPtr Script::createPixelizeIn(double duration, std::int32_t) {
  return std::make_shared<tr::PixelizeTransition>(duration, 15, 1);
}

TransitionPtr Script::createSlideTransition(double duration, const std::string& direction) {
  platform::display::DisplayObjectPtr master, colorLayer;
  // Both display objects come from the engine and stay null without one. The four direction calls
  // below only supply the direction text and inherit this behaviour.
  if (engine) {
    master = engine->displayMaster();
    colorLayer = engine->displayColorLayer();
  }
  return std::make_shared<tr::SlideTransition>(master, colorLayer, duration, direction);
}

TransitionPtr Script::createSlideUpTransition(double duration) {
  return createSlideTransition(duration, tr::SlideTransition::SLIDE_UP);
}

TransitionPtr Script::createSlideDownTransition(double duration) {
  return createSlideTransition(duration, tr::SlideTransition::SLIDE_DOWN);
}

TransitionPtr Script::createSlideLeftTransition(double duration) {
  return createSlideTransition(duration, tr::SlideTransition::SLIDE_LEFT);
}

TransitionPtr Script::createSlideRightTransition(double duration) {
  return createSlideTransition(duration, tr::SlideTransition::SLIDE_RIGHT);
}

// ---- physics units, camera and screen ----

double Script::toPhysicalUnits(double value) { return value / EngineStatics::physicsScale; }
// The inverse of toPhysicalUnits: with a physicsScale of 10, 50 pixels become 5 physical units,
// and 5 units become 50 pixels again.
double Script::toPixelUnits(double value) { return value * EngineStatics::physicsScale; }

// With a physics world the result points at the vector the world itself returns by reference.
// Without one it points at the shared dummyVec, filled from the scene content or with zeros. The
// next call may overwrite that vector, so read the values at once instead of keeping the pointer.
box2D::common::math::B2Vec2* Script::getGravity() {
  if (box2D::dynamics::B2World* world = engine ? engine->physicsWorld() : nullptr) return &world->getGravity();
  const models::ActorEngine* content = engine ? engine->sceneContent() : nullptr;
  dummyVec.x = content ? content->gravityX : 0;
  dummyVec.y = content ? content->gravityY : 0;
  return &dummyVec;
}

void Script::setGravity(double x, double y) {
  if (engine) engine->changeGravity(x, y);
}

// The switch is a static member of the world class, so it applies to every world, including those
// made later, and needs no engine.
void Script::enableContinuousCollisions() { box2D::dynamics::B2World::m_continuousPhysics = true; }

void Script::enableDebugDrawing() {
  EngineStatics::DEBUG_DRAW = true;
  // Whatever was drawn earlier is wiped so that drawing starts from an empty sprite. The tests run
  // left to right, so the sprite is only asked for when physics is in use and a drawer exists.
  if (!EngineStatics::NO_PHYSICS && EngineStatics::debugDrawer && EngineStatics::debugDrawer->getSprite())
    EngineStatics::debugDrawer->getSprite()->clear();
}

void Script::disableDebugDrawing() {
  // Turning the flag off does not remove shapes already on the sprite; the clear below does, or
  // the last drawn ones would stay visible.
  EngineStatics::DEBUG_DRAW = false;
  if (!EngineStatics::NO_PHYSICS && EngineStatics::debugDrawer && EngineStatics::debugDrawer->getSprite())
    EngineStatics::debugDrawer->getSprite()->clear();
}

models::Actor* Script::getCamera() { return engine ? engine->cameraActor() : nullptr; }

// The camera position is divided by SCALE to get scene units: a cameraX of 200 at a SCALE of 2
// gives 100.
double Script::getScreenX() { return EngineStatics::cameraX / EngineStatics::SCALE; }
double Script::getScreenY() { return EngineStatics::cameraY / EngineStatics::SCALE; }
// The screen width is added undivided because it is already in scene units. With a screen X of 100
// and a width of 480 the centre is 100 + 240 = 340.
double Script::getScreenXCenter() { return getScreenX() + EngineStatics::screenWidth * 0.5; }
double Script::getScreenYCenter() { return getScreenY() + EngineStatics::screenHeight * 0.5; }
std::int32_t Script::getScreenWidth() { return EngineStatics::screenWidth; }
std::int32_t Script::getScreenHeight() { return EngineStatics::screenHeight; }
// The stage's own size, as opposed to the game's screen size above; 0 until a stage exists.
std::int32_t Script::getStageWidth() { return EngineStatics::stage ? EngineStatics::stage->stageWidth() : 0; }
std::int32_t Script::getStageHeight() { return EngineStatics::stage ? EngineStatics::stage->stageHeight() : 0; }

void Script::startShakingScreen(double intensity, double seconds) {
  if (engine) engine->shake(intensity, seconds);
}

void Script::stopShakingScreen() {
  if (engine) engine->stopShake();
}

// The order is top, left, bottom, right. All four are plain integers, so the compiler will not
// notice swapped arguments.
void Script::setOffscreenTolerance(std::int32_t top, std::int32_t left, std::int32_t bottom, std::int32_t right) {
  EngineStatics::paddingTop = top;
  EngineStatics::paddingLeft = left;
  EngineStatics::paddingBottom = bottom;
  EngineStatics::paddingRight = right;
}

void Script::toggleFullScreen() {
  if (engine) engine->flipFullScreen();
}

// ---- keys, controls and the mouse ----

bool Script::isKeyDown(const std::string& control) { return Input::check(control); }
bool Script::isKeyPressed(const std::string& control) { return Input::pressed(control); }
bool Script::isKeyReleased(const std::string& control) { return Input::released(control); }

// Either key counts, so a shortcut tested through this call works with Ctrl as well as with
// Command.
bool Script::isCtrlDown() {
  return Input::check(EngineStatics::INTERNAL_CTRL) || Input::check(EngineStatics::INTERNAL_COMMAND);
}

bool Script::isShiftDown() { return Input::check(EngineStatics::INTERNAL_SHIFT); }
void Script::simulateKeyPress(const std::string& control) { Input::simulateKeyPress(control); }
void Script::simulateKeyRelease(const std::string& control) { Input::simulateKeyRelease(control); }

bool Script::isMouseDown() { return Input::mouseDown; }
bool Script::isMousePressed() { return Input::mousePressed; }
bool Script::isMouseReleased() { return Input::mouseReleased; }
// Relative to the screen, in scene units: the raw position is divided by SCALE, so 300 at a SCALE
// of 2 gives 150.
double Script::getMouseX() { return Input::mouseX / EngineStatics::SCALE; }
double Script::getMouseY() { return Input::mouseY / EngineStatics::SCALE; }
// Adds the camera offset to the screen position. Both parts are already divided by SCALE, so they
// can be summed directly: 150 on a screen whose X is 100 is 250 in the scene.
double Script::getMouseWorldX() { return getMouseX() + getScreenX(); }
double Script::getMouseWorldY() { return getMouseY() + getScreenY(); }
void Script::showCursor() { platform::Mouse::show(); }
void Script::hideCursor() { platform::Mouse::hide(); }

}  // namespace zorbyne::behavior
