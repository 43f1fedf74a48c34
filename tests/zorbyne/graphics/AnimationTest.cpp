/*
 * Tests how a BitmapAnimation steps through the frames of an AnimationModel. Small models built in
 * memory are advanced with update() or moved with setFrame(), and the tests then read the frame
 * index, timer, finished flag and shown bitmap. Bitmaps are compared by pointer with the model's
 * frames, which tells a frame of the model from a filtered copy. Some tests share one model
 * between two animations or change static settings, so the fixture resets the engine statics
 * before and after each test.
 */
#include <gtest/gtest.h>

#include "platform/display/Filters.h"
#include "support/state/EngineStatics.h"
#include "zorbyne/config/Config.h"
#include "zorbyne/engine/Engine.h"
#include "zorbyne/graphics/BitmapAnimation.h"
#include "zorbyne/graphics/BitmapWrapper.h"
#include "zorbyne/graphics/G.h"

using platform::bitmap::BitmapData;
using zorbyne::graphics::AnimationModel;
using zorbyne::graphics::BitmapAnimation;

namespace {

// Builds one solid 4 x 4 frame per duration, so both lists have the same length and an empty list
// gives a model without frames. Frames differ in the blue byte: 0x40, 0x80 and 0xC0 for three of
// them.
std::shared_ptr<AnimationModel> model(std::vector<std::int32_t> durations, bool looping, bool sync = false) {
  auto m = std::make_shared<AnimationModel>();
  for (size_t i = 0; i < durations.size(); ++i)
    m->frames.push_back(
        std::make_shared<BitmapData>(4, 4, true, 0xFF000000u | static_cast<std::uint32_t>(i + 1) * 0x40));
  *m->durations = durations;
  m->frameWidth = 4;
  m->frameHeight = 4;
  m->looping = looping;
  m->sync = sync;
  return m;
}

// Counts the frames it filters.
class CountingFilter : public platform::display::BitmapFilter {
 public:
  explicit CountingFilter(int* n) : n_(n) {}
  // The clone gets the same counter pointer, so its passes are counted too; the counter must
  // outlive every copy.
  std::shared_ptr<BitmapFilter> clone() const override { return std::make_shared<CountingFilter>(n_); }
  uint32_t applyToPixel(uint32_t argb) const override {
    if (argb == 0xFFFF00FFu) ++*n_;  // the corner pixel marks one pass
    return argb ^ 0x00FFFFFFu;
  }
  int* n_;
};

class Animation : public ::testing::Test {
 protected:
  void SetUp() override { testsupport::resetEngineStatics(); }
  void TearDown() override { testsupport::resetEngineStatics(); }
};

}  // namespace

// Each row: the elapsed time of one update and the frame, timer and finished
// flag after it.
TEST_F(Animation, OwnTimingTable) {
  struct Step {
    double elapsed;
    int frame;
    double timer;
    bool finished;
  };
  // A frame ends only when the timer exceeds its duration, and one call moves at most one frame:
  // 350 leaves 250 on frame 1, then calls with 0 elapsed work it down to 150 and 50. After the end
  // the timer still wraps: 1.5 + 100 - 100 = 1.5.
  struct Case {
    const char* name;
    bool looping;
    std::vector<Step> steps;
  } cases[] = {
      {"catches up one frame per call",
       true,
       {{350, 1, 250, false}, {0, 2, 150, false}, {0, 0, 50, false}, {0, 0, 50, false}}},
      {"exactly the duration does not advance", true, {{100, 0, 100, false}, {0.5, 1, 0.5, false}}},
      {"not looping stops on the last frame",
       false,
       {{101, 1, 1, false},
        {100, 2, 1, false},
        {99, 2, 100, false},
        {1, 2, 1, true},
        {0.5, 2, 1.5, true},
        {100, 2, 1.5, true}}},
  };
  for (const Case& c : cases) {
    BitmapAnimation a(model({100, 100, 100}, c.looping));
    int i = 0;
    for (const Step& s : c.steps) {
      a.update(s.elapsed);
      EXPECT_EQ(a.getCurrentFrame(), s.frame) << c.name << " step " << i;
      EXPECT_DOUBLE_EQ(a.timer, s.timer) << c.name << " step " << i;
      EXPECT_EQ(a.isFinished(), s.finished) << c.name << " step " << i;
      ++i;
    }
  }
}

