#include "platform/app/Devices.h"

#include <algorithm>
#include <vector>

namespace platform::app {

namespace {
// The devices made and not yet dropped, newest last.
std::vector<Devices*>& made() {
  static std::vector<Devices*> list;
  return list;
}
}  // namespace

Devices::Devices(ForTheProgram)
    : input_(InputDevices::makeState()), audio_(Audio::makeState()), net_(Net::makeState()), owned_(false) {}

Devices::Devices() : input_(InputDevices::makeState()), audio_(Audio::makeState()), net_(Net::makeState()) {
  made().push_back(this);
}

Devices::~Devices() {
  if (!owned_) return;
  // The closing calls work on the current devices: these, for the moment.
  auto& list = made();
  list.erase(std::remove(list.begin(), list.end(), this), list.end());
  list.push_back(this);
  InputDevices::close();
  Audio::close();
  Net::shutdown();
  list.pop_back();
}

Devices& Devices::current() {
  if (!made().empty()) return *made().back();
  static Devices program{ForTheProgram{}};
  return program;
}

}  // namespace platform::app
