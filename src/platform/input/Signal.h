#pragma once
// A list of listeners called in the order added. Listeners may add and remove
// listeners while it is dispatching: removed ones are not called any more,
// added ones wait for the next dispatch.
#include <cstdint>
#include <functional>
#include <vector>

namespace platform {

template <typename... Args>
class Signal {
 public:
  using Listener = std::function<void(Args...)>;
  using Id = uint64_t;

  Id add(Listener fn) {
    entries_.push_back({next_, std::move(fn), true});
    return next_++;
  }
  void remove(Id id) {
    for (auto& e : entries_)
      if (e.id == id) e.live = false;
    if (depth_ == 0) compact();
  }
  void removeAll() {
    for (auto& e : entries_) e.live = false;
    if (depth_ == 0) compact();
  }
  bool has(Id id) const {
    for (const auto& e : entries_)
      if (e.id == id && e.live) return true;
    return false;
  }
  size_t size() const {
    size_t n = 0;
    for (const auto& e : entries_) n += e.live;
    return n;
  }
  void dispatch(Args... args) {
    ++depth_;
    const size_t count = entries_.size();  // listeners added now wait
    for (size_t i = 0; i < count && i < entries_.size(); ++i) {
      if (!entries_[i].live) continue;
      Listener fn = entries_[i].fn;  // the entry may move while it runs
      fn(args...);
    }
    if (--depth_ == 0) compact();
  }

 private:
  struct Entry {
    Id id;
    Listener fn;
    bool live;
  };
  void compact() {
    std::erase_if(entries_, [](const Entry& e) { return !e.live; });
  }
  std::vector<Entry> entries_;
  Id next_ = 1;
  int depth_ = 0;
};

}  // namespace platform