TEST_F(Animation, TenMillisecondStepsAtHundredMillisecondFrames) {
  auto m = model({100, 100, 100}, true);
  BitmapAnimation a(m);
  for (int call = 1; call <= 10; ++call) a.update(10);
  EXPECT_EQ(a.getCurrentFrame(), 0);
  a.update(10);  // the 11th call: 110 > 100
  EXPECT_EQ(a.getCurrentFrame(), 1);
  EXPECT_DOUBLE_EQ(a.timer, 10);
  EXPECT_EQ(a.bitmapData, m->frames[1]);
  // Starting at 10, the timer reaches 110 on the tenth call and falls back to 10 on frame 2; ten
  // more calls do the same and wrap to frame 0.
  for (int call = 0; call < 20; ++call) a.update(10);
  EXPECT_EQ(a.getCurrentFrame(), 0);  // back to the start after frame 2
  EXPECT_FALSE(a.isFinished());
}

TEST_F(Animation, ConstructionAndFrameJumps) {
  zorbyne::EngineStatics::SCALE = 2;
  auto m = model({100, 100, 100}, false);
  m->frameWidth = 32;
  m->frameHeight = 48;
  BitmapAnimation a(m);
  // The offset is minus half the scaled frame size: -(32 * 2) / 2 = -32.
  EXPECT_EQ(a.x, -32);
  EXPECT_EQ(a.y, -48);
  EXPECT_FALSE(a.isFinished());
  EXPECT_EQ(a.getNumFrames(), 3);
  m->frameWidth = 15;
  a.framesUpdated();
  EXPECT_EQ(a.x, -15);

  a.update(150);
  for (int bad : {-1, 3}) {
    a.setFrame(2);
    // 150 exceeds the last frame's 100, so the animation is finished here and the bad index has a
    // set flag and a running timer to clear.
    a.update(150);
    a.setFrame(bad);
    EXPECT_EQ(a.getCurrentFrame(), 0) << bad;
    EXPECT_EQ(a.timer, 0) << bad;
    EXPECT_FALSE(a.isFinished()) << bad;
    EXPECT_EQ(a.bitmapData, m->frames[0]);
  }

  BitmapAnimation one(model({100}, false));
  // A single frame that does not loop starts out finished; setFrame() and reset() clear the flag
  // until its duration has passed once.
  EXPECT_TRUE(one.isFinished());
  one.setFrame(0);
  EXPECT_FALSE(one.isFinished());
  one.update(101);
  EXPECT_TRUE(one.isFinished());
  one.reset();
  EXPECT_FALSE(one.isFinished());

  BitmapAnimation loopOne(model({0}, true));
  loopOne.update(1);
  EXPECT_EQ(loopOne.getCurrentFrame(), 0);
  EXPECT_DOUBLE_EQ(loopOne.timer, 1);  // a zero-length frame lasts one call

  BitmapAnimation empty(model({}, true));
  empty.update(5);
  EXPECT_DOUBLE_EQ(empty.timer, 5);
  EXPECT_EQ(empty.bitmapData, nullptr);
}

