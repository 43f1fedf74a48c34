#include <SDL.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <thread>

#include "platform/audio/Audio.h"
#include "platform/audio/AudioBuffer.h"
#include "platform/audio/Sound.h"
#include "support/media/TestMedia.h"
#include "support/wait/Patience.h"

using namespace platform;

namespace {

// Null device on a clock the test moves by hand.
class SoundTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Audio::openNull([this] { return now; });
  }
  void TearDown() override { Audio::close(); }

  // `frames` frames of a constant value at 44.1 kHz.
  static std::shared_ptr<Sound> constant(int frames, float value, int channels = 1, int rate = 44100) {
    std::vector<float> s(static_cast<size_t>(frames * channels), value);
    return Sound::fromAudioBuffer(AudioBuffer::fromSamples(std::move(s), channels, rate));
  }
  // Counts "soundComplete" events of a channel.
  static void count(const std::shared_ptr<SoundChannel>& c, int& n) {
    c->addEventListener(SoundChannel::SOUND_COMPLETE, [&n](display::Event&) { ++n; });
  }
  void at(double ms) {
    now = ms;
    Audio::pump();
  }

  double now = 0;
};

TEST_F(SoundTest, PositionFollowsTheClockAndCompletesOnceAtTheEnd) {
  auto sound = constant(4410, 0.1f);  // 100 ms
  EXPECT_DOUBLE_EQ(sound->length(), 100.0);
  auto ch = sound->play();
  ASSERT_NE(ch, nullptr);
  int done = 0;
  count(ch, done);
  display::EventDispatcher* target = nullptr;
  ch->addEventListener(SoundChannel::SOUND_COMPLETE, [&](display::Event& e) { target = e.target; });
  EXPECT_DOUBLE_EQ(ch->position(), 0.0);
  at(40);
  EXPECT_NEAR(ch->position(), 40.0, 1e-9);
  at(99);
  EXPECT_EQ(done, 0);
  EXPECT_TRUE(ch->playing());
  at(100);
  EXPECT_EQ(done, 1);
  EXPECT_EQ(target, ch.get());
  EXPECT_FALSE(ch->playing());
  EXPECT_DOUBLE_EQ(ch->position(), 100.0);
  at(500);
  EXPECT_EQ(done, 1);
  EXPECT_EQ(Audio::activeVoices(), 0);
}

TEST_F(SoundTest, StartPositionAndLoopsRepeatTheAskedNumberOfTimes) {
  struct Case {
    double start;
    int loops;
    double endsAt;      // clock ms of the single completion
    double probe;       // clock ms to read the position at
    double positionAt;  // expected position then
  };
  const Case cases[] = {
      {0, 0, 100, 30, 30},    // once
      {0, 2, 300, 250, 50},   // three times
      {30, 1, 140, 100, 60},  // 70 ms, then again from 30 ms
      {1500, 0, 0, 0, 100},   // starts past the end: ends at once
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "start " << c.start << " loops " << c.loops);
    now = 0;
    Audio::openNull([this] { return now; });
    auto ch = constant(4410, 0.1f)->play(c.start, c.loops);
    ASSERT_NE(ch, nullptr);
    int done = 0;
    count(ch, done);
    if (c.probe > 0) {
      at(c.probe);
      EXPECT_NEAR(ch->position(), c.positionAt, 1e-9);
    }
    if (c.endsAt > 0) {
      at(c.endsAt - 1);
      EXPECT_EQ(done, 0);
    }
    at(c.endsAt);
    EXPECT_EQ(done, 1);
    at(c.endsAt + 1000);
    EXPECT_EQ(done, 1);
  }
}

