// What the devices keep between calls: the input pump's, the audio output's and the
// network's. The application owns one and makes it current while it lives; dropping
// it closes its devices. Without an application, one kept for the whole program
// serves. A test can make its own to start from fresh devices and drop them after.
// The device classes keep their static calls: each reads the current devices.
#pragma once

#include <memory>

#include "platform/audio/Audio.h"
#include "platform/input/InputDevices.h"
#include "platform/net/Net.h"

namespace platform::app {

class Devices {
 public:
  // Fresh devices, all closed; current until dropped or until newer ones are made.
  Devices();
  // Closes these devices (input, audio, transfers); the devices made before them are
  // current again.
  ~Devices();
  Devices(const Devices&) = delete;
  Devices& operator=(const Devices&) = delete;

  static Devices& current();

  InputDevices::State& input() { return *input_; }
  Audio::State& audio() { return *audio_; }
  Net::State& net() { return *net_; }

 private:
  struct ForTheProgram {};
  // The program's own: never current by being made and never closed by its end.
  explicit Devices(ForTheProgram);

  std::shared_ptr<InputDevices::State> input_;
  std::shared_ptr<Audio::State> audio_;
  std::shared_ptr<Net::State> net_;
  bool owned_ = true;
};

}  // namespace platform::app