TEST_F(Animation, PrivateDurations) {
  auto m = model({100, 100, 100}, true);
  BitmapAnimation a(m), b(m);
  // Until a duration is set, the animation hands out the model's own list; the first change gives
  // it a private copy, so neither the model nor b sees the 500.
  EXPECT_EQ(a.getFrameDurations(), m->durations);
  a.setFrameDuration(1, 500);
  a.setFrameDuration(7, 1);
  EXPECT_EQ((*a.getFrameDurations())[1], 500);
  EXPECT_EQ((*m->durations)[1], 100);
  EXPECT_EQ((*b.getFrameDurations())[1], 100);
  b.setFrameDurations(20);
  EXPECT_EQ(*b.getFrameDurations(), (std::vector<std::int32_t>{20, 20, 20}));
  EXPECT_EQ(*m->durations, (std::vector<std::int32_t>{100, 100, 100}));
  b.update(21);
  EXPECT_EQ(b.getCurrentFrame(), 1);
}

TEST_F(Animation, SyncedModelsShareThePosition) {
  auto m = model({100, 100, 100}, true, true);
  BitmapAnimation a(m), b(m);
  m->sharedTimer = 30;
  m->sharedFrameIndex = 2;
  // A synced animation ignores its own elapsed time and takes timer and frame from the model: a
  // shows 30, not 40, and the 999 given to b moves nothing.
  a.update(10);
  b.update(999);
  EXPECT_EQ(a.getCurrentFrame(), 2);
  EXPECT_EQ(b.getCurrentFrame(), 2);
  EXPECT_EQ(a.timer, 30);
  EXPECT_EQ(a.bitmapData, m->frames[2]);
  EXPECT_TRUE(!a.isFinished() && !b.isFinished());
}

TEST_F(Animation, FiltersAreMadeOncePerFrame) {
  auto m = model({100, 100, 100}, true);
  for (auto& f : m->frames) f->setPixel32(0, 0, 0xFFFF00FF);
  BitmapAnimation a(m);
  int passes = 0;
  platform::display::FilterList list{std::make_shared<CountingFilter>(&passes)};
  a.set_filter(list);
  EXPECT_EQ(passes, 1);  // the current frame at once
  EXPECT_NE(a.bitmapData, m->frames[0]);
  EXPECT_EQ(a.bitmapData->getPixel32(0, 0), 0xFF00FF00u);
  // Frame 2 is filtered on its first visit; going back to 0 and then 2 reuses the stored results,
  // so the count stops at 2.
  a.setFrame(2);
  a.setFrame(0);
  a.setFrame(2);
  EXPECT_EQ(passes, 2);
  a.set_filter(list);  // the same list again starts afresh
  EXPECT_EQ(passes, 3);
  EXPECT_EQ(m->frames[2]->getPixel32(0, 0), 0xFFFF00FFu);
  a.set_filter(std::nullopt);
  EXPECT_EQ(a.bitmapData, m->frames[2]);
}

TEST_F(Animation, DisposedImagesGiveThePlaceholder) {
  auto m = model({100, 100}, true);
  BitmapAnimation a(m);
  platform::display::Graphics gr;
  zorbyne::graphics::G g(std::make_shared<zorbyne::models::Font>(1, 0, "", false));
  g.graphics = &gr;
  a.draw(g, 1, 2, 0, 0.5);
  ASSERT_EQ(gr.paths().size(), 1u);
  EXPECT_EQ(gr.paths()[0].fill.bitmap, m->frames[0]);

  zorbyne::Config::disposeImages = true;
  EXPECT_EQ(a.getCurrentImage(), m->frames[0]);
  // With disposeImages set, a frame is replaced by the placeholder only once its buffer is gone,
  // and drawing then adds no path.
  m->frames[0]->disposeSoftwareBuffer();
  auto img = a.getCurrentImage();
  EXPECT_EQ(img, AnimationModel::UNLOADED());
  EXPECT_EQ(img->width(), 1);
  a.draw(g, 1, 2, 0, 1);
  EXPECT_EQ(gr.paths().size(), 1u);
  zorbyne::Config::disposeImages = false;
  EXPECT_EQ(a.getCurrentImage(), m->frames[0]);
  auto inst = a.getCurrentImageInstance();
  EXPECT_EQ(inst->img->bitmapData, m->frames[0]);
}
