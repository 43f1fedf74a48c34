// The engine on the shipped content with its 32 sound channels on the null audio
// device, and captured log lines.
#pragma once

#include <gtest/gtest.h>

#include "../engine/EngineFixture.h"
#include "platform/assets/Assets.h"
#include "platform/audio/Audio.h"
#include "platform/audio/AudioBuffer.h"
#include "platform/audio/Sound.h"
#include "zorbyne/behavior/Script.h"
#include "zorbyne/loader/Data.h"
#include "zorbyne/models/Actor.h"
#include "zorbyne/models/GameModel.h"
#include "zorbyne/models/Scene.h"
#include "zorbyne/models/Sound.h"
#include "zorbyne/models/SoundChannel.h"
#include "zorbyne/models/scene/Layer.h"
#include "zorbyne/scenecontent/SceneContent.h"
#include "zorbyne/utils/motion/TweenManager.h"

namespace contenttest {

using zorbyne::behavior::Script;

// Sound timing is driven by hand here: the null device reads its clock from audioNow, so playback
// advances only when a test calls audioAt.
class ContentTest : public enginetest::ShippedContentTest {
 protected:
  void SetUp() override {
    ShippedContentTest::SetUp();
    // The clock captures this fixture, so the device has to be closed in TearDown before the
    // fixture is gone.
    platform::Audio::openNull([this] { return audioNow; });
    zorbyne::models::SoundChannel::resetStatics();
  }
  void TearDown() override {
    Script::resetStatics();
    ShippedContentTest::TearDown();
    platform::Audio::close();
    zorbyne::models::SoundChannel::resetStatics();
  }
  // The engine started and in the scene of that id.
  zorbyne::SceneContent& enter(std::int32_t sceneID) {
    // The engine must be started before it can switch scenes, and a 16 ms frame is run before the
    // content is used.
    start();
    engine->switchScene(sceneID);
    frame(16);
    EXPECT_NE(engine->content, nullptr);
    return *engine->content;
  }
  zorbyne::models::SoundChannel& channel(int n) {
    return *dynamic_cast<zorbyne::models::SoundChannel*>(engine->channels.at(static_cast<std::size_t>(n)).get());
  }
  // A loaded sound of `ms` milliseconds.
  static std::shared_ptr<zorbyne::models::Sound> clip(int id, double ms) {
    auto s = std::make_shared<zorbyne::models::Sound>(id, "s" + std::to_string(id), false, false, 0, 1, "ogg", -1);
    // At 44100 Hz one millisecond is 44.1 mono samples, so 10 ms make 441; a fraction of a sample
    // is dropped.
    std::vector<float> samples(static_cast<std::size_t>(ms * 44.1), 0.1f);
    s->src = platform::Sound::fromAudioBuffer(platform::AudioBuffer::fromSamples(std::move(samples), 1, 44100));
    return s;
  }
  void audioAt(double ms) {
    // Time is absolute, not a step, and must be set before pump so that the device sees the new
    // position.
    audioNow = ms;
    platform::Audio::pump();
  }
  // Counts matching lines, so a line containing the text twice counts once.
  std::size_t loggedCount(const std::string& part) const {
    std::size_t n = 0;
    for (const auto& l : logged)
      if (l.find(part) != std::string::npos) ++n;
    return n;
  }

  double audioNow = 0;
};

}  // namespace contenttest
