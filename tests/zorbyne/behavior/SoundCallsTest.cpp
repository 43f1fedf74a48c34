// Sound calls on the engine's 32 channels: the first free channel, the busy log,
// start volumes, master volume, fades, positions and the end-of-sound listeners.
#include "ContentFixture.h"

namespace contenttest {
namespace {

using zorbyne::models::SoundChannel;

// Plays test clips through the script calls and looks at the engine's channel objects to see which
// channel took a sound and with what settings. The sound calls without a channel number search for
// a free channel, and the others address one directly. Time passes only as far as a test moves the
// audio clock with audioAt or updates the tweens itself, so positions, fades and ends of sounds
// come out the same on each run.
class SoundCalls : public ContentTest {
 protected:
  void SetUp() override {
    ContentTest::SetUp();
    start();
    ASSERT_EQ(engine->channels.size(), 32u);
  }
  // A channel counts as busy while it holds a sound, even a paused one. The numbers come out in
  // rising order, so they can be compared as a list.
  std::vector<int> busy() {
    std::vector<int> out;
    for (int i = 0; i < 32; ++i)
      if (channel(i).currentSound) out.push_back(i);
    return out;
  }
};

TEST_F(SoundCalls, PlayTakesTheFirstFreeChannelAndLogsWhenNoneIsFree) {
  auto s = clip(1, 5000);
  for (int i = 0; i < 5; ++i) Script::playSoundOnChannel(s, i);
  // Leftover settings are put on the channel that will be picked next, to show that starting a
  // sound resets volume to 1 and panning to 0.
  channel(5).setVolume(0.3);
  channel(5).setPanning(-1);
  Script::playSound(clip(2, 5000));
  EXPECT_EQ(busy(), (std::vector<int>{0, 1, 2, 3, 4, 5}));
  EXPECT_EQ(channel(5).currentClip->ID, 2);
  EXPECT_EQ(channel(5).volume, 1);  // the sound's own settings are not used
  EXPECT_EQ(channel(5).panning, 0);
  EXPECT_FALSE(channel(5).looping);

  // A paused channel keeps its sound and is not free.
  Script::pauseSoundOnChannel(6);  // nothing plays there: no effect
  // The pause above did not reserve the empty channel, so the loop starts on 6.
  Script::loopSound(s);
  EXPECT_TRUE(channel(6).looping);
  Script::pauseSoundOnChannel(6);
  Script::playSound(s);
  EXPECT_TRUE(channel(7).currentSound);

  // Channels 0 to 7 are taken by now, so these 24 sounds fill the rest exactly and nothing is
  // logged yet.
  for (int i = 8; i < 32; ++i) Script::playSound(s);
  EXPECT_EQ(busy().size(), 32u);
  EXPECT_EQ(loggedCount("No channels available"), 0u);
  auto late = clip(3, 100);
  Script::playSound(late);
  Script::loopSound(late);
  EXPECT_EQ(loggedCount("No channels available to play sound"), 1u);
  EXPECT_EQ(loggedCount("No channels available to loop sound"), 1u);
  // With all channels busy the new sound is dropped; no running sound gives way to it.
  for (int i = 0; i < 32; ++i) EXPECT_NE(channel(i).currentClip, late) << i;

  Script::playSound(nullptr);  // ignored, not logged
  EXPECT_EQ(loggedCount("No channels available"), 2u);
  Script::stopAllSounds();
  EXPECT_TRUE(busy().empty());
}

TEST_F(SoundCalls, ChannelCallsSetVolumesPanningAndFades) {
  channel(15).setVolume(0.3);
  channel(15).setPanning(0.7);
  Script::loopSoundOnChannel(clip(1, 4000), 15);
  EXPECT_TRUE(channel(15).looping);
  EXPECT_EQ(channel(15).volume, 1);
  EXPECT_EQ(channel(15).panning, 0);
  EXPECT_DOUBLE_EQ(channel(15).currentSound->soundTransform().volume, 1);

  // 40 percent over one second.
  Script::fadeSoundOnChannel(15, 1, 40);
  // A hundred updates of 10 ms make up the one second of the fade, which ends at 40 percent, or
  // 0.4.
  for (int i = 0; i < 100; ++i) zorbyne::utils::motion::TweenManager::update(10);
  EXPECT_NEAR(channel(15).volume, 0.4, 1e-9);

  // The master volume applies at once and the channel keeps its own.
  Script::playSoundOnChannel(clip(2, 4000), 3);
  Script::setVolumeForChannel(0.8, 3);
  Script::setVolumeForAllSounds(0.5);
  // What is heard is the product of both volumes, 0.8 times 0.5, while the channel still reports
  // its own 0.8.
  EXPECT_DOUBLE_EQ(channel(3).currentSound->soundTransform().volume, 0.4);
  EXPECT_DOUBLE_EQ(channel(3).volume, 0.8);
  Script::setPanningForChannel(-0.25, 3);
  EXPECT_DOUBLE_EQ(channel(3).currentSound->soundTransform().pan, -0.25);

  // Numbers outside 0..31 touch no channel.
  for (int n : {-1, 32, 1000}) {
    Script::setVolumeForChannel(0.1, n);
    Script::stopSoundOnChannel(n);
    Script::playSoundOnChannel(clip(9, 100), n);
    EXPECT_EQ(Script::getPositionForChannel(n), 0);
    EXPECT_EQ(Script::getSoundLengthForChannel(n), 0);
    Script::setPositionForChannel(n, 10);
  }
  EXPECT_DOUBLE_EQ(channel(3).volume, 0.8);
  EXPECT_TRUE(channel(3).currentSound);
  Script::mute();
  Script::unmute();
  // Unmuting brings back the product of 0.4, not full volume.
  EXPECT_DOUBLE_EQ(channel(3).currentSound->soundTransform().volume, 0.4);
}

TEST_F(SoundCalls, PositionsAndLengthsInMilliseconds) {
  auto s = clip(1, 2500.7);
  // The fraction is cut off, not rounded: 2500.7 gives 2500.
  EXPECT_EQ(Script::getSoundLength(s), 2500);
  EXPECT_EQ(Script::getSoundLength(nullptr), 0);
  EXPECT_EQ(Script::getSoundLengthForChannel(4), 0);
  Script::playSoundOnChannel(s, 4);
  EXPECT_EQ(Script::getSoundLengthForChannel(4), 2500);
  audioAt(300);
  EXPECT_NEAR(Script::getPositionForChannel(4), 300, 1);

  Script::pauseSoundOnChannel(4);
  audioAt(900);
  EXPECT_NEAR(Script::getPositionForChannel(4), 300, 1);  // the remembered place
  Script::setPositionForChannel(4, 1200);
  EXPECT_EQ(Script::getPositionForChannel(4), 1200);
  Script::resumeSoundOnChannel(4);
  audioAt(1000);
  // The clock went from 900 to 1000 after the sound resumed at 1200, so it has played 100 ms more.
  EXPECT_NEAR(Script::getPositionForChannel(4), 1300, 1);

  Script::setPositionForChannel(4, 200);  // playing: restarts there
  EXPECT_NEAR(Script::getPositionForChannel(4), 200, 1);
  EXPECT_FALSE(channel(4).looping);
  EXPECT_EQ(Script::getPositionForChannel(5), 0);  // nothing plays
}

TEST_F(SoundCalls, AnEndedSoundFreesItsChannelAndFiresItsListeners) {
  auto s = clip(1, 200);
  std::vector<std::string> heard;
  auto note = [&heard](std::string what) {
    return runtime::Dynamic(runtime::makeFunction([&heard, what](const runtime::Args&) {
      heard.push_back(what);
      return runtime::Dynamic();
    }));
  };
  engine->whenSoundEndedEvents->getOrCreate(runtime::Dynamic(s))->add(note("sound"));
  engine->whenChannelEndedEvents->getOrCreate(runtime::Dynamic(0))->add(note("channel 0"));
  engine->whenChannelEndedEvents->getOrCreate(runtime::Dynamic(1))->add(note("channel 1"));
  Script::playSound(s);
  // This takes channel 1. The clock passes the end of its 100 ms clip several times, yet the
  // channel 1 listener must stay silent.
  Script::loopSound(clip(2, 100));  // loops keep their channel
  ASSERT_TRUE(channel(0).currentSound);
  audioAt(150);
  EXPECT_TRUE(heard.empty());
  audioAt(400);
  // The order is part of the check: the listener for the sound runs before the one for its
  // channel.
  EXPECT_EQ(heard, (std::vector<std::string>{"sound", "channel 0"}));
  EXPECT_FALSE(channel(0).currentSound);
  EXPECT_TRUE(channel(1).currentSound);
  // The freed channel is the first free one again.
  Script::playSound(clip(3, 1000));
  EXPECT_EQ(channel(0).currentClip->ID, 3);
}

}  // namespace
}  // namespace contenttest
