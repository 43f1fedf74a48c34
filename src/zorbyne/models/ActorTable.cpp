/*
 * Keeps a map of actors by id in step with a dense array of entries that walks read by index.
 * Adding and erasing never move an existing entry: they append, overwrite or mark one gone, and
 * note in stale_ or unsorted_ that tidying is due. beginWalk does that tidying through compact,
 * but only while no walk is running, since a running walk relies on its indexes.
 */
#include "zorbyne/models/ActorTable.h"

#include <algorithm>

#include "zorbyne/models/Actor.h"

namespace zorbyne::models {

// An actor's slot is a hint: it holds only while the entry there is the actor's.
bool ActorTable::holds(const Actor* a) const {
  return a && a->tableSlot >= 0 && static_cast<std::size_t>(a->tableSlot) < dense_.size() &&
         dense_[static_cast<std::size_t>(a->tableSlot)].actor == a;
}

void ActorTable::put(std::int32_t id, Actor* a) {
  auto it = map_.find(id);
  if (it != map_.end()) {
    Actor* old = it->second;
    it->second = a;
    if (old == a) return;
    // Another actor filed under the same id takes its place in the walk.
    if (holds(old)) {
      Entry& e = dense_[static_cast<std::size_t>(old->tableSlot)];
      if (holds(a)) {
        dense_[static_cast<std::size_t>(a->tableSlot)].live = false;
        stale_ = true;
      }
      e.actor = a;
      e.live = a != nullptr;
      // The old actor keeps its slot number, but holds(old) now fails because the entry names the
      // new one.
      if (a) a->tableSlot = old->tableSlot;
      if (!a) stale_ = true;
      return;
    }
  } else {
    map_.emplace(id, a);
  }
  if (!a) return;
  if (holds(a)) {
    Entry& e = dense_[static_cast<std::size_t>(a->tableSlot)];
    if (e.id == id) {
      e.live = true;
      return;
    }
    e.live = false;
    stale_ = true;
  }
  if (!dense_.empty() && dense_.back().id > id) unsorted_ = true;
  a->tableSlot = static_cast<std::int32_t>(dense_.size());
  dense_.push_back(Entry{a, id, true});
}

void ActorTable::erase(const_iterator it) {
  Actor* a = it->second;
  const std::int32_t id = it->first;
  map_.erase(it);
  // An actor refiled from id 3 to id 7 has its live entry under 7, so erasing 3 must leave that
  // entry alone.
  if (holds(a) && dense_[static_cast<std::size_t>(a->tableSlot)].id == id) {
    dense_[static_cast<std::size_t>(a->tableSlot)].live = false;
    stale_ = true;
  }
}

void ActorTable::clear() {
  map_.clear();
  if (walks_ > 0) {
    for (Entry& e : dense_) e.live = false;
    stale_ = true;
  } else {
    dense_.clear();
    stale_ = unsorted_ = false;
  }
}

std::size_t ActorTable::beginWalk() {
  if (walks_ == 0 && (stale_ || unsorted_)) compact();
  ++walks_;
  return dense_.size();
}

void ActorTable::compact() {
  // Entries with a null actor are never live, so they go here, before the renumbering below
  // dereferences what is left.
  dense_.erase(std::remove_if(dense_.begin(), dense_.end(), [](const Entry& e) { return !e.live; }), dense_.end());
  if (unsorted_)
    std::stable_sort(dense_.begin(), dense_.end(), [](const Entry& l, const Entry& r) { return l.id < r.id; });
  for (std::size_t i = 0; i < dense_.size(); ++i) dense_[i].actor->tableSlot = static_cast<std::int32_t>(i);
  stale_ = unsorted_ = false;
}

}  // namespace zorbyne::models
