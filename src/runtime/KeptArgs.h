#pragma once
#include <cstddef>
#include <deque>
#include <initializer_list>

#include "runtime/Dynamic.h"

namespace runtime {

// An argument list for one call, in a buffer kept from one call to the next so
// that calling listeners every frame takes no memory. A listener may start
// another call while its own list is still read, so each nesting depth has its
// own buffer. Lives on the stack only: buffers are handed out and given back in
// reverse order.
class KeptArgs {
 public:
  // An empty list to fill through list().
  KeptArgs() : args_(take()) {}
  KeptArgs(std::initializer_list<Dynamic> values) : args_(take()) {
    try {
      args_.assign(values.begin(), values.end());
    } catch (...) {
      args_.clear();
      --depth();
      throw;
    }
  }
  ~KeptArgs() {
    args_.clear();
    --depth();
  }
  KeptArgs(const KeptArgs&) = delete;
  KeptArgs& operator=(const KeptArgs&) = delete;

  operator const Args&() const { return args_; }
  Args& list() { return args_; }

 private:
  static std::size_t& depth() {
    thread_local std::size_t d = 0;
    return d;
  }
  static Args& take() {
    thread_local std::deque<Args> buffers;
    std::size_t& d = depth();
    if (d == buffers.size()) buffers.emplace_back();
    return buffers[d++];
  }

  Args& args_;
};

}  // namespace runtime
