#pragma once
// Raw joysticks: connection, axes, buttons, hats and trackballs by number.
#include <map>
#include <string>

#include "platform/Signal.h"
#include "platform/display/InputEvents.h"

namespace platform {

class Joystick {
 public:
  Joystick(int id, std::string name, int numAxes, int numButtons, int numHats, int numTrackballs)
      : id(id), name(std::move(name)), numAxes(numAxes), numButtons(numButtons), numHats(numHats),
        numTrackballs(numTrackballs) {}

  const int id;
  const std::string name;
  const int numAxes;
  const int numButtons;
  const int numHats;
  const int numTrackballs;

  Signal<int, double> onAxisMove;  // axis, value in -1..1
  Signal<int> onButtonDown;        // button
  Signal<int> onButtonUp;
  Signal<int, JoystickHatPosition> onHatMove;   // hat, position
  Signal<int, double, double> onTrackballMove;  // trackball, x, y
  Signal<> onDisconnect;

  // A joystick has connected; it is in devices() by then.
  static Signal<Joystick&> onConnect;
  // Connected joysticks by id, in the order of their ids.
  static const std::map<int, Joystick*>& devices();
};

}  // namespace platform
