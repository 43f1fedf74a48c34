#pragma once
// A list of listeners called in the order added. Listeners may add and remove
// listeners while it is dispatching: removed ones are not called any more,
// added ones wait for the next dispatch. A dispatch holds its own copy of the
// list, so a listener may even end the signal's owner.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace platform {

template <typename... Args>
class Signal {
 public:
  using Listener = std::function<void(Args...)>;
  using Fn = Listener;
  using Id = uint64_t;

  Id add(Listener fn) {
    entries_.push_back(std::make_shared<Entry>(Entry{next_, std::move(fn), true}));
    return next_++;
  }
  void remove(Id id) {
    for (size_t i = 0; i < entries_.size(); ++i)
      if (entries_[i]->id == id) {
        entries_[i]->live = false;
        entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(i));
        return;
      }
  }
  void removeAll() {
    for (auto& e : entries_) e->live = false;
    entries_.clear();
  }
  bool has(Id id) const {
    for (const auto& e : entries_)
      if (e->id == id) return true;
    return false;
  }
  size_t size() const { return entries_.size(); }
  bool empty() const { return entries_.empty(); }
  void dispatch(Args... args) {
    if (entries_.empty()) return;
    auto snapshot = entries_;
    for (auto& e : snapshot)
      if (e->live) e->fn(args...);
  }

 private:
  struct Entry {
    Id id;
    Listener fn;
    bool live;
  };
  std::vector<std::shared_ptr<Entry>> entries_;
  Id next_ = 1;
};

}  // namespace platform
