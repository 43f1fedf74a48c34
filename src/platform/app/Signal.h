#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace platform::app {

// A list of callbacks called in the order they were added. Removal during a
// dispatch takes effect at once.
template <typename... Args>
class Signal {
 public:
  using Fn = std::function<void(Args...)>;
  uint64_t add(Fn fn) {
    slots_.push_back({next_, std::make_shared<Fn>(std::move(fn)), std::make_shared<bool>(true)});
    return next_++;
  }
  void remove(uint64_t id) {
    for (size_t i = 0; i < slots_.size(); ++i)
      if (slots_[i].id == id) {
        *slots_[i].alive = false;
        slots_.erase(slots_.begin() + static_cast<std::ptrdiff_t>(i));
        return;
      }
  }
  void removeAll() {
    for (auto& s : slots_) *s.alive = false;
    slots_.clear();
  }
  bool empty() const { return slots_.empty(); }
  void dispatch(Args... args) {
    auto snapshot = slots_;
    for (auto& s : snapshot)
      if (*s.alive) (*s.fn)(args...);
  }

 private:
  struct Slot {
    uint64_t id;
    std::shared_ptr<Fn> fn;
    std::shared_ptr<bool> alive;
  };
  std::vector<Slot> slots_;
  uint64_t next_ = 1;
};

}  // namespace platform::app
