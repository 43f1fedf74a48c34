// The statics of the script base by name: the static variables that the class
// declares elsewhere and every static block call (the picture calls included), each
// a function value that converts its arguments as every call by name does.
#include "zorbyne/behavior/Script.h"

#include <memory>
#include <string>

#include "box2D/collision/shapes/B2PolygonShape.h"
#include "box2D/dynamics/B2Fixture.h"
#include "box2D/dynamics/joints/B2Joint.h"
#include "platform/bitmap/BitmapData.h"
#include "platform/geom/Point.h"
#include "platform/geom/Rectangle.h"
#include "zorbyne/behavior/ScriptImages.h"
#include "zorbyne/graphics/fonts/BitmapFont.h"
#include "zorbyne/graphics/fonts/Font.h"
#include "zorbyne/models/Actor.h"
#include "zorbyne/models/Region.h"
#include "zorbyne/models/Scene.h"
#include "zorbyne/models/Sound.h"
#include "zorbyne/models/Terrain.h"
#include "zorbyne/models/actor/ActorType.h"
#include "zorbyne/models/actor/Collision.h"
#include "zorbyne/models/actor/Group.h"
#include "zorbyne/models/scene/Layer.h"
#include "zorbyne/models/scene/Tile.h"
#include "zorbyne/models/scene/TileLayer.h"
#include "zorbyne/utils/motion/EasingFunction.h"

