/*
 * Registers the input classes, together with their control and event types, so the runtime
 * registry knows them.
 */
#include "zorbyne/InputServices.h"

#include "zorbyne/Input.h"
#include "zorbyne/JoystickButton.h"
#include "zorbyne/JoystickState.h"
#include "zorbyne/Key.h"

namespace zorbyne {

void registerInputClasses(runtime::Registry& registry) {
  registry.addAll<Input, Key, Control, JoystickButton, JoystickState, InputKeyboardEvent, InputTouchEvent>();
}

}  // namespace zorbyne
