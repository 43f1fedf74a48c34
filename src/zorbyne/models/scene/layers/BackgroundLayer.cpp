/*
 * Shows one image background as either a plain bitmap that the layer moves, or a ScrollingBitmap
 * that moves its own pictures. The constructor only finds the model; load() must follow to choose
 * the display child, kept in bgChild. From then on updatePosition() takes the camera position,
 * hands it to the scrolling child or shifts the layer, and then runs the frame animation. The
 * setters and the animation ask scrollingBitmap() which of the two forms is present.
 */
#include "zorbyne/models/scene/layers/BackgroundLayer.h"

#include <cmath>

#include "platform/bitmap/BitmapData.h"
#include "zorbyne/config/Config.h"
#include "zorbyne/models/ActorEngine.h"
#include "zorbyne/models/background/Backgrounds.h"
#include "zorbyne/statics/EngineStatics.h"
#include "zorbyne/utils/Log.h"

namespace zorbyne::models::scene {

using platform::display::Bitmap;

// All the bitmaps share the one img. When repeating, eight copies surround image1 at whole-picture
// offsets, so the pattern can shift by up to a picture without a gap inside the middle one.
ScrollingBitmap::ScrollingBitmap(std::shared_ptr<platform::bitmap::BitmapData> img, double xVelocity, double yVelocity,
                                 double parallaxX, double parallaxY, std::int32_t backgroundID, bool repeats)
    : repeats(repeats) {
  running = true;
  curStep = 0;
  image1 = std::make_shared<Bitmap>(img);
  addChild(image1);
  cacheWidth = image1->getWidth();
  cacheHeight = image1->getHeight();
  if (repeats) {
    const double W = cacheWidth, H = cacheHeight;
    const double offs[8][2] = {{-W, 0}, {W, 0}, {-W, -H}, {0, -H}, {W, -H}, {-W, H}, {0, H}, {W, H}};
    BitmapPtr* slots[8] = {&image2, &image3, &image4, &image5, &image6, &image7, &image8, &image9};
    for (int i = 0; i < 8; ++i) {
      *slots[i] = std::make_shared<Bitmap>(img);
      (*slots[i])->x = image1->x + offs[i][0];
      (*slots[i])->y = image1->y + offs[i][1];
      addChild(*slots[i]);
    }
  }
  xP = yP = 0;
  xPos = yPos = 0;
  this->xVelocity = xVelocity;
  this->yVelocity = yVelocity;
  this->parallaxX = parallaxX;
  this->parallaxY = parallaxY;
  // These flags are derived from the numbers and are what update() tests, so code that changes a
  // velocity or factor later must recompute them too.
  scrolling = xVelocity != 0 || yVelocity != 0;
  parallax = parallaxX != 0 || parallaxY != 0;
  this->backgroundID = backgroundID;
}

// Builds the offset from scratch on each call: the camera part first, then the scroll gathered in
// xP and yP. The elapsed time is ignored, so scrolling speed depends on how often this is called.
void ScrollingBitmap::update(double x, double y, double) {
  bool reset = false;
  if (parallax) {
    // Cut to whole pixels towards zero: x = 105 with a factor of 0.5 gives 52.5, so xPos is -52.
    xPos = -std::trunc(x * parallaxX);
    yPos = -std::trunc(y * parallaxY);
    reset = true;
  } else if (running) {
    // Cleared because the scroll offset is added again below; otherwise it would pile up from call
    // to call.
    xPos = 0;
    yPos = 0;
  } else {
    xPos = xP;
    yPos = yP;
  }
  if (scrolling && running) {
    // A velocity of 5 at SCALE 2 moves 1 pixel per update. Fractions stay in xP, so slow speeds
    // still add up.
    xP += xVelocity / 10 * EngineStatics::SCALE;
    yP += yVelocity / 10 * EngineStatics::SCALE;
    if (repeats) {
      // The pattern looks the same one picture further on, so the scroll restarts at 0: with a
      // width of 256, an xP of -257 becomes 0.
      if (xP < -cacheWidth || xP > cacheWidth) xP = 0;
      if (yP < -cacheHeight || yP > cacheHeight) yP = 0;
    }
    xPos += std::floor(xP);
    yPos += std::floor(yP);
    curStep += 1;
    if (curStep >= 1) {
      curStep -= std::floor(curStep);
      resetPositions();
      return;
    }
  }
  if (reset) resetPositions();
}

// Writes xPos and yPos to image1 and lays the copies around it again, with the same offsets as the
// constructor.
void ScrollingBitmap::resetPositions() {
  // Read again each time, because an animation may have swapped in a frame of another size.
  cacheWidth = image1->getWidth();
  cacheHeight = image1->getHeight();
  if (repeats) {
    // fmod keeps the sign: -600 with a width of 256 becomes -88. The test for a positive width
    // avoids a NaN position from a zero divisor.
    if (xPos < -cacheWidth && cacheWidth > 0) xPos = std::fmod(xPos, cacheWidth);
    if (yPos < -cacheHeight && cacheHeight > 0) yPos = std::fmod(yPos, cacheHeight);
  }
  image1->x = xPos;
  image1->y = yPos;
  if (repeats) {
    const double W = cacheWidth, H = cacheHeight;
    const double offs[8][2] = {{-W, 0}, {W, 0}, {-W, -H}, {0, -H}, {W, -H}, {-W, H}, {0, H}, {W, H}};
    auto cs = copies();
    for (int i = 0; i < 8; ++i) {
      if (!cs[i]) continue;
      cs[i]->x = xPos + offs[i][0];
      cs[i]->y = yPos + offs[i][1];
    }
  }
}

}  // namespace zorbyne::models::scene

