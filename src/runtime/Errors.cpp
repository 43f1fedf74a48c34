/*
 * Raises the runtime's errors with the stack they were made on, and turns any exception into
 * report text. Error's constructor calls CallStack::capture, which walks the calling thread's
 * stack and stores it as readable lines; details, stackOf and describe only read what was stored
 * then. The process-wide switch is checked at capture, so changing it affects later errors and
 * leaves recorded stacks as they are.
 */
#include "runtime/Errors.h"

#include <cxxabi.h>
#include <execinfo.h>

#include <atomic>
#include <cstdlib>

namespace runtime {

namespace {

#ifdef NDEBUG
std::atomic<bool> gCapture{false};
#else
std::atomic<bool> gCapture{true};
#endif

// "binary(mangled+0x1f) [0xaddr]" -> "demangled+0x1f (binary)"; anything else as given.
std::string readableFrame(const char* raw) {
  std::string line(raw);
  auto open = line.find('(');
  // Searching from the parenthesis on keeps a '+' in the binary's path from being taken for the
  // start of the offset.
  auto plus = line.find('+', open == std::string::npos ? 0 : open);
  auto close = line.find(')', open == std::string::npos ? 0 : open);
  if (open == std::string::npos || close == std::string::npos || plus == std::string::npos || plus > close ||
      plus == open + 1) {
    return line;
  }
  // For "app(_Z3foov+0x1f) [0x4]", open is 3 and plus is 11, so the seven characters "_Z3foov" are
  // cut out and the result is "foo()+0x1f (app)".
  std::string mangled = line.substr(open + 1, plus - open - 1);
  int status = 0;
  // The demangler allocates the name with malloc, hence the free once it is copied. A plain C
  // symbol gives a non-zero status and is kept as it stands.
  char* name = abi::__cxa_demangle(mangled.c_str(), nullptr, nullptr, &status);
  std::string symbol = (status == 0 && name) ? name : mangled;
  std::free(name);
  return symbol + line.substr(plus, close - plus) + " (" + line.substr(0, open) + ")";
}

}  // namespace

CallStack CallStack::capture(int skip) {
  if (!gCapture.load(std::memory_order_relaxed)) return {};
  constexpr int kMax = 64;
  void* addrs[kMax];
  int n = ::backtrace(addrs, kMax);
  // One malloc block holds the pointers and all the texts, so a single free releases it. On
  // failure it is null, and each frame then reads "?", which still shows the depth.
  char** syms = ::backtrace_symbols(addrs, n);
  std::vector<std::string> frames;
  // Frame 0 is capture itself: with a skip of 2 the first line comes from index 3. A negative skip
  // counts as 0.
  int first = 1 + (skip > 0 ? skip : 0);
  for (int i = first; i < n; ++i) {
    frames.push_back(syms ? readableFrame(syms[i]) : std::string("?"));
  }
  std::free(syms);
  return CallStack(std::move(frames));
}

void CallStack::setCaptureEnabled(bool on) { gCapture.store(on, std::memory_order_relaxed); }
bool CallStack::captureEnabled() { return gCapture.load(std::memory_order_relaxed); }

std::string CallStack::toString() const {
  std::string out;
  for (std::size_t i = 0; i < frames_.size(); ++i) {
    if (i) out += '\n';
    out += "Called from ";
    out += frames_[i];
  }
  return out;
}

// Two frames skipped: this constructor and the derived error's.
Error::Error(std::string message) : message_(std::move(message)), stack_(CallStack::capture(2)) {}

std::string Error::details() const {
  if (stack_.empty()) return message_;
  return message_ + "\n" + stack_.toString();
}

NullObjectReference::NullObjectReference() : Error("Null Object Reference") {}
InvalidCast::InvalidCast() : Error("Invalid Cast") {}
InvalidField::InvalidField(const std::string& name) : Error("Invalid field:" + name), field_(name) {}
ModByZero::ModByZero() : Error("Mod by 0 Error.") {}
AssertionFailed::AssertionFailed() : Error("Assertion Failed") {}

const CallStack& stackOf(const std::exception& e) {
  // Static, so that the returned reference outlives the call. For a runtime error the reference
  // points into the exception and is valid only as long as that exception.
  static const CallStack kNone;
  if (auto* err = dynamic_cast<const Error*>(&e)) return err->stack();
  return kNone;
}

std::string describe(const std::exception& e) {
  if (auto* err = dynamic_cast<const Error*>(&e)) return err->details();
  return e.what();
}

}  // namespace runtime