TEST_F(SoundTest, AClockThatJumpsFarAheadKeepsPositionsExact) {
  auto sound = constant(4410, 0.1f);  // 100 ms
  auto endless = sound->play(0, 100000000);
  auto ten = sound->play(0, 9);  // ten times: ends at 1000 ms
  int doneEndless = 0, doneTen = 0;
  count(endless, doneEndless);
  count(ten, doneTen);
  at(3600000 + 30);  // an hour later, without mixing all of it
  EXPECT_NEAR(endless->position(), 30.0, 1e-6);
  EXPECT_TRUE(endless->playing());
  EXPECT_EQ(doneEndless, 0);
  EXPECT_EQ(doneTen, 1);
  EXPECT_DOUBLE_EQ(ten->position(), 100.0);
}

// Unmixed, playbacks keep their places and end where mixed ones do: once, looped,
// and at another rate than the output's.
TEST_F(SoundTest, UnmixedPlaybacksEndWhereMixedOnesDo) {
  Audio::setMixing(false);
  auto once = constant(4410, 0.1f)->play();
  auto looped = constant(4410, 0.1f)->play(30, 1);     // 70 ms, then again from 30 ms
  auto slow = constant(2205, 0.1f, 1, 22050)->play();  // 100 ms at half the rate
  int doneOnce = 0, doneLooped = 0, doneSlow = 0;
  count(once, doneOnce);
  count(looped, doneLooped);
  count(slow, doneSlow);
  at(90);
  EXPECT_NEAR(once->position(), 90.0, 1e-9);
  EXPECT_NEAR(looped->position(), 50.0, 1e-9);  // 70 ms to the end, 20 ms again
  EXPECT_NEAR(slow->position(), 90.0, 1e-9);
  at(99);
  EXPECT_EQ(doneOnce + doneSlow, 0);
  at(100);
  EXPECT_EQ(doneOnce, 1);
  EXPECT_EQ(doneSlow, 1);
  at(139);
  EXPECT_EQ(doneLooped, 0);
  at(140);
  EXPECT_EQ(doneLooped, 1);
  EXPECT_EQ(Audio::renderedFrames(), 140 * 44100 / 1000);
}

TEST_F(SoundTest, StopSilencesAndNoCompletionFollows) {
  auto sound = constant(4410, 0.1f);
  auto a = sound->play();
  auto b = sound->play();
  int doneA = 0, doneB = 0;
  count(a, doneA);
  count(b, doneB);
  at(50);
  a->stop();
  EXPECT_NEAR(a->position(), 50.0, 1e-9);
  // b reaches its end, but is stopped before the events are pumped.
  now = 150;
  b->stop();
  at(200);
  EXPECT_EQ(doneA, 0);
  EXPECT_EQ(doneB, 0);
  EXPECT_NEAR(a->position(), 50.0, 1e-9);
  a->stop();  // twice is harmless
  EXPECT_EQ(Audio::activeVoices(), 0);
}

TEST_F(SoundTest, ListenersMayStartAndStopPlaybacks) {
  auto sound = constant(4410, 0.1f);
  auto a = sound->play();
  auto b = sound->play();
  std::shared_ptr<SoundChannel> again;
  int doneB = 0;
  a->addEventListener(SoundChannel::SOUND_COMPLETE, [&](display::Event&) {
    b->stop();              // ended in the same mix: its event must not come
    again = sound->play();  // restarting from a listener, as a looping channel does
  });
  count(b, doneB);
  at(100);
  EXPECT_EQ(doneB, 0);
  ASSERT_NE(again, nullptr);
  EXPECT_TRUE(again->playing());
  at(150);
  EXPECT_NEAR(again->position(), 50.0, 1e-9);
}

