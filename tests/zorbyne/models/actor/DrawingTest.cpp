// Actor layers and drawing: moves through the layer order, the drawn frame's
// offset under rotation, and attached images following the actor's anchor.
#include <cmath>

#include "ActorTestSupport.h"
#include "platform/display/Graphics.h"
#include "zorbyne/engine/Engine.h"
#include "zorbyne/graphics/BitmapAnimation.h"
#include "zorbyne/graphics/BitmapWrapper.h"
#include "zorbyne/graphics/G.h"
#include "zorbyne/graphics/fonts/Font.h"
#include "zorbyne/models/scene/Layer.h"
#include "zorbyne/utils/Utils.h"

namespace actortest {
namespace {

using zorbyne::models::scene::Layer;
using zorbyne::models::scene::layers::RegularLayer;
using BlendMode = platform::display::BlendMode;

// Actor layers at draw orders 0, 2, 3 and 6, a plain layer at 1; nothing at 4 and 5.
struct Layers : Scene {
  std::shared_ptr<platform::display::Sprite> master = std::make_shared<platform::display::Sprite>();
  std::map<std::int32_t, std::shared_ptr<Layer>> actorLayers;

  void SetUp() override {
    Scene::SetUp();
    for (std::int32_t order : {0, 2, 3, 6}) {
      auto l = std::make_shared<Layer>(10 + order, "L" + std::to_string(order), order, 1.0, 1.0, 1.0, BlendMode::NORMAL,
                                       nullptr);
      actorLayers[order] = l;
      eng.layers[l->ID] = l.get();
      master->addChild(l);
    }
    master->addChild(std::make_shared<RegularLayer>(99, "plain", 1, 1.0, 1.0, 1.0, BlendMode::NORMAL));
  }
  void TearDown() override {
    eng.cleanup();
    master->removeChildren();
    Scene::TearDown();
  }
  Actor* on(std::int32_t order, std::int32_t id) {
    Actor* a = box(id, 3, 0, 0, 8, 8);
    eng.moveActorToLayer(*a, actorLayers[order].get());
    return a;
  }
};

TEST_F(Layers, ForwardAndBackwardPassOverPlainLayersAndStopAtGaps) {
  Actor* a = on(0, 1);
  struct Step {
    void (Actor::*call)();
    std::int32_t order;
  };
  // 0 -> 2 over the plain layer at 1; 3 is the last before the gap at 4.
  for (Step s : {Step{&Actor::bringForward, 2}, Step{&Actor::bringForward, 3}, Step{&Actor::bringForward, 3},
                 Step{&Actor::sendBackward, 2}, Step{&Actor::sendBackward, 0}, Step{&Actor::sendBackward, 0}}) {
    (a->*s.call)();
    EXPECT_EQ(a->getLayerOrder(), s.order);
    EXPECT_EQ(a->parent(), a->layer->actorContainer.get());
  }
}

TEST_F(Layers, FrontAndBackTakeTheOuterLayersAndTheEndIndices) {
  Actor* a = on(2, 1);
  on(6, 2);
  on(6, 3);
  on(0, 4);
  on(0, 5);
  a->bringToFront();
  EXPECT_EQ(a->getLayerOrder(), 6);
  EXPECT_EQ(a->getZIndex(), 2);
  a->moveToBottom();
  a->bringToFront();  // already there: only the index changes
  EXPECT_EQ(a->getZIndex(), 2);
  a->sendToBack();
  EXPECT_EQ(a->getLayerOrder(), 0);
  EXPECT_EQ(a->getZIndex(), 0);
}

TEST_F(Layers, HudActorsAndActorsWithoutALayerStay) {
  Actor* a = on(2, 1);
  a->isHUD = true;
  for (auto call : {&Actor::bringForward, &Actor::sendBackward, &Actor::bringToFront, &Actor::sendToBack}) {
    (a->*call)();
    EXPECT_EQ(a->getLayerOrder(), 2);
  }
  a->moveToLayer(actorLayers[0].get());
  EXPECT_EQ(a->getLayerOrder(), 2);
  Actor* loose = box(2, 3, 0, 0, 8, 8);
  loose->bringForward();
  loose->sendBackward();
  EXPECT_EQ(loose->layer, nullptr);
}

// ---- drawing the frame

struct Drawing : Scene {
  platform::display::Graphics gr;
  std::unique_ptr<zorbyne::graphics::G> g;
  void SetUp() override {
    Scene::SetUp();
    g = std::make_unique<zorbyne::graphics::G>(std::make_shared<Font>(1, -1, "test", false));
    g->graphics = &gr;
    g->scaleX = g->scaleY = 1;
  }
  // Where the drawn picture's own top-left corner lands.
  platform::geom::Point corner() {
    const auto& p = gr.paths().back();
    // A turned picture is drawn from a copy with a one-pixel border.
    return p.fill.matrix.transformPoint(p.fill.bitmap->width() == 20 ? platform::geom::Point{0, 0}
                                                                     : platform::geom::Point{1, 1});
  }
};

TEST_F(Drawing, OnlyPositiveAnglesMoveThePictureToTurnAboutTheOrigin) {
  // 20 x 10 frame, origin at its centre, centre at (100, 50): box corner (90, 45).
  Actor* a = box(1, 3, 100, 50, 20, 10);
  ASSERT_TRUE(a->currAnimation);
  a->currAnimation->bitmapData = std::make_shared<platform::bitmap::BitmapData>(20, 10, true, 0xFF102030);
  struct Case {
    double angle, x, y;
  } cases[] = {
      // Turned by 30 degrees about (100, 50), the corner (-10, -5) from the centre
      // goes to (-10 cos 30 + 5 sin 30, -10 sin 30 - 5 cos 30) = (-6.160254, -9.330127),
      // which is (3.839746, -4.330127) from the unturned corner (90, 45).
      {30, 3.8397459621556, -4.3301270189222},
      {-30, 0, 0},
      {0, 0, 0},
  };
  for (const Case& c : cases) {
    a->realAngle = c.angle;
    a->updateDrawingMatrix(true);
    a->drawImage(*g);
    auto p = corner();
    EXPECT_NEAR(p.x, c.x, 1e-6) << c.angle;
    EXPECT_NEAR(p.y, c.y, 1e-6) << c.angle;
  }
  // At scale 3 the display moves three times as far, and so does the picture: the
  // drawing object's own scale is not applied to the correction a second time.
  zorbyne::EngineStatics::SCALE = 3;
  g->scaleX = g->scaleY = 3;
  a->realAngle = 30;
  a->updateDrawingMatrix(true);
  a->drawImage(*g);
  auto p = corner();
  EXPECT_NEAR(p.x, 3 * 3.8397459621556, 1e-6);
  EXPECT_NEAR(p.y, 3 * -4.3301270189222, 1e-6);
}

TEST_F(Drawing, HiddenFramesAreDrawnAndStayHidden) {
  Actor* a = box(1, 3, 100, 50, 20, 10);
  a->currAnimation->bitmapData = std::make_shared<platform::bitmap::BitmapData>(20, 10, true, 0xFF102030);
  a->disableActorDrawing();
  a->drawImage(*g);
  EXPECT_EQ(gr.paths().size(), 1u);
  EXPECT_FALSE(a->currAnimation->visible);
  Actor* none = box(2, 3, 0, 0, 8, 8);
  none->currAnimation = nullptr;
  none->drawImage(*g);  // nothing to draw
  EXPECT_EQ(gr.paths().size(), 1u);
}

// ---- attached images

TEST_F(Scene, AttachedImagesFollowTheAnchorAndAreRemovedTogether) {
  zorbyne::EngineStatics::SCALE = 2;
  Actor* a = box(1, 3, 0, 0, 8, 8);
  auto picture = [] {
    return std::make_shared<zorbyne::graphics::BitmapWrapper>(
        nullptr, std::make_shared<platform::bitmap::BitmapData>(2, 2, true, 0xFFFFFFFF));
  };
  auto img = picture();
  img->set_imgX(3);
  a->attachImage(img);
  ASSERT_EQ(a->attachedImages.size(), 1u);
  EXPECT_EQ(img->parent(), a);
  // An image put on the actor as a plain child is followed as well.
  auto plain = picture();
  a->addChild(plain);
  plain->cacheParentAnchor = std::make_shared<zorbyne::utils::UtilsPoint>();
  plain->set_imgX(1);
  // The frame display moves to (-5, 0): the images keep to the frame, imgX x 2 beyond it.
  a->currAnimation->x = -5;
  a->updateChildrenPositions();
  EXPECT_EQ(a->cacheAnchor.x, 5);
  EXPECT_EQ(img->x, 3 * 2 - 5);
  EXPECT_EQ(plain->x, 1 * 2 - 5);
  EXPECT_EQ(a->attachedImages.size(), 2u);
  EXPECT_EQ(zorbyne::utils::Utils::zero->x, 0);

  auto behind = picture();
  a->attachImage(behind, true);
  EXPECT_EQ(a->getChildIndex(behind.get()), 0);
  // Moving an image to another actor takes it off the first one's list.
  Actor* b = box(2, 3, 0, 0, 8, 8);
  b->attachImage(behind);
  EXPECT_EQ(a->attachedImages.size(), 2u);

  a->removeAttachedImages();
  EXPECT_TRUE(a->attachedImages.empty());
  EXPECT_EQ(img->parent(), nullptr);
  EXPECT_EQ(plain->parent(), nullptr);
  EXPECT_EQ(img->cacheParentAnchor, zorbyne::utils::Utils::zero);
  EXPECT_EQ(behind->parent(), b);
  b->destroy();  // a destroyed actor lets its images go too
  EXPECT_EQ(behind->parent(), nullptr);
  b->attachImage(behind);
  EXPECT_EQ(behind->parent(), nullptr);
}

}  // namespace
}  // namespace actortest
