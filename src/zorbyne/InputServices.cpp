#include "zorbyne/InputServices.h"

#include "zorbyne/Input.h"
#include "zorbyne/JoystickButton.h"
#include "zorbyne/JoystickState.h"
#include "zorbyne/Key.h"

namespace zorbyne {

void InputEngineServices::inputEnable() { Input::enable(); }
void InputEngineServices::inputDefine(const std::string& name,
                                      const std::vector<std::int32_t>& keyCodes) {
  Input::define(name, keyCodes);
}
void InputEngineServices::inputUpdate() { Input::update(); }
bool InputEngineServices::inputPressed(const std::string& name) { return Input::pressed(name); }
bool InputEngineServices::inputReleased(const std::string& name) { return Input::released(name); }
void InputEngineServices::loadInputConfig() { Input::loadInputConfig(); }
double InputEngineServices::mouseX() { return Input::mouseX; }
double InputEngineServices::mouseY() { return Input::mouseY; }
bool InputEngineServices::mouseDown() { return Input::mouseDown; }
bool InputEngineServices::mousePressed() { return Input::mousePressed; }
bool InputEngineServices::mouseReleased() { return Input::mouseReleased; }

void registerInputClasses(runtime::Registry& registry) {
  registry.addAll<Input, Key, Control, JoystickButton, JoystickState, InputKeyboardEvent,
                  InputTouchEvent>();
}

}  // namespace zorbyne
