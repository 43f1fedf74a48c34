// The live actors of a scene by id, and the same actors in a dense list in id order
// that the engine's per-step walks go through by index.
//
// A walk sees the actors that were live when it began, each only while it is still
// live: an actor that leaves keeps its slot (marked gone) until no walk runs, so one
// revived during the walk is met again at its place; actors added during a walk go
// after the walked range and wait for the next walk.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <vector>

namespace zorbyne::models {

class Actor;

class ActorTable {
 public:
  using Map = std::map<std::int32_t, Actor*>;
  using const_iterator = Map::const_iterator;

  // `table[id] = actor` files an actor; reading it gives the one filed (or null).
  class Slot {
   public:
    Slot& operator=(Actor* a) {
      table_.put(id_, a);
      return *this;
    }
    operator Actor*() const {
      auto it = table_.map_.find(id_);
      return it == table_.map_.end() ? nullptr : it->second;
    }

   private:
    friend class ActorTable;
    Slot(ActorTable& t, std::int32_t id) : table_(t), id_(id) {}
    ActorTable& table_;
    std::int32_t id_;
  };

  Slot operator[](std::int32_t id) { return Slot(*this, id); }
  const_iterator begin() const { return map_.begin(); }
  const_iterator end() const { return map_.end(); }
  const_iterator find(std::int32_t id) const { return map_.find(id); }
  std::size_t count(std::int32_t id) const { return map_.count(id); }
  std::size_t size() const { return map_.size(); }
  bool empty() const { return map_.empty(); }
  void erase(const_iterator it);
  void clear();

  // A walk: the number of slots to visit, then the actor at each (null where it has
  // left); every beginWalk is matched by an endWalk.
  std::size_t beginWalk();
  Actor* at(std::size_t i) const { return i < dense_.size() && dense_[i].live ? dense_[i].actor : nullptr; }
  void endWalk() {
    if (walks_ > 0) --walks_;
  }

 private:
  struct Entry {
    Actor* actor;
    std::int32_t id;
    bool live;
  };
  void put(std::int32_t id, Actor* a);
  bool holds(const Actor* a) const;
  void compact();

  Map map_;
  std::vector<Entry> dense_;
  std::int32_t walks_ = 0;
  bool stale_ = false;     // gone entries to drop
  bool unsorted_ = false;  // an entry appended out of id order
};

}  // namespace zorbyne::models
