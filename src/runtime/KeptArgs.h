#pragma once
#include <cstddef>
#include <initializer_list>

#include "runtime/Dynamic.h"
#include "runtime/KeptBuffer.h"

namespace runtime {

// An argument list for one call, in a buffer kept from one call to the next so
// that calling listeners every frame takes no memory (see KeptBuffer).
class KeptArgs {
 public:
  // An empty list to fill through list().
  KeptArgs() = default;
  KeptArgs(std::initializer_list<Dynamic> values) { kept_->assign(values.begin(), values.end()); }

  operator const Args&() const { return *kept_; }
  Args& list() { return *kept_; }

 private:
  KeptBuffer<Args, KeptArgs> kept_;
};

}  // namespace runtime
