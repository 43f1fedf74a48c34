// Image instances attached to actors, the HUD and layers with hand-worked
// positions, their tweens, the origin, screenshots and actor pictures.
#include "ContentFixture.h"
#include "platform/bitmap/BitmapData.h"
#include "zorbyne/behavior/ScriptImages.h"
#include "zorbyne/config/Config.h"
#include "zorbyne/graphics/BitmapWrapper.h"
#include "zorbyne/models/actor/ActorType.h"
#include "zorbyne/utils/Utils.h"

namespace contenttest {
namespace {

using zorbyne::EngineStatics;
using zorbyne::behavior::Instance;
using zorbyne::behavior::ScriptImages;
using zorbyne::models::Actor;
using zorbyne::utils::motion::TweenManager;

// Attaches images to an actor, a layer and the HUD of a real scene and checks where they land in
// the display tree. SetUp enters scene 14, creates one actor of a type found there and then sets
// the scale to 2, so script positions double on screen: img->x holds the scaled value and get_imgX
// the script one. Tweens move only when advance feeds time to TweenManager.
class ImageCalls : public ContentTest {
 protected:
  void SetUp() override {
    ContentTest::SetUp();
    c = &enter(14);
    // Keeps the last match of the iteration; which type it is does not matter, only that it is not
    // the one with ID -1. With no match the assertion below fails and the test body is not run.
    for (auto& [id, a] : c->allActors)
      if (a->type && a->type->ID != -1) type = a->type;
    ASSERT_NE(type, nullptr);
    actor = Script::createActor(type, 10, 20, c->topLayer->ID);
    ASSERT_NE(actor, nullptr);
    EngineStatics::SCALE = 2;
  }
  // A new 4 x 4 opaque green picture per call, attached to nothing yet.
  static Instance instance() {
    return std::make_shared<zorbyne::graphics::BitmapWrapper>(
        nullptr, std::make_shared<platform::bitmap::BitmapData>(4, 4, true, 0xFF00FF00));
  }
  // Feeds time in slices of 10 ms, so 500 makes 50 updates. Other values round up: 205 would run
  // 21 updates, 210 ms.
  static void advance(int ms) {
    for (int t = 0; t < ms; t += 10) TweenManager::update(10);
  }
  zorbyne::SceneContent* c = nullptr;
  Script::ActorType type;
  Actor* actor = nullptr;
};

TEST_F(ImageCalls, OnAnActorTheImageStandsBehindOrInFrontAndFollowsTheAnchor) {
  // The graphic's top-left inside the actor.
  actor->cacheAnchor = platform::geom::Point(-4, -6);
  // The child count before attaching also serves as the top index afterwards, since one child is
  // added.
  const std::int32_t before = actor->numChildren();
  Instance img = instance();
  // Switched on only around the attach. Smoothing is still set when checked later, so it was taken
  // over at that moment.
  zorbyne::Config::antialias = true;
  // The last argument, 2, puts the image behind the actor's other children, at index 0.
  ScriptImages::attachImageToActor(img, actor, 7, 3, 2);
  zorbyne::Config::antialias = false;
  EXPECT_EQ(img->parent(), actor);
  EXPECT_EQ(actor->attachedImages, std::vector<Instance>{img});
  EXPECT_EQ(ScriptImages::getOrderForImage(img), 0);
  EXPECT_EQ(actor->numChildren(), before + 1);
  // (7 x 2 + 4, 3 x 2 + 6)
  EXPECT_EQ(img->x, 18);
  EXPECT_EQ(img->y, 12);
  EXPECT_TRUE(img->get_smoothing());
  ScriptImages::bringImageToFront(img);
  EXPECT_EQ(ScriptImages::getOrderForImage(img), before);

  // To the HUD: off the actor, and the anchor is the zero point again.
  ScriptImages::attachImageToHUD(img, 10, 1);
  EXPECT_EQ(img->parent(), engine->hudLayer.get());
  EXPECT_EQ(actor->numChildren(), before);
  EXPECT_TRUE(actor->attachedImages.empty());
  EXPECT_EQ(img->cacheParentAnchor, zorbyne::utils::Utils::zero);
  EXPECT_EQ(img->x, 20);
  EXPECT_EQ(img->y, 2);
  // A null image or a null actor changes nothing: the image stays on the HUD.
  ScriptImages::attachImageToActor(nullptr, actor, 0, 0);
  ScriptImages::attachImageToActor(img, nullptr, 0, 0);
  EXPECT_EQ(img->parent(), engine->hudLayer.get());
}

TEST_F(ImageCalls, OnALayerTheImageIsListedOnce) {
  auto* layer = c->topLayer;
  Instance img = instance();
  ScriptImages::attachImageToLayer(img, layer, 1, 2);
  // Attaching again to the same layer moves the image to the new position, (3 x 2, 4 x 2), and
  // must not list it twice.
  ScriptImages::attachImageToLayer(img, layer, 3, 4, 2);
  EXPECT_EQ(std::count(layer->attachedImages.begin(), layer->attachedImages.end(), img), 1);
  EXPECT_EQ(img->parent(), layer);
  EXPECT_EQ(ScriptImages::getOrderForImage(img), 0);  // behind the tiles
  EXPECT_EQ(img->x, 6);
  EXPECT_EQ(img->y, 8);
  ScriptImages::attachImageToLayer(img, layer, 3, 4);
  EXPECT_EQ(ScriptImages::getOrderForImage(img), layer->numChildren() - 1);  // above the overlay

  ScriptImages::removeImage(img);
  EXPECT_EQ(img->parent(), nullptr);
  EXPECT_TRUE(std::find(layer->attachedImages.begin(), layer->attachedImages.end(), img) ==
              layer->attachedImages.end());
  // With no layer given the removed image stays without a parent.
  ScriptImages::attachImageToLayer(img, nullptr, 0, 0);
  EXPECT_EQ(img->parent(), nullptr);
}

TEST_F(ImageCalls, AnImageOnTheHUDIsListedThereAndGoesAtASceneSwitch) {
  Instance img = instance();
  ScriptImages::attachImageToHUD(img, 4, 2);
  // A reference to the live list, so the check after removal sees the change.
  auto& listed = engine->hudLayer->attachedImages;
  EXPECT_EQ(std::count(listed.begin(), listed.end(), img), 1);
  // Taken off by hand, it leaves the list too.
  ScriptImages::removeImage(img);
  EXPECT_TRUE(listed.empty());

  ScriptImages::attachImageToHUD(img, 4, 2);
  engine->switchScene(15);
  // The new scene is checked only after a frame has run.
  frame(16);
  ASSERT_EQ(engine->scene->ID, 15);
  EXPECT_EQ(img->parent(), nullptr);
  EXPECT_TRUE(engine->hudLayer->attachedImages.empty());
  // The image must be gone from the display children as well as from the attachment list; -1 means
  // it is not a child.
  EXPECT_EQ(engine->hudLayer->getChildIndex(img.get()), -1);
}

TEST_F(ImageCalls, TweensMoveSpinFadeAndGrowTheImage) {
  Instance img = instance();
  ScriptImages::attachImageToHUD(img, 0, 0);
  ScriptImages::moveImageTo(img, 100, 50, 1);
  // Half of the one second: x is at 50 of 100 and y at 25 of 50.
  advance(500);
  EXPECT_DOUBLE_EQ(img->get_imgX(), 50);
  // A move while one runs starts again from where the image is.
  ScriptImages::moveImageBy(img, 5, 0, 0.5);
  // The second move runs from (50, 25) to (55, 25). Had the first one kept running, its full
  // second would be over and x would be 100.
  advance(500);
  EXPECT_DOUBLE_EQ(img->get_imgX(), 55);
  EXPECT_DOUBLE_EQ(img->get_imgY(), 25);
  // The displayed position is scaled: 55 x 2.
  EXPECT_EQ(img->x, 110);

  // Spin, fade and grow change different properties, so they run side by side and all end within
  // the same 200 ms.
  ScriptImages::spinImageTo(img, 90, 0.2);
  ScriptImages::fadeImageTo(img, 0.25, 0.2);
  ScriptImages::growImageTo(img, 2, 3, 0.2);
  advance(200);
  EXPECT_DOUBLE_EQ(img->rotation, 90);
  EXPECT_DOUBLE_EQ(img->alpha, 0.25);
  EXPECT_DOUBLE_EQ(img->scaleX, 2);
  EXPECT_DOUBLE_EQ(img->scaleY, 3);
  // Relative to the current angle: 90 - 30 = 60.
  ScriptImages::spinImageBy(img, -30, 0.1);
  advance(100);
  EXPECT_DOUBLE_EQ(img->rotation, 60);
}

TEST_F(ImageCalls, TheOriginShiftsTheImageAboutItsPicture) {
  Instance img = instance();
  ScriptImages::attachImageToHUD(img, 10, 5);
  EXPECT_EQ(img->x, 20);
  EXPECT_EQ(img->y, 10);
  ScriptImages::setOriginForImage(img, 4, 2);
  // The origin is added before scaling: (10 + 4) x 2 = 28 and (5 + 2) x 2 = 14.
  EXPECT_EQ(img->x, 28);
  EXPECT_EQ(img->y, 14);
  // The inner picture moves back by the scaled origin, 4 x 2 and 2 x 2, so its top-left stays on
  // screen at 28 - 8 = 20 and 14 - 4 = 10.
  EXPECT_EQ(img->img->x, -8);
  EXPECT_EQ(img->img->y, -4);
  ScriptImages::setXForImage(img, 0);
  EXPECT_EQ(img->x, 8);  // (0 + 4) x 2
}

TEST_F(ImageCalls, ScreenshotsHaveTheStageSizeAndActorsGiveTheirFrame) {
  ASSERT_NE(EngineStatics::stage, nullptr);
  auto shot = ScriptImages::captureScreenshot();
  ASSERT_NE(shot, nullptr);
  // The game starts in full screen: the stage is the headless display.
  EXPECT_EQ(shot->width(), 1920);
  EXPECT_EQ(shot->height(), 1080);
  EXPECT_EQ(shot->width(), EngineStatics::stage->stageWidth());
  EXPECT_EQ(shot->height(), EngineStatics::stage->stageHeight());

  EXPECT_EQ(ScriptImages::getImageForActor(actor), actor->getCurrentImage());
  EXPECT_EQ(ScriptImages::getImageForActor(nullptr), nullptr);
}

TEST_F(ImageCalls, AnActorsOwnPictureChangesThatActorAlone) {
  Actor* other = Script::createActor(type, 40, 20, c->topLayer->ID);
  ASSERT_NE(other, nullptr);
  auto shared = ScriptImages::getImageForActor(actor);
  ASSERT_NE(shared, nullptr);
  EXPECT_EQ(ScriptImages::getImageForActor(other), shared);
  const std::uint32_t before = shared->getPixel32(0, 0);
  // If the pixel already had the fill colour, the checks below could not tell a changed picture
  // from an unchanged one.
  ASSERT_NE(before, 0xFF636363u);

  // The own picture is a separate object that starts with the same pixels.
  auto own = ScriptImages::getOwnImageForActor(actor);
  ASSERT_NE(own, nullptr);
  EXPECT_NE(own, shared);
  EXPECT_EQ(own->getPixel32(0, 0), before);
  ScriptImages::fillImage(own, 0x636363);
  EXPECT_EQ(own->getPixel32(0, 0), 0xFF636363u);
  EXPECT_EQ(shared->getPixel32(0, 0), before);
  // The actor shows its own picture from now on; the other actor the shared one.
  EXPECT_EQ(ScriptImages::getImageForActor(actor), own);
  // A second call returns the same picture and makes no new copy, so earlier drawing is kept.
  EXPECT_EQ(ScriptImages::getOwnImageForActor(actor), own);
  EXPECT_EQ(ScriptImages::getImageForActor(other), shared);
  EXPECT_EQ(ScriptImages::getOwnImageForActor(nullptr), nullptr);
}

}  // namespace
}  // namespace contenttest
