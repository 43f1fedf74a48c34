/*
 * Hands the seven input classes to the runtime registry in one call, so their names are known once
 * start-up has run it.
 */
#include "zorbyne/input/InputServices.h"

#include "zorbyne/input/Input.h"
#include "zorbyne/input/JoystickButton.h"
#include "zorbyne/input/JoystickState.h"
#include "zorbyne/input/Key.h"

namespace zorbyne {

void registerInputClasses(runtime::Registry& registry) {
  registry.addAll<Input, Key, Control, JoystickButton, JoystickState, InputKeyboardEvent, InputTouchEvent>();
}

}  // namespace zorbyne