namespace zorbyne::behavior {

using runtime::Dynamic;

// One shared object for the whole program, so a value kept here lasts only until the next writer.
// Code that needs it longer must copy it.
platform::geom::Rectangle Script::dummyRect;
platform::geom::Point Script::dummyPoint;

namespace {

// A scratch value by name: the value itself, where it lives; a write copies a value
// of its class in and empties it for anything else.
template <class T>
void scratch(runtime::detail::Builder<Script>& b, const char* name, T& value) {
  // Both functions hold a reference to the variable, not a copy, so whatever is passed in must
  // live as long as the declared static can be used. The class statics passed below do.
  b.computedStatic(
      name, [&value] { return runtime::Handle::of(&value); },
      [&value](const Dynamic& v) {
        // The typed lookup gives a null pointer when the value holds some other class, and the
        // next line relies on that to tell the two cases apart.
        const T* given = runtime::Handle::get<T>(v);
        // Assigns into the existing object instead of replacing it, so handles already given out
        // by the getter see the new contents. Writing a rectangle to dummyPoint, for instance,
        // finds no Point and resets the variable to Point(). The new value is built in full before
        // the assignment, so writing the variable to itself keeps its contents.
        value = given ? T(*given) : T();
      });
}

// Both forms of drawing text: with a font resource or with a bitmap font and scale.
void drawTextOnImage(const Picture& picture, const std::string& text, std::int32_t x, std::int32_t y,
                     const Dynamic& font, const Dynamic& fontScale) {
  // The font resource is tried first, and a null result means the argument was not one. When it is
  // one, the text is drawn without a scale and fontScale is ignored.
  if (auto resource = runtime::fromDynamic<std::shared_ptr<models::Font>>(font)) {
    ScriptImages::drawTextOnImage(picture, text, x, y, resource);
    return;
  }
  // Reached only when no font resource was found, so the argument is converted to a bitmap font
  // pointer instead. A null scale counts as 1, while a given 2 is passed on as 2.
  ScriptImages::drawTextOnImage(picture, text, x, y, runtime::fromDynamic<graphics::fonts::BitmapFont*>(font),
                                fontScale.isNull() ? 1 : runtime::toNumber(fontScale));
}

// Adapts a callback given as a Dynamic to the typed one that ScriptImages takes, so that the call
// can be made by name.
void loadImageFromURL(const std::string& url, const Dynamic& onLoaded) {
  // The callback is captured by copy because the loader may run it after this function has
  // returned, when a reference to the parameter would no longer be valid.
  ScriptImages::loadImageFromURL(url, [onLoaded](Picture picture) {
    // The callback is optional: with null the picture is simply not reported. Otherwise it is
    // converted and passed as the single argument.
    if (!onLoaded.isNull()) onLoaded.call({runtime::toDynamic(picture)});
  });
}

}  // namespace

// Fills the builder with name and target pairs. The string is what scripts use and the pointer is
// what runs, and the compiler does not compare them: renaming a C++ function leaves the script
// name as it was, and a string paired with the wrong function still compiles.
void Script::declareBlockCalls(runtime::detail::Builder<Script>& b) {
  // ---- the other static variables ----
  scratch(b, "dummyVec", dummyVec);
  // The scratch values go through a getter and setter because they are objects held by value; the
  // lastCreated variables below are declared by address instead.
  scratch(b, "dummyRect", dummyRect);
  scratch(b, "dummyPoint", dummyPoint);
  b.staticMember("lastCreatedJoint", &lastCreatedJoint);
  // The address is registered, not the present value, so a read by name follows the variable that
  // createBoxRegion and createCircularRegion assign, including the null they store without an
  // engine.
  b.staticMember("lastCreatedRegion", &lastCreatedRegion);
  b.staticMember("lastCreatedTerrainRegion", &lastCreatedTerrainRegion);

  // ---- block calls ----
  b.staticMember("internalGetGroup", &Script::internalGetGroup);
  // Taking the address like this needs a name with a single function behind it. If a call gains an
  // overload, the pointer becomes ambiguous and needs a cast or a wrapper, as drawTextOnImage has.
  b.staticMember("switchScene", &Script::switchScene);
  b.staticMember("reloadCurrentScene", &Script::reloadCurrentScene);
  b.staticMember("getCurrentScene", &Script::getCurrentScene);
  b.staticMember("getCurrentSceneName", &Script::getCurrentSceneName);
  b.staticMember("getSceneWidth", &Script::getSceneWidth);
  b.staticMember("getSceneHeight", &Script::getSceneHeight);
  b.staticMember("isTransitioning", &Script::isTransitioning);
  b.staticMember("loadAtlas", &Script::loadAtlas);
  b.staticMember("unloadAtlas", &Script::unloadAtlas);
  // A function pointer does not carry the default arguments of its declaration, so values for
  // arguments left out at the end have to be listed here. When a default changes in the class, the
  // list must change with it.
  b.staticMember("createFadeOut", &Script::createFadeOut, {BLACK});
  b.staticMember("createFadeIn", &Script::createFadeIn, {BLACK});
  // No list is given here, nor for the pixelize and slide transitions, so no value is registered
  // to stand in for an argument left out.
  b.staticMember("createCrossfadeTransition", &Script::createCrossfadeTransition);
  b.staticMember("createBlindsOut", &Script::createBlindsOut, {BLACK});
  b.staticMember("createBlindsIn", &Script::createBlindsIn, {BLACK});
  b.staticMember("createBubblesOut", &Script::createBubblesOut, {BLACK});
  b.staticMember("createBubblesIn", &Script::createBubblesIn, {BLACK});
  b.staticMember("createCircleOut", &Script::createCircleOut, {BLACK});
  b.staticMember("createCircleIn", &Script::createCircleIn, {BLACK});
  b.staticMember("createRectangleOut", &Script::createRectangleOut, {BLACK});
  b.staticMember("createRectangleIn", &Script::createRectangleIn, {BLACK});
  b.staticMember("createPixelizeOut", &Script::createPixelizeOut);
  b.staticMember("createPixelizeIn", &Script::createPixelizeIn);
  b.staticMember("createSlideTransition", &Script::createSlideTransition);
  b.staticMember("createSlideUpTransition", &Script::createSlideUpTransition);
  b.staticMember("createSlideDownTransition", &Script::createSlideDownTransition);
  b.staticMember("createSlideLeftTransition", &Script::createSlideLeftTransition);
  b.staticMember("createSlideRightTransition", &Script::createSlideRightTransition);
  b.staticMember("toPhysicalUnits", &Script::toPhysicalUnits);
  b.staticMember("toPixelUnits", &Script::toPixelUnits);
  b.staticMember("getGravity", &Script::getGravity);
  b.staticMember("setGravity", &Script::setGravity);
  b.staticMember("enableContinuousCollisions", &Script::enableContinuousCollisions);
  b.staticMember("enableDebugDrawing", &Script::enableDebugDrawing);
  b.staticMember("disableDebugDrawing", &Script::disableDebugDrawing);
  b.staticMember("getCamera", &Script::getCamera);
  b.staticMember("getScreenX", &Script::getScreenX);
  b.staticMember("getScreenY", &Script::getScreenY);
  b.staticMember("getScreenXCenter", &Script::getScreenXCenter);
  b.staticMember("getScreenYCenter", &Script::getScreenYCenter);
  b.staticMember("getScreenWidth", &Script::getScreenWidth);
  b.staticMember("getScreenHeight", &Script::getScreenHeight);
  b.staticMember("getStageWidth", &Script::getStageWidth);
  b.staticMember("getStageHeight", &Script::getStageHeight);
  // Two values fill the last two parameters in order, 0.05 for the first and 0.5 for the second.
  // Swapping them would still compile, as both are plain numbers.
  b.staticMember("startShakingScreen", &Script::startShakingScreen, {0.05, 0.5});
  b.staticMember("stopShakingScreen", &Script::stopShakingScreen);
  b.staticMember("setOffscreenTolerance", &Script::setOffscreenTolerance);
  b.staticMember("toggleFullScreen", &Script::toggleFullScreen);
  b.staticMember("isKeyDown", &Script::isKeyDown);
  b.staticMember("isKeyPressed", &Script::isKeyPressed);
  b.staticMember("isKeyReleased", &Script::isKeyReleased);
  b.staticMember("isCtrlDown", &Script::isCtrlDown);
  b.staticMember("isShiftDown", &Script::isShiftDown);
  b.staticMember("simulateKeyPress", &Script::simulateKeyPress);
  b.staticMember("simulateKeyRelease", &Script::simulateKeyRelease);
  b.staticMember("isMouseDown", &Script::isMouseDown);
  b.staticMember("isMousePressed", &Script::isMousePressed);
  b.staticMember("isMouseReleased", &Script::isMouseReleased);
  b.staticMember("getMouseX", &Script::getMouseX);
  b.staticMember("getMouseY", &Script::getMouseY);
  b.staticMember("getMouseWorldX", &Script::getMouseWorldX);
  b.staticMember("getMouseWorldY", &Script::getMouseWorldY);
  b.staticMember("getMousePressedX", &Script::getMousePressedX);
  b.staticMember("getMousePressedY", &Script::getMousePressedY);
  b.staticMember("getMouseReleasedX", &Script::getMouseReleasedX);
  b.staticMember("getMouseReleasedY", &Script::getMouseReleasedY);
  b.staticMember("showCursor", &Script::showCursor);
  b.staticMember("hideCursor", &Script::hideCursor);
  // The new actor can be had in two ways, as the result of the call and from lastCreatedActor;
  // both are null without an engine.
  b.staticMember("createActor", &Script::createActor);
  // Takes the layer as an order number, while the OnLayer form below takes a Layer object. They
  // need separate names because a name here stands for one function.
  b.staticMember("createRecycledActor", &Script::createRecycledActor);
  b.staticMember("createRecycledActorOnLayer", &Script::createRecycledActorOnLayer);
  b.staticMember("createActorInNextScene", &Script::createActorInNextScene);
  b.staticMember("recycleActor", &Script::recycleActor);
  // Gives null both without a scene and for an id the engine does not know, so a script has to
  // test the result.
  b.staticMember("getActor", &Script::getActor);
  b.staticMember("getActorType", &Script::getActorType);
  b.staticMember("getActorTypeByName", &Script::getActorTypeByName);
  b.staticMember("getAllActorTypes", &Script::getAllActorTypes);
  // A null type is logged and answered with an empty list, so a script can loop over the result
  // without testing it first.
  b.staticMember("getActorsOfType", &Script::getActorsOfType);
  b.staticMember("getActorGroup", &Script::getActorGroup);
  b.staticMember("getGroupByName", &Script::getGroupByName);
  b.staticMember("makeActorNotPassThroughTerrain", &Script::makeActorNotPassThroughTerrain);
  b.staticMember("makeActorPassThroughTerrain", &Script::makeActorPassThroughTerrain);
  // Gives null for any order while there is no scene, so the result has to be tested before use.
  b.staticMember("getLayerByOrder", &Script::getLayerByOrder);
  b.staticMember("createBoxRegion", &Script::createBoxRegion);
  b.staticMember("createCircularRegion", &Script::createCircularRegion);
  b.staticMember("getLastCreatedRegion", &Script::getLastCreatedRegion);
  // An unknown id gives null, the same answer as when there is no scene to ask.
  b.staticMember("getRegion", &Script::getRegion);
  b.staticMember("removeRegion", &Script::removeRegion);
  b.staticMember("getAllRegions", &Script::getAllRegions);
  // The list can hold nulls for ids that no longer resolve, unlike that of getAllRegions, which
  // leaves them out.
  b.staticMember("getActorsInRegion", &Script::getActorsInRegion);
  b.staticMember("isInRegion", &Script::isInRegion);
  b.staticMember("getScene", &Script::getScene);
  // The result for an unknown name is the number -1 and not null, so a script must compare with
  // -1.
  b.staticMember("getIDForScene", &Script::getIDForScene);
  b.staticMember("atlasIsLoaded", &Script::atlasIsLoaded);
  b.staticMember("getTileAt", &Script::getTileAt);
  b.staticMember("tileExistsAt", &Script::tileExistsAt);
  b.staticMember("getTileIDAt", &Script::getTileIDAt);
  b.staticMember("getTileColIDAt", &Script::getTileColIDAt);
  b.staticMember("getTileDataAt", &Script::getTileDataAt);
  b.staticMember("getTilesetIDAt", &Script::getTilesetIDAt);
  b.staticMember("tileCollisionAt", &Script::tileCollisionAt);
  b.staticMember("getTileLayerAt", &Script::getTileLayerAt);
  b.staticMember("getTilesetIDByName", &Script::getTilesetIDByName);
  b.staticMember("getTileWidth", &Script::getTileWidth);
  b.staticMember("getTileHeight", &Script::getTileHeight);
  b.staticMember("getTilePosition", &Script::getTilePosition);
  b.staticMember("getTileForCollision", &Script::getTileForCollision);
  b.staticMember("getTileDataForCollision", &Script::getTileDataForCollision);
  b.staticMember("getTilePositionForCollision", &Script::getTilePositionForCollision);
  b.staticMember("setTileAt", &Script::setTileAt);
  b.staticMember("removeTileAt", &Script::removeTileAt);
  b.staticMember("createDynamicTile", &Script::createDynamicTile);
  b.staticMember("addTileLayer", &Script::addTileLayer);
  b.staticMember("addBackground", &Script::addBackground);
  b.staticMember("changeBackground", &Script::changeBackground);
  // The single value -2 is for the last argument when it is left out, as BLACK is for the
  // transitions above.
  b.staticMember("setColorBackground", &Script::setColorBackground, {-2});
  b.staticMember("getTopLayer", &Script::getTopLayer);
  b.staticMember("getMiddleLayer", &Script::getMiddleLayer);
  b.staticMember("getBottomLayer", &Script::getBottomLayer);
  b.staticMember("showTileLayer", &Script::showTileLayer);
  b.staticMember("hideTileLayer", &Script::hideTileLayer);
  b.staticMember("getTileLayerOpacity", &Script::getTileLayerOpacity);
  b.staticMember("fadeTileLayerTo", &Script::fadeTileLayerTo);
  b.staticMember("setBlendModeForLayer", &Script::setBlendModeForLayer);
  b.staticMember("setScrollFactorForLayer", &Script::setScrollFactorForLayer);
  b.staticMember("setScrollSpeedForBackground", &Script::setScrollSpeedForBackground);
  b.staticMember("setDrawingLayer", &Script::setDrawingLayer);
  b.staticMember("setDrawingLayerToActorLayer", &Script::setDrawingLayerToActorLayer);
  b.staticMember("setDrawingLayerToSceneLayer", &Script::setDrawingLayerToSceneLayer);
  b.staticMember("playSound", &Script::playSound);
  b.staticMember("loopSound", &Script::loopSound);
  b.staticMember("playSoundOnChannel", &Script::playSoundOnChannel);
  b.staticMember("loopSoundOnChannel", &Script::loopSoundOnChannel);
  b.staticMember("stopSoundOnChannel", &Script::stopSoundOnChannel);
  b.staticMember("stopAllSounds", &Script::stopAllSounds);
  b.staticMember("pauseSoundOnChannel", &Script::pauseSoundOnChannel);
  b.staticMember("resumeSoundOnChannel", &Script::resumeSoundOnChannel);
  b.staticMember("setVolumeForChannel", &Script::setVolumeForChannel);
  b.staticMember("setPanningForChannel", &Script::setPanningForChannel);
  b.staticMember("setVolumeForAllSounds", &Script::setVolumeForAllSounds);
  b.staticMember("fadeInSoundOnChannel", &Script::fadeInSoundOnChannel);
  b.staticMember("fadeOutSoundOnChannel", &Script::fadeOutSoundOnChannel);
  b.staticMember("fadeSoundOnChannel", &Script::fadeSoundOnChannel);
  b.staticMember("fadeInForAllSounds", &Script::fadeInForAllSounds);
  b.staticMember("fadeOutForAllSounds", &Script::fadeOutForAllSounds);
  b.staticMember("fadeForAllSounds", &Script::fadeForAllSounds);
  b.staticMember("getPositionForChannel", &Script::getPositionForChannel);
  b.staticMember("setPositionForChannel", &Script::setPositionForChannel);
  b.staticMember("getSoundLength", &Script::getSoundLength);
  b.staticMember("getSoundLengthForChannel", &Script::getSoundLengthForChannel);
  b.staticMember("getSound", &Script::getSound);
  b.staticMember("getSoundByName", &Script::getSoundByName);
  b.staticMember("getFont", &Script::getFont);
  b.staticMember("mute", &Script::mute);
  b.staticMember("unmute", &Script::unmute);
  b.staticMember("toBase64", &Script::toBase64);
  b.staticMember("fromBase64", &Script::fromBase64);

  // ---- picture calls ----
  b.staticMember("clearImage", &ScriptImages::clearImage);
  // These functions belong to ScriptImages but are declared on the builder of Script, so scripts
  // find them as statics of Script. Both sets share one list of names, and a new picture call must
  // not reuse a name from above.
  b.staticMember("clearImagePartially", &ScriptImages::clearImagePartially);
  b.staticMember("fillImage", &ScriptImages::fillImage);
  b.staticMember("imageGetPixel", &ScriptImages::imageGetPixel);
  b.staticMember("imageSetPixel", &ScriptImages::imageSetPixel);
  b.staticMember("imageSwapColor", &ScriptImages::imageSwapColor);
  b.staticMember("clearImageUsingMask", &ScriptImages::clearImageUsingMask);
  b.staticMember("retainImageUsingMask", &ScriptImages::retainImageUsingMask);
  b.staticMember("drawImageOnImage", &ScriptImages::drawImageOnImage);
  // The values belong to the last three parameters in order. With only the picture given, the call
  // runs with 1, 1 and true; with the picture and 2, it runs with 2, 1 and true.
  b.staticMember("resizeImage", &ScriptImages::resizeImage, {1, 1, true});
  b.staticMember("flipImageHorizontal", &ScriptImages::flipImageHorizontal);
  b.staticMember("flipImageVertical", &ScriptImages::flipImageVertical);
  b.staticMember("imageToText", &ScriptImages::imageToText);
  b.staticMember("imageFromText", &ScriptImages::imageFromText);
  b.staticMember("newImage", &ScriptImages::newImage);
  b.staticMember("getExternalImage", &ScriptImages::getExternalImage);
  b.staticMember("getSubImage", &ScriptImages::getSubImage);
  b.staticMember("bringImageBack", &ScriptImages::bringImageBack);
  b.staticMember("bringImageForward", &ScriptImages::bringImageForward);
  b.staticMember("bringImageToBack", &ScriptImages::bringImageToBack);
  b.staticMember("bringImageToFront", &ScriptImages::bringImageToFront);
  b.staticMember("getOrderForImage", &ScriptImages::getOrderForImage);
  b.staticMember("setOrderForImage", &ScriptImages::setOrderForImage);
  b.staticMember("removeImage", &ScriptImages::removeImage);
  // The attach calls for an actor and for a layer have a value for their last argument; the HUD
  // call between them has none.
  b.staticMember("attachImageToActor", &ScriptImages::attachImageToActor, {1});
  b.staticMember("attachImageToHUD", &ScriptImages::attachImageToHUD);
  b.staticMember("attachImageToLayer", &ScriptImages::attachImageToLayer, {1});
  // The move, spin and fade calls share this pair: 1 for the argument before the last and null for
  // the last. Keep the five lists alike, so that calls with arguments left out behave the same way
  // across them.
  b.staticMember("moveImageTo", &ScriptImages::moveImageTo, {1, nullptr});
  b.staticMember("moveImageBy", &ScriptImages::moveImageBy, {1, nullptr});
  b.staticMember("spinImageTo", &ScriptImages::spinImageTo, {1, nullptr});
  b.staticMember("spinImageBy", &ScriptImages::spinImageBy, {1, nullptr});
  b.staticMember("fadeImageTo", &ScriptImages::fadeImageTo, {1, nullptr});
  // Four values instead of two, since two more parameters can be left out here; the final 1 and
  // null match the pair used by the calls above.
  b.staticMember("growImageTo", &ScriptImages::growImageTo, {1, 1, 1, nullptr});
  b.staticMember("captureScreenshot", &ScriptImages::captureScreenshot);
  b.staticMember("getImageForActor", &ScriptImages::getImageForActor);
  b.staticMember("getOwnImageForActor", &ScriptImages::getOwnImageForActor);
  // Needs a name apart from addBackground, which is already taken by the Script call;
  // changeBackgroundImage and changeBackground differ for the same reason.
  b.staticMember("addBackgroundFromImage", &ScriptImages::addBackgroundFromImage);
  b.staticMember("changeBackgroundImage", &ScriptImages::changeBackgroundImage);
  b.staticMember("setXForImage", &ScriptImages::setXForImage);
  b.staticMember("setYForImage", &ScriptImages::setYForImage);
  b.staticMember("setOriginForImage", &ScriptImages::setOriginForImage);
  b.staticMember("setFilterForImage", &ScriptImages::setFilterForImage);
  b.staticMember("clearFiltersForImage", &ScriptImages::clearFiltersForImage);
  b.staticMember("filterImage", &ScriptImages::filterImage);
  b.staticMember("createBrightnessFilter", &ScriptImages::createBrightnessFilter);
  b.staticMember("createGrayscaleFilter", &ScriptImages::createGrayscaleFilter);
  b.staticMember("createHueFilter", &ScriptImages::createHueFilter);
  b.staticMember("createNegativeFilter", &ScriptImages::createNegativeFilter);
  b.staticMember("createSaturationFilter", &ScriptImages::createSaturationFilter);
  b.staticMember("createSepiaFilter", &ScriptImages::createSepiaFilter);
  b.staticMember("createTintFilter", &ScriptImages::createTintFilter, {1});
  // Names the wrapper in the unnamed namespace above, which picks between the two forms at run
  // time. A member of Script with the same name would hide it here, because class scope is
  // searched first.
  b.staticMember("drawTextOnImage", &drawTextOnImage);
  // Also a wrapper from above, needed because the callback arrives from a script as a Dynamic.
  b.staticMember("loadImageFromURL", &loadImageFromURL);
}

}  // namespace zorbyne::behavior
