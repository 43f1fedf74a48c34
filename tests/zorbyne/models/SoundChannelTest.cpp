// Sounds and the sound channels on the null audio device with a hand-moved clock:
// volumes, fades, end events, loops, pause and resume.
#include "ModelTestSupport.h"
#include "platform/audio/Audio.h"
#include "platform/audio/AudioBuffer.h"
#include "platform/audio/Sound.h"
#include "zorbyne/models/Sound.h"
#include "zorbyne/models/SoundChannel.h"
#include "zorbyne/utils/motion/TweenManager.h"

using namespace modeltest;
using zorbyne::models::Sound;
using zorbyne::models::SoundChannel;

namespace {

// The device reads the fixture's clock, so time passes only when a test calls at(). The fixture
// owns the channels and lends raw pointers to the engine's static list; ends come back through
// soundFinished into `finished`.
class SoundChannelTest : public ModelTest {
 protected:
  void SetUp() override {
    ModelTest::SetUp();
    platform::Audio::openNull([this] { return now; });
    for (int i = 0; i < SoundChannel::COUNT; ++i) {
      channels.push_back(std::make_unique<SoundChannel>(nullptr, i));
      ActorEngine::channels.push_back(channels.back().get());
    }
    // The engine's end-of-sound: clears the playback and counts the report.
    ActorEngine::soundFinished = [this](std::int32_t n) {
      // Channels were pushed in the order of their numbers, so the reported number is also the
      // index.
      channels[static_cast<std::size_t>(n)]->currentSound = nullptr;
      finished.push_back(n);
    };
    SoundChannel::resetStatics();
  }
  void TearDown() override {
    channels.clear();
    platform::Audio::close();
    ModelTest::TearDown();
  }
  // A loaded sound of `ms` milliseconds.
  std::shared_ptr<Sound> clip(int id, double ms) {
    auto s = std::make_shared<Sound>(id, "s" + std::to_string(id), false, false, 0, 1, "mp3", -1);
    // 44.1 mono samples make a millisecond at 44100 Hz: 100 ms gives 4410 samples. A fraction is
    // cut off.
    std::vector<float> samples(static_cast<std::size_t>(ms * 44.1), 0.1f);
    s->src = platform::Sound::fromAudioBuffer(platform::AudioBuffer::fromSamples(std::move(samples), 1, 44100));
    return s;
  }
  // The clock moves first, then the pump sees what has ended by that time. An end between two
  // calls is therefore noticed late: a loop over at 50 restarts only at the at(60) call.
  void at(double ms) {
    now = ms;
    platform::Audio::pump();
  }
  double now = 0;
  std::vector<std::unique_ptr<SoundChannel>> channels;
  std::vector<int> finished;
};

TEST_F(SoundChannelTest, VolumeSentIsTheChannelsTimesTheMaster) {
  auto& ch = *channels[3];
  auto s = clip(1, 1000);
  SoundChannel::masterVolume = 0.8;
  ch.setVolume(0.5);  // stored only: nothing plays
  ASSERT_NE(ch.playSound(s), nullptr);
  // 0.5, stored before the play, times the master 0.8 gives 0.4.
  EXPECT_DOUBLE_EQ(ch.currentSound->soundTransform().volume, 0.4);
  ch.setPanning(-0.5);
  EXPECT_DOUBLE_EQ(ch.currentSound->soundTransform().pan, -0.5);
  SoundChannel::masterVolume = 1;  // changes nothing until sent again
  EXPECT_DOUBLE_EQ(ch.currentSound->soundTransform().volume, 0.4);
  ch.setVolume(0.5);
  EXPECT_DOUBLE_EQ(ch.currentSound->soundTransform().volume, 0.5);
  SoundChannel::resetStatics();
  EXPECT_DOUBLE_EQ(ch.volume, 0.5);
}

TEST_F(SoundChannelTest, FadesRunOnTheChannelVolumeAndKeepTheSoundPlaying) {
  auto& ch = *channels[0];
  ch.fadeOutSound(1.0);  // nothing plays: no fade
  EXPECT_FALSE(ch.tweenVolume->active);
  ch.setVolume(0.6);
  ch.playSound(clip(1, 5000));
  ch.fadeOutSound(1.5);
  EXPECT_EQ(ch.tweenVolume->duration, 1500);
  // 75 steps of 10 ms are 750 of the 1500 ms, so the volume is halfway from 0.6 to 0. The tweens
  // get their time here; the audio clock stays at 0, so the 5000 ms clip cannot end meanwhile.
  for (int i = 0; i < 75; ++i) zorbyne::utils::motion::TweenManager::update(10);
  EXPECT_NEAR(ch.volume, 0.3, 1e-9);
  EXPECT_NEAR(ch.currentSound->soundTransform().volume, 0.3, 1e-9);
  for (int i = 0; i < 80; ++i) zorbyne::utils::motion::TweenManager::update(10);
  EXPECT_DOUBLE_EQ(ch.volume, 0);
  ASSERT_NE(ch.currentSound, nullptr);
  EXPECT_TRUE(ch.currentSound->playing());
  ch.fadeInSound(0.0005);  // 0 ms: done at the next advance
  zorbyne::utils::motion::TweenManager::update(10);
  EXPECT_DOUBLE_EQ(ch.volume, 1);
  // Seconds come first, then the target volume; ten steps of 10 ms reach the end exactly.
  ch.fadeSound(0.1, 0.25);
  for (int i = 0; i < 10; ++i) zorbyne::utils::motion::TweenManager::update(10);
  EXPECT_DOUBLE_EQ(ch.volume, 0.25);
}

TEST_F(SoundChannelTest, EndOfASingleSoundIsReportedOnceLoopsRestart) {
  auto& once = *channels[1];
  auto& loop = *channels[2];
  auto a = clip(1, 100), b = clip(2, 100);
  once.playSound(a);
  loop.loopSound(b, 50);
  // Kept to tell a restart, which makes a new playback, from the same one running on.
  auto firstLoop = loop.currentSound;
  at(40);
  EXPECT_TRUE(finished.empty());
  EXPECT_EQ(loop.currentSound, firstLoop);
  // The loop started at 50 ms into its clip and ended at 50; it restarts at 0 ms,
  // unreported.
  at(60);
  EXPECT_TRUE(finished.empty());
  ASSERT_NE(loop.currentSound, nullptr);
  EXPECT_NE(loop.currentSound, firstLoop);
  EXPECT_DOUBLE_EQ(loop.currentSound->position(), 0);  // restarted when the end was seen
  at(100);
  EXPECT_DOUBLE_EQ(loop.currentSound->position(), 40);
  EXPECT_EQ(finished, (std::vector<int>{1}));
  EXPECT_EQ(once.currentSound, nullptr);
  // Restarted at 60, the loop ends at 160 and, started again at 200, at 300. Both ends pass
  // unreported, so the one report stays that of channel 1.
  at(200);
  at(300);
  EXPECT_EQ(finished.size(), 1u);
  EXPECT_TRUE(loop.looping);
}

TEST_F(SoundChannelTest, PauseAndResumeKeepThePosition) {
  auto& ch = *channels[4];
  ch.setPause(false);  // idle: nothing
  ch.stopSound();
  auto s = clip(1, 5000);
  ch.setVolume(0.7);
  ch.setPanning(0.2);
  ch.playSound(s);
  at(2300);
  ch.setPause(true);
  EXPECT_TRUE(ch.paused);
  EXPECT_DOUBLE_EQ(ch.position, 2300);
  // 1700 ms pass during the pause and must not count towards the position.
  at(4000);
  ch.setPause(false);
  EXPECT_FALSE(ch.paused);
  EXPECT_DOUBLE_EQ(ch.currentSound->position(), 2300);
  EXPECT_DOUBLE_EQ(ch.currentSound->soundTransform().volume, 0.7);
  EXPECT_DOUBLE_EQ(ch.currentSound->soundTransform().pan, 0.2);
  // A new sound while paused clears the pause.
  ch.setPause(true);
  ch.playSound(clip(2, 100));
  EXPECT_FALSE(ch.paused);
  ch.stopSound();
  EXPECT_EQ(ch.currentSound, nullptr);
  EXPECT_EQ(ch.currentSource, nullptr);
  EXPECT_TRUE(finished.empty());  // stopping reports nothing
}

TEST_F(SoundChannelTest, APausedLoopReportsItsNextEndOnceAndGoesOn) {
  auto& ch = *channels[5];
  ch.loopSound(clip(1, 100));
  at(40);
  ch.setPause(true);
  ch.setPause(false);
  at(100);  // resumed at 40: ends 60 ms later
  // The report handler nulls currentSound, so the playback found below can only have been set
  // after the report.
  EXPECT_EQ(finished, (std::vector<int>{5}));
  ASSERT_NE(ch.currentSound, nullptr);  // restarted by the loop handler
  // The playback restarted at 100 ends at 200, and this end is no longer reported.
  at(200);
  EXPECT_EQ(finished.size(), 1u);
}

TEST_F(SoundChannelTest, SoundsStopTheirChannelsAndReportUninitialisedPlays) {
  auto s = clip(9, 1000);
  EXPECT_EQ(s->ext, "ogg");
  channels[6]->playSound(s);
  channels[7]->playSound(s);
  // Unloading stops both channels that play this sound and drops its source, which is why the play
  // on channel 8 below returns null and logs.
  s->unloadGraphics();
  EXPECT_EQ(channels[6]->currentSound, nullptr);
  EXPECT_EQ(channels[7]->currentSource, nullptr);
  EXPECT_EQ(s->src, nullptr);
  EXPECT_EQ(channels[8]->playSound(s), nullptr);
  EXPECT_TRUE(logged("Trying to play uninitialized sound: s9 - 9"));
  EXPECT_EQ(channels[8]->currentClip, nullptr);
  // A null clip only stops what played.
  auto playing = channels[8]->playSound(clip(3, 1000));
  channels[8]->playSound(nullptr);
  // `playing` holds on to the playback so that it can still be asked after the channel was told to
  // stop it.
  EXPECT_FALSE(playing->playing());
  EXPECT_FALSE(channels[8]->looping);
}

}  // namespace
