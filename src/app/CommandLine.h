// The program's command line: its options, the usage text and the errors a
// user can act on.
#pragma once

#include <optional>
#include <string>

#include "app/ApplicationMain.h"

class CommandLine {
 public:
  // What the command line asks. For the usage, the version or a wrong command
  // line `exitCode` is set: the program prints `output` (standard output) and
  // `error` (standard error) and ends with it.
  struct Result {
    RunOptions options;
    std::optional<int> exitCode;
    std::string output;
    std::string error;
  };
  static Result parse(int argc, const char* const* argv);
  // What --help prints.
  static std::string usage();
};
