#pragma once
#include <cstddef>
#include <deque>

namespace runtime {

// A buffer kept from one use to the next, so that work done every frame takes no
// memory. A use may start another of the same kind while its own buffer is still
// read (a listener that dispatches again), so each nesting depth has its own
// buffer. Lives on the stack only: buffers are handed out and given back in reverse
// order. `Tag` keeps kinds of use apart. The buffer is cleared when the use ends,
// also when it throws, so it lets go of what it holds and keeps its capacity.
template <class T, class Tag>
class KeptBuffer {
 public:
  KeptBuffer() : buffer_(take()) {}
  ~KeptBuffer() {
    buffer_.clear();
    --depth();
  }
  KeptBuffer(const KeptBuffer&) = delete;
  KeptBuffer& operator=(const KeptBuffer&) = delete;

  T& operator*() const { return buffer_; }
  T* operator->() const { return &buffer_; }

 private:
  static std::size_t& depth() {
    thread_local std::size_t d = 0;
    return d;
  }
  static T& take() {
    thread_local std::deque<T> buffers;
    std::size_t& d = depth();
    if (d == buffers.size()) buffers.emplace_back();
    return buffers[d++];
  }

  T& buffer_;
};

}  // namespace runtime