TEST_F(SoundTest, APlaybackNobodyHeldIsReusedAndReportsOnlyItsOwnEnd) {
  auto longer = constant(4410, 0.1f);   // 100 ms
  auto shorter = constant(2205, 0.2f);  // 50 ms
  auto first = longer->play();
  ASSERT_NE(first, nullptr);
  const SoundChannel* firstAt = first.get();
  const uint64_t firstSerial = first->serial();
  first.reset();  // nothing holds or listens to it now
  at(100);

  auto next = shorter->play();
  ASSERT_NE(next, nullptr);
  EXPECT_EQ(next.get(), firstAt);  // reused
  EXPECT_GT(next->serial(), firstSerial);
  EXPECT_EQ(next->sound(), shorter);
  EXPECT_TRUE(next->playing());
  EXPECT_DOUBLE_EQ(next->position(), 0.0);
  EXPECT_DOUBLE_EQ(next->soundTransform().volume, 1.0);
  int done = 0;
  count(next, done);
  at(149);
  EXPECT_EQ(done, 0);
  at(150);
  EXPECT_EQ(done, 1);
  at(400);
  EXPECT_EQ(done, 1);
  EXPECT_NEAR(next->position(), 50.0, 1e-9);

  // Still held by its caller, with no listener: a new playback is another channel,
  // and the old one keeps its sound and its end.
  auto held = shorter->play();
  ASSERT_NE(held, nullptr);
  at(450);
  EXPECT_FALSE(held->playing());
  auto third = longer->play();
  ASSERT_NE(third, nullptr);
  EXPECT_NE(third.get(), held.get());
  EXPECT_NEAR(held->position(), 50.0, 1e-9);
  EXPECT_EQ(held->sound(), shorter);
  EXPECT_EQ(done, 1);
}

TEST_F(SoundTest, VolumeAndPanReachTheMix) {
  std::vector<float> out;
  Audio::setTap([&](const float* s, int frames) { out.assign(s, s + 2 * frames); });
  auto sound = constant(44100, 0.5f);
  struct Case {
    double volume, pan, left, right;
  };
  const Case cases[] = {
      {1, 0, 0.5, 0.5},       {0.5, 0, 0.25, 0.25}, {1, 1, 0, 0.5}, {1, -1, 0.5, 0}, {1, 0.5, 0.25, 0.5},
      {0.8, -0.25, 0.4, 0.3}, {0, 0, 0, 0},         {1, 3, 0, 0.5},  // out of range pan is taken as full right
      {-1, 0, 0, 0},                                                 // negative, infinite and NaN volumes are silent
      {INFINITY, 0, 0, 0},    {NAN, NAN, 0, 0},     {2, 0, 1, 1},  // louder than full is allowed; the limiter holds the
                                                                   // peak
  };
  double t = 0;
  auto ch = sound->play();
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "volume " << c.volume << " pan " << c.pan);
    ch->setSoundTransform(SoundTransform(c.volume, c.pan));
    if (!std::isnan(c.volume)) {
      EXPECT_DOUBLE_EQ(ch->soundTransform().volume, c.volume);
    }
    t += 10;
    at(t);
    ASSERT_FALSE(out.empty());
    EXPECT_NEAR(out[out.size() - 2], c.left, 1e-6);
    EXPECT_NEAR(out[out.size() - 1], c.right, 1e-6);
  }
  // A transform given to play applies from the first frame.
  ch->stop();
  SoundTransform quiet(0.2, 0);
  auto q = sound->play(0, 0, &quiet);
  t += 5;
  at(t);
  EXPECT_NEAR(out[0], 0.1, 1e-6);
}

TEST_F(SoundTest, StereoAndResampledSources) {
  std::vector<float> out;
  Audio::setTap([&](const float* s, int frames) { out.assign(s, s + 2 * frames); });
  // Stereo: left 0.25, right -0.5.
  std::vector<float> st;
  for (int i = 0; i < 4410; ++i) {
    st.push_back(0.25f);
    st.push_back(-0.5f);
  }
  auto stereo = Sound::fromAudioBuffer(AudioBuffer::fromSamples(st, 2, 44100));
  auto ch = stereo->play();
  at(10);
  EXPECT_NEAR(out[0], 0.25, 1e-6);
  EXPECT_NEAR(out[1], -0.5, 1e-6);
  ch->stop();
  // 22.05 kHz: 2205 frames last 100 ms on the 44.1 kHz mix.
  auto half = constant(2205, 0.1f, 1, 22050);
  EXPECT_DOUBLE_EQ(half->length(), 100.0);
  int done = 0;
  auto h = half->play();
  count(h, done);
  at(60);
  EXPECT_NEAR(h->position(), 50.0, 1e-9);
  at(109);
  EXPECT_EQ(done, 0);
  at(110);
  EXPECT_EQ(done, 1);
}

