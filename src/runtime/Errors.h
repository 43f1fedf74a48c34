// The runtime errors, each with its fixed text, and the call stack they record.
#pragma once

#include <exception>
#include <string>
#include <vector>

namespace runtime {

// The frames of a call stack, innermost first, as readable lines.
class CallStack {
 public:
  // The current stack of the calling thread, minus `skip` innermost frames (besides
  // capture itself). Empty while capturing is switched off.
  static CallStack capture(int skip = 0);
  // Capturing costs a stack walk per error; release builds start with it off.
  static void setCaptureEnabled(bool on);
  static bool captureEnabled();

  CallStack() = default;
  explicit CallStack(std::vector<std::string> frames) : frames_(std::move(frames)) {}

  bool empty() const { return frames_.empty(); }
  std::size_t size() const { return frames_.size(); }
  const std::vector<std::string>& frames() const { return frames_; }
  // One "Called from <frame>" line per frame.
  std::string toString() const;

 private:
  std::vector<std::string> frames_;
};

// Base of every error the runtime and the engine raise. `what()` is the fixed text.
class Error : public std::exception {
 public:
  explicit Error(std::string message);
  const char* what() const noexcept override { return message_.c_str(); }
  const std::string& message() const { return message_; }
  const CallStack& stack() const { return stack_; }
  // The message followed by the recorded stack, one frame a line.
  std::string details() const;

 private:
  std::string message_;
  CallStack stack_;
};

// A member read or call through a missing object.
class NullObjectReference : public Error {
 public:
  NullObjectReference();
};

// A value of the wrong kind or class where a definite one is required.
class InvalidCast : public Error {
 public:
  InvalidCast();
};

// A write by name to a field that no class of the chain declares.
class InvalidField : public Error {
 public:
  explicit InvalidField(const std::string& name);
  const std::string& field() const { return field_; }

 private:
  std::string field_;
};

// Remainder by zero in integer arithmetic.
class ModByZero : public Error {
 public:
  ModByZero();
};

class AssertionFailed : public Error {
 public:
  AssertionFailed();
};

// The recorded stack of any exception: empty for exceptions not of the runtime.
const CallStack& stackOf(const std::exception& e);
// The full description of an exception: its text, then its stack when it has one.
std::string describe(const std::exception& e);

}  // namespace runtime
