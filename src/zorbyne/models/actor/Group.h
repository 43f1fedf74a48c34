// The runtime group of a scene: its id, name and the actors in it.
#pragma once

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "runtime/Object.h"

namespace zorbyne::models {
class Actor;
}

namespace zorbyne::models::actor {

class Group : public runtime::Object {
  SKV_CLASS_EXTERN(Group, runtime::Object, "com.zorbyne.models.actor.Group")

  std::vector<Actor*> list;
  std::string name;
  SKV_FIELD(name);
  std::int32_t ID = 0;
  SKV_FIELD(ID);
  std::string sID;
  SKV_FIELD(sID);

  // Reads the member name, which is declared before sID and so already set. Group 3 named Foo gets
  // "[Group 3,Foo]"; a later rename does not change it.
  Group(std::int32_t id, std::string groupName)
      : name(std::move(groupName)), ID(id), sID("[Group " + std::to_string(id) + "," + name + "]") {}

  // Stores a plain pointer without owning it; an actor added twice needs two removals.
  void addChild(Actor* a) { list.push_back(a); }
  void removeChild(Actor* a) {
    // Removes the first match; an actor not in the list is ignored.
    auto it = std::find(list.begin(), list.end(), a);
    if (it != list.end()) list.erase(it);
  }
  std::string toString() const override { return sID; }
};

}  // namespace zorbyne::models::actor