TEST_F(SoundTest, FullMixIsLimitedNotWrapped) {
  std::vector<float> out;
  Audio::setTap([&](const float* s, int frames) { out.insert(out.end(), s, s + 2 * frames); });
  auto loud = constant(44100, 1.0f);
  std::vector<std::shared_ptr<SoundChannel>> chans;
  for (int i = 0; i < 32; ++i) chans.push_back(loud->play());
  at(100);
  ASSERT_FALSE(out.empty());
  for (float s : out) {
    ASSERT_GT(s, 0.0f);  // never wraps to negative
    ASSERT_LE(s, 1.0f);
  }
  for (auto& c : chans) c->stop();
  // One quiet voice after the release comes through at its own level.
  out.clear();
  auto soft = constant(44100, 0.5f)->play();
  at(1100);
  EXPECT_NEAR(out.back(), 0.5, 1e-3);
}

TEST_F(SoundTest, VoicesRunOutAndClosedSoundsDoNotPlay) {
  auto sound = constant(4410, 0.1f);
  std::vector<std::shared_ptr<SoundChannel>> chans;
  for (int i = 0; i < Audio::maxVoices(); ++i) {
    chans.push_back(sound->play());
    ASSERT_NE(chans.back(), nullptr);
  }
  EXPECT_GE(Audio::maxVoices(), 32);
  EXPECT_EQ(sound->play(), nullptr);
  int done = 0;
  count(chans[0], done);
  sound->close();  // stops them all, without events
  EXPECT_EQ(Audio::activeVoices(), 0);
  at(200);
  EXPECT_EQ(done, 0);
  EXPECT_EQ(sound->play(), nullptr);
  EXPECT_DOUBLE_EQ(sound->length(), 0.0);
}

TEST_F(SoundTest, StreamedSoundPlaysWithoutBeingDecodedWhole) {
  const int frames = 44100 * 5;
  auto pcm = testmedia::tone(frames, 1, 44100, 440, 0.5);
  auto ogg = testmedia::encodeOgg(pcm, 1, 44100);
  auto file = VorbisFile::fromBytes(ogg);
  ASSERT_NE(file, nullptr);
  EXPECT_EQ(file->totalFrames(), frames);
  auto streamed = Sound::fromAudioBuffer(AudioBuffer::fromVorbisFile(file));
  auto whole = Sound::fromAudioBuffer(AudioBuffer::fromBytes(ogg));
  ASSERT_TRUE(streamed && whole);
  EXPECT_DOUBLE_EQ(streamed->length(), 5000.0);
  EXPECT_DOUBLE_EQ(whole->length(), 5000.0);

  // The two play the same samples: hard left and hard right of one mix.
  std::vector<float> out;
  Audio::setTap([&](const float* s, int n) { out.insert(out.end(), s, s + 2 * n); });
  SoundTransform left(1, -1), right(1, 1);
  auto s = streamed->play(1000, 0, &left);
  auto w = whole->play(1000, 0, &right);
  int done = 0;
  count(s, done);
  at(300);
  EXPECT_LT(file->framesDecoded(), frames / 10);
  ASSERT_GT(out.size(), 2000u);
  for (size_t i = 0; i < out.size(); i += 2) ASSERT_FLOAT_EQ(out[i], out[i + 1]) << i;
  EXPECT_NEAR(s->position(), 1300.0, 1e-9);
  at(3999);
  EXPECT_EQ(done, 0);
  at(4000);
  EXPECT_EQ(done, 1);
  // A second playback decodes on its own, from its own start.
  auto again = streamed->play(4900);
  at(4050);
  EXPECT_NEAR(again->position(), 4950.0, 1e-9);
  // Started over after the others ended (as a loop does), it plays from the start again.
  at(5000);
  out.clear();
  auto third = streamed->play(0, 0, &left);
  auto wholeAgain = whole->play(0, 0, &right);
  at(5300);
  ASSERT_GT(out.size(), 2000u);
  for (size_t i = 0; i < out.size(); i += 2) ASSERT_FLOAT_EQ(out[i], out[i + 1]) << i;
}

