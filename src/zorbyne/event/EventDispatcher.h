// Known to the class registry by name only; the engine dispatches type and group
// events itself.
#pragma once

#include "runtime/Object.h"

namespace zorbyne::event {

class EventDispatcher : public runtime::Object {
  SKV_CLASS(EventDispatcher, runtime::Object, "com.zorbyne.event.EventDispatcher")
};

}  // namespace zorbyne::event
