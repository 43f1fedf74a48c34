// The preloader's states: loading, advertisement, waiting and unloaded.
#include <gtest/gtest.h>

#include "platform/display/Sprite.h"
#include "zorbyne/loader/ZorbynePreloader.h"

namespace {

using zorbyne::loader::LoaderInfo;
using zorbyne::loader::ZorbynePreloader;

// The order of the members matters: the preloader is built from the sprite and the address of
// info, so both must be declared before it, and it is destroyed before they are.
class Preloader : public ::testing::Test {
 protected:
  std::shared_ptr<platform::display::Sprite> current = std::make_shared<platform::display::Sprite>();
  LoaderInfo info;
  std::shared_ptr<ZorbynePreloader> p = ZorbynePreloader::make(current, &info);
  int completions = 0;
  // Counts the calls instead of setting a flag, so a completion sent twice would show up as 2.
  void SetUp() override {
    p->onComplete.add([this] { ++completions; });
  }
  bool attached() const { return p->parent() == current.get(); }
};

TEST_F(Preloader, LoadedWithoutAdvertisementUnloadsOnce) {
  EXPECT_TRUE(attached());
  p->onUpdate(5, 10);
  EXPECT_EQ(info.bytesLoaded, 5);
  EXPECT_EQ(info.bytesTotal, 10);
  p->onLoaded();
  EXPECT_TRUE(info.complete);
  EXPECT_FALSE(attached());
  EXPECT_EQ(completions, 1);
  EXPECT_TRUE(p->ready);
}

// Loading ends while the advertisement is still playing, so the preloader stays attached, and
// adFinished does the unloading that onLoaded would otherwise have done.
TEST_F(Preloader, AdvertisementHoldsTheCompletion) {
  p->adStarted();
  p->onLoaded();
  EXPECT_EQ(completions, 0);
  EXPECT_TRUE(attached());
  p->adFinished();
  EXPECT_EQ(completions, 1);
  EXPECT_FALSE(p->adPlaying);
  EXPECT_FALSE(attached());
}

TEST_F(Preloader, AdvertisementOverBeforeLoadingEnds) {
  p->adStarted();
  p->adFinished();  // not ready yet: nothing
  EXPECT_EQ(completions, 0);
  p->onLoaded();
  EXPECT_EQ(completions, 1);
}

TEST_F(Preloader, UnloadWhenAlreadyDetachedStillCompletes) {
  current->removeChild(p);
  p->unload();
  EXPECT_EQ(completions, 1);
}

TEST_F(Preloader, ReachableByName) {
  p->callMethod("adStarted");
  EXPECT_TRUE(runtime::toBool(p->getFieldByName("adPlaying")));
  // Values passed by name are converted, so the text "7" arrives as the number 7.
  p->callMethod("onUpdate", {"7", 9});
  EXPECT_EQ(info.bytesLoaded, 7);
}

}  // namespace