// A decoder handed back to its file, at its end or halfway, reads the same frames
// again from the start as a fresh one, and counts them from naught.
TEST(VorbisStream, AKeptDecoderStartsOverLikeAFreshOne) {
  const int frames = 44100;
  auto ogg = testmedia::encodeOgg(testmedia::tone(frames, 2, 44100, 440, 0.5), 2, 44100);
  auto file = VorbisFile::fromBytes(ogg);
  ASSERT_NE(file, nullptr);
  auto readAll = [](audio::StreamDecoder& d) {
    std::vector<float> all, block(1000 * 2);
    for (int got; (got = d.read(block.data(), 1000)) > 0;)
      all.insert(all.end(), block.begin(), block.begin() + got * 2);
    return all;
  };
  auto fresh = file->openDecoder();
  ASSERT_NE(fresh, nullptr);
  const std::vector<float> first = readAll(*fresh);
  ASSERT_EQ(first.size(), static_cast<size_t>(frames) * 2);

  file->keepDecoder(std::move(fresh));  // at its end
  auto kept = file->openDecoder();
  ASSERT_NE(kept, nullptr);
  EXPECT_EQ(kept->framesDecoded(), 0);
  EXPECT_EQ(readAll(*kept), first);

  std::vector<float> part(500 * 2);
  auto other = file->openDecoder();  // while `kept` is out: a decoder of its own
  ASSERT_EQ(other->read(part.data(), 500), 500);
  file->keepDecoder(std::move(other));  // halfway
  file->keepDecoder(std::move(kept));   // one is kept already: closed
  auto again = file->openDecoder();
  EXPECT_EQ(readAll(*again), first);
  // A decoder of another file is not taken.
  auto stranger = VorbisFile::fromBytes(ogg)->openDecoder();
  ASSERT_EQ(stranger->read(part.data(), 500), 500);
  file->keepDecoder(std::move(stranger));
  EXPECT_EQ(readAll(*file->openDecoder()), first);
}

TEST(WavDecoding, FormatsAndBadData) {
  auto pcm = testmedia::tone(100, 2, 8000, 100, 0.5);
  auto wav = testmedia::encodeWav16(pcm, 2, 8000);
  auto b = AudioBuffer::fromBytes(wav);
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(b->channels(), 2);
  EXPECT_EQ(b->sampleRate(), 8000);
  EXPECT_EQ(b->frames(), 100);
  EXPECT_NEAR(b->samples()[2], pcm[2], 1.0 / 32767);
  // 8-bit unsigned: 0x80 is silence, 0xC0 half up.
  std::vector<uint8_t> w8 = {'R', 'I', 'F', 'F', 38,  0,   0,   0,   'W',  'A',  'V', 'E', 'f',  'm',  't', ' ',
                             16,  0,   0,   0,   1,   0,   1,   0,   0x40, 0x1F, 0,   0,   0x40, 0x1F, 0,   0,
                             1,   0,   8,   0,   'd', 'a', 't', 'a', 2,    0,    0,   0,   0x80, 0xC0};
  auto b8 = AudioBuffer::fromBytes(w8);
  ASSERT_NE(b8, nullptr);
  EXPECT_EQ(b8->frames(), 2);
  EXPECT_FLOAT_EQ(b8->samples()[0], 0.0f);
  EXPECT_FLOAT_EQ(b8->samples()[1], 0.5f);
  // A data chunk that claims more than the file holds keeps what is there.
  auto truncated = w8;
  truncated[40] = 100;
  auto bt = AudioBuffer::fromBytes(truncated);
  ASSERT_NE(bt, nullptr);
  EXPECT_EQ(bt->frames(), 2);
  std::string why;
  EXPECT_EQ(AudioBuffer::fromBytes({'R', 'I', 'F', 'F'}, &why), nullptr);
  EXPECT_EQ(why, "not a WAV file");
  auto badFormat = w8;
  badFormat[20] = 2;  // ADPCM
  EXPECT_EQ(AudioBuffer::fromBytes(badFormat, &why), nullptr);
  EXPECT_EQ(why, "unsupported WAV sample format");
  std::vector<uint8_t> fakeOgg = {'O', 'g', 'g', 'S', 0, 0, 0};
  EXPECT_EQ(AudioBuffer::fromBytes(fakeOgg, &why), nullptr);
  EXPECT_EQ(VorbisFile::fromBytes(fakeOgg), nullptr);
  EXPECT_EQ(VorbisFile::fromFile("/nonexistent/x.ogg"), nullptr);
}