namespace zorbyne::models::scene::layers {

using background::ImageBackground;
using background::ScrollingBackground;

BackgroundLayer::BackgroundLayer(std::int32_t ID, std::string layerName, std::int32_t order, double scrollFactorX,
                                 double scrollFactorY, double opacity, platform::display::BlendMode blendMode,
                                 std::int32_t resourceID, bool customScroll)
    : RegularLayer(ID, std::move(layerName), order, scrollFactorX, scrollFactorY, opacity, blendMode),
      resourceID(resourceID), customScroll(customScroll) {
  lookUpModel();
}

void BackgroundLayer::lookUpModel() {
  // Cleared first, so that a failed lookup does not leave the previous background's model in
  // place.
  model.reset();
  auto r = ActorEngine::resource(resourceID);
  if (!r) return;
  model = std::dynamic_pointer_cast<ImageBackground>(r);
  if (!model)
    utils::Log::error("Resource " + r->sID + " is not an image background; layer " + layerName + " shows nothing");
}

// Without a model or picture it returns early and bgChild stays as it was, so the other methods
// must cope with a null child.
void BackgroundLayer::load() {
  if (!model || !model->img) {
    utils::Log::warn("Warning: Could not load a background. Ignoring...");
    return;
  }
  bitmap = std::make_shared<Bitmap>(model->img, platform::display::PixelSnapping::AUTO, true);
  bitmap->smoothing = Config::antialias;
  currIndex = 0;
  currTime = 0;
  isAnimated = model->frameCount() > 1;
  frameCount = model->frameCount();
  const double V = ActorEngine::scaledScreenWidth(), U = ActorEngine::scaledScreenHeight();
  const double S = ActorEngine::scaledSceneWidth(), T = ActorEngine::scaledSceneHeight();
  if (model->repeats && !model->repeated)
    model->drawRepeated(this, static_cast<std::int32_t>(V), static_cast<std::int32_t>(U));
  // The factors come from the layer itself with customScroll, from the model when it repeats, and
  // otherwise from the picture size below.
  double fx = 0, fy = 0;
  if (customScroll) {
    fx = scrollFactorX;
    fy = scrollFactorY;
  } else if (model->repeats) {
    fx = model->parallaxX;
    fy = model->parallaxY;
  } else {
    const double I = model->img->width(), J = model->img->height();
    // Lets a picture wider than the screen but narrower than the scene reach its far edge just as
    // the camera does. With V = 480, I = 640 and S = 960 the factor is 1 - 320/480 = 1/3; at the
    // camera's limit of 480 the layer has moved 160, which is I - V. The condition also keeps the
    // divisor above zero.
    if (V < I && I < S) fx = 1 - (S - I) / (S - V);
    if (U < J && J < T) fy = 1 - (T - J) / (T - U);
  }
  if (auto* sb = dynamic_cast<ScrollingBackground*>(model.get())) {
    bgChild =
        std::make_shared<ScrollingBitmap>(model->img, sb->xVelocity, sb->yVelocity, fx, fy, resourceID, model->repeats);
  } else if (model->repeats) {
    bgChild = std::make_shared<ScrollingBitmap>(model->img, 0, 0, fx, fy, resourceID);
  } else {
    cacheWidth = model->img->width();
    cacheHeight = model->img->height();
    // In the plain form updatePosition() reads the layer's own factors, so the computed ones are
    // stored here; the scrolling forms carry theirs in the child.
    scrollFactorX = fx;
    scrollFactorY = fy;
    bgChild = bitmap;
  }
  addChild(bgChild);
}

void BackgroundLayer::reload(std::int32_t id) {
  if (bgChild) {
    // The old child must go before load(), which overwrites bgChild and would leave the old
    // picture on display.
    removeChild(bgChild.get());
    bgChild.reset();
  }
  resourceID = id;
  lookUpModel();
  load();
}

void BackgroundLayer::loadFromImg(std::shared_ptr<platform::bitmap::BitmapData> img, bool repeats) {
  // A ScrollingBackground is used so that load() takes the ScrollingBitmap branch whether or not
  // the picture repeats.
  auto m = std::make_shared<ScrollingBackground>(-1, -1, "", std::vector<std::int32_t>{100}, 0, 0, repeats, 0, 0);
  m->img = img;
  m->frames = std::make_shared<std::vector<ImageBackground::Bitmap>>(1, img);
  model = m;
  load();
}

void BackgroundLayer::setImage(std::shared_ptr<platform::bitmap::BitmapData> img) {
  if (bitmap) bitmap->bitmapData = std::move(img);
  // Restarts the animation at frame 0; the frame count still comes from the model, not from the
  // new picture.
  currIndex = 0;
  currTime = 0;
  isAnimated = model && model->frameCount() > 1;
  frameCount = model ? model->frameCount() : 0;
}

void BackgroundLayer::setScrollFactor(double x, double y) {
  scrollFactorX = x;
  scrollFactorY = y;
  if (auto* sb = scrollingBitmap()) {
    sb->parallaxX = x;
    sb->parallaxY = y;
    // update() ignores the factors unless this flag is set, so it changes together with them.
    sb->parallax = x != 0 || y != 0;
  }
}

void BackgroundLayer::setScrollSpeed(double x, double y) {
  if (auto* sb = scrollingBitmap()) {
    sb->xVelocity = x;
    sb->yVelocity = y;
    sb->scrolling = x != 0 || y != 0;
  }
}

// Moves on at most one frame per call and drops the time left over. With a duration of 100 and
// steps of 16, the seventh call reaches 112, shows the next frame and restarts at 0. An index
// without a duration counts as 0 and so advances at once.
void BackgroundLayer::updateAnimation(double elapsedTime) {
  currTime += elapsedTime;
  if (!model) return;
  const double d = currIndex >= 0 && static_cast<std::size_t>(currIndex) < model->durations.size()
                       ? model->durations[static_cast<std::size_t>(currIndex)]
                       : 0;
  if (currTime < d) return;
  currTime = 0;
  currIndex += 1;
  if (currIndex >= frameCount) currIndex = 0;
  const auto frame = model->frames && static_cast<std::size_t>(currIndex) < model->frames->size()
                         ? (*model->frames)[static_cast<std::size_t>(currIndex)]
                         : nullptr;
  if (auto* sb = scrollingBitmap()) {
    cacheIndex = currIndex;
    if (model->repeats) model->drawRepeated(this, ActorEngine::scaledScreenWidth(), ActorEngine::scaledScreenHeight());
    sb->image1->bitmapData = frame;
    // The copies change in the same call as image1, so that the pattern never mixes two frames.
    if (model->repeats)
      for (auto& c : sb->copies())
        if (c) c->bitmapData = frame;
  } else if (bitmap) {
    bitmap->bitmapData = frame;
  }
}

void BackgroundLayer::updatePosition(double x, double y, double elapsedTime) {
  if (auto* sb = scrollingBitmap()) {
    sb->update(x, y, elapsedTime);
  } else {
    // Cut to whole pixels through the integer cast: 105 * 0.5 gives 52, so the layer sits at -52.
    this->x = -static_cast<double>(static_cast<std::int64_t>(x * scrollFactorX));
    this->y = -static_cast<double>(static_cast<std::int64_t>(y * scrollFactorY));
  }
  if (isAnimated) updateAnimation(elapsedTime);
}

}  // namespace zorbyne::models::scene::layers
