/*
 * Holds the state shared by users of Utils: volume, pan, the last clock reading, the camera and
 * some reusable points. The setters keep the sound transform in step with the plain numbers, and
 * resetStatics replaces the lot.
 */
#include "zorbyne/utils/Utils.h"

#include "runtime/Clock.h"

namespace zorbyne::utils {

SKV_CLASS_DEFINE(UtilsPoint)
SKV_CLASS_DEFINE(UtilsRect)
SKV_CLASS_DEFINE(UtilsSoundTransform)
SKV_STATIC_CLASS_DEFINE(Utils)

double Utils::set_volume(double v) {
  // Only the lower end is limited; a volume above 1 is kept.
  if (v < 0) v = 0;
  if (v == _volume) return v;
  _volume = v;
  _soundTransform->volume = v;
  return _volume;
}

double Utils::set_pan(double v) {
  if (v < -1) v = -1;
  if (v > 1) v = 1;
  if (v == _pan) return v;
  _pan = v;
  _soundTransform->pan = v;
  return _pan;
}

double Utils::set_time(double v) {
  _time = v;
  return v;
}

double Utils::timeFlag() {
  double ms = runtime::millis();
  double t = ms > 0 ? ms / 1000.0 : 0;
  // Seconds since the last call or set_time: with _time at 2.0 and the clock at 2500 ms, this
  // returns 0.5 and stores 2.5.
  double d = t - _time;
  _time = t;
  return d;
}

void Utils::setCamera(double x, double y) {
  camera->x = x;
  camera->y = y;
}

void Utils::resetCamera() { setCamera(0, 0); }

std::string Utils::printCallstackIfAvailable() { return " (Run in Debug mode to see the call stack.)"; }

std::string Utils::printExceptionstackIfAvailable() { return " (Run in Debug mode to see the exception stack.)"; }

void Utils::resetStatics() {
  _time = 0;
  _pan = 0;
  _volume = 1.0;
  // Fresh objects are made, so a pointer taken before the reset still refers to the old one.
  camera = std::make_shared<UtilsPoint>();
  _soundTransform = std::make_shared<UtilsSoundTransform>();
  point = std::make_shared<UtilsPoint>();
  point2 = std::make_shared<UtilsPoint>();
  zero = std::make_shared<UtilsPoint>();
  rect = std::make_shared<UtilsRect>();
}

}  // namespace zorbyne::utils
