#pragma once
// The audio output: one mixer driven either by the SDL2 audio device or, with
// no device (tests, servers, a machine without sound), by a null device that
// advances playback positions from the engine's millisecond clock.
//
// Playbacks end on the device's side; their "soundComplete" events are
// dispatched by pump(), which the game thread calls between frames.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace platform {

namespace audio {
class Mixer;
}

class Audio {
 public:
  using Clock = std::function<double()>;  // milliseconds
  using Tap = std::function<void(const float* stereo, int frames)>;
  // What the output keeps between calls; the current devices hold it (app::Devices).
  struct State;
  static std::shared_ptr<State> makeState();

  // Opens the null device; positions follow `clock` from its value now. An
  // empty clock reads the engine's millisecond clock (runtime::millis).
  static void openNull(Clock clock = {}, int sampleRate = 44100);
  // Opens the SDL2 audio device (the driver SDL picks, e.g. "dummy" when
  // SDL_AUDIODRIVER says so). False, with the reason, when it cannot.
  static bool openDevice(std::string* error = nullptr);
  // The SDL2 device, or the null device on the engine clock when there is
  // none (told once, as what a player must know). True when the real device opened.
  static bool openDeviceOrNull();
  // Stops every playback (no events) and closes the device.
  static void close();

  static bool isOpen();
  static bool usingDevice();
  static int sampleRate();
  static std::string driverName();

  // Null device only: replaces the clock; positions go on from where they are.
  static void setClock(Clock clock);
  // Null device only: sees every mixed block.
  static void setTap(Tap tap);
  // Null device only: with mixing off (and no tap), playbacks go on to their ends at
  // the clock's pace without being mixed, for a run no one listens to.
  static void setMixing(bool mixing);
  // Frames the device has mixed since it opened.
  static int64_t renderedFrames();

  // Game thread, between frames: the null device catches up with its clock,
  // then playbacks that reached their end dispatch "soundComplete".
  static void pump();

  static int activeVoices();
  static int maxVoices();

  // Runs `fn` on the mixer with the device locked; opens the null device first
  // when nothing is open.
  static void withMixer(const std::function<void(audio::Mixer&)>& fn);
};

}  // namespace platform
