// A two-way binding between inputs of one kind and controls: each control keeps
// its own list of inputs, and the map keeps for each input the controls it drives.
// Every change to a control's bindings recomputes that control's state at once.
#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "zorbyne/input/Control.h"

namespace zorbyne {

// Recomputes a control from its bindings (Input::controlStateUpdated).
void inputControlStateUpdated(const ControlRef& control);

template <class T>
class InputMethod {
 public:
  using ControlList = std::shared_ptr<std::vector<ControlRef>>;
  using InputList = std::shared_ptr<std::vector<T>>;
  using Map = std::map<T, ControlList>;
  using GetInputs = std::function<InputList(Control&)>;

  InputMethod(std::shared_ptr<Map> map, GetInputs get) : inputControlMap(std::move(map)), getInputs(std::move(get)) {}

  std::shared_ptr<Map> inputControlMap;
  GetInputs getInputs;

  // The controls bound to an input, or null.
  ControlList controlsFor(const T& input) const {
    auto it = inputControlMap->find(input);
    return it == inputControlMap->end() ? nullptr : it->second;
  }

  // Binds the input to this control and takes it out of every other control's
  // list; those controls stay in the input's list.
  void mapInputToControl(const T& input, const ControlRef& control) {
    if (!control) return;
    ControlList list = entry(input);
    for (std::size_t i = 0; i < list->size(); ++i) {
      ControlRef c = (*list)[i];
      if (c == control || !c) continue;
      removeOne(*getInputs(*c), input);
      inputControlStateUpdated(c);
    }
    InputList own = getInputs(*control);
    if (std::find(own->begin(), own->end(), input) != own->end()) return;
    own->push_back(input);
    list->push_back(control);
    inputControlStateUpdated(control);
  }

  void unmapInput(const T& input) {
    auto it = inputControlMap->find(input);
    if (it != inputControlMap->end()) {
      ControlList list = it->second;
      for (std::size_t i = 0; i < list->size(); ++i) {
        ControlRef c = (*list)[i];
        if (!c) continue;
        removeOne(*getInputs(*c), input);
        inputControlStateUpdated(c);
      }
    }
    inputControlMap->erase(input);
  }

  void addInputToControl(const T& input, const ControlRef& control) {
    if (!control) return;
    InputList own = getInputs(*control);
    if (std::find(own->begin(), own->end(), input) != own->end()) return;
    own->push_back(input);
    inputControlStateUpdated(control);
    entry(input)->push_back(control);
  }

  void removeInputFromControl(const T& input, const ControlRef& control) {
    if (!control) return;
    InputList own = getInputs(*control);
    if (!removeOne(*own, input)) return;
    inputControlStateUpdated(control);
    dropControl(input, control);
  }

  InputList getInputsForControl(const ControlRef& control) const { return control ? getInputs(*control) : nullptr; }

  void removeAllInputsFromControl(const ControlRef& control) {
    if (!control) return;
    InputList own = getInputs(*control);
    while (!own->empty()) {
      T input = own->back();
      own->pop_back();
      dropControl(input, control);
    }
    inputControlStateUpdated(control);
  }

 private:
  ControlList entry(const T& input) {
    ControlList& slot = (*inputControlMap)[input];
    if (!slot) slot = std::make_shared<std::vector<ControlRef>>();
    return slot;
  }
  template <class U, class V>
  static bool removeOne(std::vector<U>& list, const V& x) {
    auto it = std::find(list.begin(), list.end(), x);
    if (it == list.end()) return false;
    list.erase(it);
    return true;
  }
  // Takes the control out of the input's list; an emptied entry goes.
  void dropControl(const T& input, const ControlRef& control) {
    auto it = inputControlMap->find(input);
    if (it == inputControlMap->end()) return;
    ControlList list = it->second;
    removeOne(*list, control);
    if (list->empty()) inputControlMap->erase(input);
  }
};

// Key codes.
using InputMethod_Int = InputMethod<std::int32_t>;
// Joystick input ids.
using InputMethod_String = InputMethod<std::string>;

}  // namespace zorbyne
