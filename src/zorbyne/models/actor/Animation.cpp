/*
 * Cuts a sprite animation's sheet into frame bitmaps and steps its frame clock. The constructor
 * fills the slots with the UNLOADED placeholder and loads at once if the sprite's atlas is active;
 * otherwise the images wait for a call to loadGraphics. updateAll steps the animations listed in
 * allAnimations, which the constructor fills with looping ones of several frames. unloadGraphics
 * puts the placeholder back into each slot, so the frame list keeps its length.
 */
#include "zorbyne/models/actor/Animation.h"

#include <algorithm>
#include <cmath>

#include "platform/assets/Assets.h"
#include "platform/bitmap/BitmapData.h"
#include "zorbyne/config/Config.h"
#include "zorbyne/graphics/GLUtil.h"
#include "zorbyne/models/ActorEngine.h"
#include "zorbyne/models/Atlas.h"
#include "zorbyne/models/GameModel.h"
#include "zorbyne/models/actor/Sprite.h"
#include "zorbyne/statics/EngineStatics.h"
#include "zorbyne/utils/Log.h"

namespace zorbyne::models::actor {

Animation::Animation(std::int32_t animID, std::string animName, Sprite* parent,
                     std::shared_ptr<std::map<std::int32_t, collision::MaskRef>> simpleShapes,
                     std::shared_ptr<std::map<std::int32_t, ShapeDefRef>> physicsShapes, bool looping, bool sync,
                     std::int32_t imgWidth, std::int32_t imgHeight, double originX, double originY,
                     std::vector<std::int32_t> durations, std::int32_t frameCount, std::int32_t framesAcross,
                     std::int32_t framesDown)
    : animID(animID), animName(std::move(animName)), parent(parent), simpleShapes(std::move(simpleShapes)),
      physicsShapes(std::move(physicsShapes)), originX(originX), originY(originY), imgWidth(imgWidth),
      imgHeight(imgHeight), frameCount(std::max(frameCount, 0)), framesAcross(framesAcross), framesDown(framesDown) {
  // The parameter hides the inherited member of the same name; without this-> the line would
  // assign the parameter to itself.
  this->looping = looping;
  this->sync = sync;
  *this->durations = std::move(durations);
  sharedFrameIndex = 0;
  sharedTimer = 0;
  // Uses the member, which is clamped to 0 or more; a negative parameter would turn into a huge
  // size.
  frames.assign(static_cast<std::size_t>(this->frameCount), UNLOADED());
  // Frame sizes are before scaling and cut to whole pixels: a sheet 100 wide with 3 columns gives
  // 33. Zero columns give 0 instead of a division by zero.
  frameWidth = framesAcross != 0 ? static_cast<std::int32_t>(static_cast<double>(imgWidth) / framesAcross) : 0;
  frameHeight = framesDown != 0 ? static_cast<std::int32_t>(static_cast<double>(imgHeight) / framesDown) : 0;
  name = this->animName;
  // Without a sprite there is no sheet to load. One placeholder stays, whatever frameCount says,
  // and the early return keeps the animation out of the clock list.
  if (!parent) {
    frames.assign(1, UNLOADED());
    return;
  }
  if (GameModel::instance) {
    auto it = GameModel::instance->atlases.find(parent->atlasID);
    if (it != GameModel::instance->atlases.end() && it->second && it->second->active) loadGraphics();
  }
  if (this->frameCount > 1 && looping) allAnimations.push_back(this);
}

// The shared clock list holds plain pointers: an animation that goes leaves it.
Animation::~Animation() {
  auto it = std::find(allAnimations.begin(), allAnimations.end(), this);
  if (it != allAnimations.end()) allAnimations.erase(it);
}

std::string Animation::sheetPath() const { return sheetPath(parent ? parent->ID : 0, animID); }

std::string Animation::sheetPath(std::int32_t spriteID, std::int32_t animID) {
  return "assets/graphics/" + ActorEngine::imgBase() + "/sprite-" + std::to_string(spriteID) + "-" +
         std::to_string(animID) + ".png";
}

void Animation::loadGraphics() {
  if (graphicsLoaded || !parent) return;
  auto sheet = platform::Assets::getBitmapData(sheetPath(), false);
  // graphicsLoaded stays false here, so a later call tries the file again.
  if (!sheet || sheet->width() <= 0) {
    frames.assign(static_cast<std::size_t>(frameCount), UNLOADED());
    return;
  }
  if (frameCount == 1) {
    frames[0] = sheet;
    if (sheetWaitsToShow(animID, frameCount, parent->defaultAnimation, parent->readableImages)) sheet->releasePixels();
  } else if (framesAcross > 0) {
    auto fw = static_cast<std::int32_t>(frameWidth * EngineStatics::SCALE);
    auto fh = static_cast<std::int32_t>(frameHeight * EngineStatics::SCALE);
    for (std::int32_t i = 0; i < frameCount; ++i) {
      // Frames run left to right, then down: with 4 columns, frame 6 lies in column 2 of row 1, at
      // x = 2 * fw and y = fh.
      double y = std::floor(static_cast<double>(i) / framesAcross) * fh;
      double x = static_cast<double>(i % framesAcross) * fw;
      auto frame = std::make_shared<platform::bitmap::BitmapData>(std::max(fw, 1), std::max(fh, 1), true, 0);
      frame->copyPixels(*sheet, {x, y, static_cast<double>(fw), static_cast<double>(fh)}, {0, 0}, nullptr, {}, true);
      frames[static_cast<std::size_t>(i)] = frame;
    }
    // Each frame has its own copy of the pixels by now. The single-frame branch must not do this,
    // because there the sheet is the frame.
    sheet->dispose();
  } else {
    // A sheet of several frames without columns cannot be cut.
    return;
  }
  if (Config::disposeImages && !parent->readableImages)
    for (auto& f : frames) graphics::GLUtil::uploadTexture(*f, true);
  graphicsLoaded = true;
}

void Animation::unloadGraphics() {
  if (!graphicsLoaded) return;
  for (auto& f : frames) {
    // The placeholder must not be disposed, since slots of other animations may hold it too.
    if (f && f != UNLOADED() && f->readable()) f->dispose();
    f = UNLOADED();
  }
  graphicsLoaded = false;
}

void Animation::update(double elapsed) {
  sharedTimer += elapsed;
  if (frameCount <= 1) return;
  auto idx = static_cast<std::size_t>(sharedFrameIndex);
  // A frame without an entry in durations counts as lasting 0.
  double d = idx < durations->size() ? (*durations)[idx] : 0;
  // At most one frame passes per call and the rest of the time is kept: with a duration of 100 and
  // a timer of 130, the frame advances and 30 carries over. After a long pause the clock therefore
  // catches up over several calls.
  if (sharedTimer > d) {
    sharedTimer -= d;
    ++sharedFrameIndex;
    // Past the end, a looping animation restarts and any other holds its last frame.
    if (sharedFrameIndex >= frameCount) sharedFrameIndex = looping ? 0 : frameCount - 1;
  }
}

void Animation::updateAll(double elapsed) {
  for (std::size_t i = 0; i < allAnimations.size(); ++i) allAnimations[i]->update(elapsed);
}

}  // namespace zorbyne::models::actor