TEST(WavDecoding, EmptyDataInMemoryIsRefused) {
  std::string why;
  EXPECT_EQ(VorbisFile::fromBytes({}), nullptr);
  EXPECT_EQ(AudioBuffer::fromBytes({}, &why), nullptr);
  EXPECT_EQ(why, "neither Ogg Vorbis nor WAV data");
}

TEST(SdlAudioDevice, OpensPlaysAndClosesUnderTheDummyDriver) {
  SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
  std::string why;
  ASSERT_TRUE(Audio::openDevice(&why)) << why;
  EXPECT_TRUE(Audio::usingDevice());
  EXPECT_EQ(Audio::driverName(), "dummy");
  std::vector<float> s(static_cast<size_t>(Audio::sampleRate() / 20), 0.3f);  // 50 ms
  auto sound = Sound::fromAudioBuffer(AudioBuffer::fromSamples(s, 1, Audio::sampleRate()));
  auto ch = sound->play();
  ASSERT_NE(ch, nullptr);
  int done = 0;
  ch->addEventListener(SoundChannel::SOUND_COMPLETE, [&](display::Event&) { ++done; });
  // The device's thread plays in real time; a busy machine may hold it back for seconds.
  auto deadline = std::chrono::steady_clock::now() + testsupport::Patience::anything;
  while (done == 0 && std::chrono::steady_clock::now() < deadline) {
    Audio::pump();
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  EXPECT_EQ(done, 1);
  EXPECT_GT(Audio::renderedFrames(), 0);
  EXPECT_DOUBLE_EQ(ch->position(), 50.0);
  // A long sound stopped while playing reports no end.
  auto longer = Sound::fromAudioBuffer(AudioBuffer::fromSamples(
      std::vector<float>(static_cast<size_t>(Audio::sampleRate()), 0.3f), 1, Audio::sampleRate()));
  auto l = longer->play();
  int lDone = 0;
  l->addEventListener(SoundChannel::SOUND_COMPLETE, [&](display::Event&) { ++lDone; });
  // Stopped once it is under way, however late the device's thread takes it.
  deadline = std::chrono::steady_clock::now() + testsupport::Patience::anything;
  while (l->position() <= 0 && std::chrono::steady_clock::now() < deadline) {
    Audio::pump();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  EXPECT_GT(l->position(), 0);
  l->stop();
  Audio::pump();
  EXPECT_EQ(lDone, 0);
  Audio::close();
  EXPECT_FALSE(Audio::isOpen());
  SDL_Quit();
}

TEST(SdlAudioDevice, FallsBackToTheNullDevice) {
  SDL_setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
  EXPECT_FALSE(Audio::openDeviceOrNull());
  EXPECT_TRUE(Audio::isOpen());
  EXPECT_FALSE(Audio::usingDevice());
  EXPECT_EQ(Audio::driverName(), "null");
  auto s = Sound::fromAudioBuffer(AudioBuffer::fromSamples(std::vector<float>(441, 0.1f), 1, 44100));
  EXPECT_NE(s->play(), nullptr);
  Audio::close();
  SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
  EXPECT_TRUE(Audio::openDeviceOrNull());
  EXPECT_TRUE(Audio::usingDevice());
  Audio::close();
  SDL_Quit();
}

}  // namespace
