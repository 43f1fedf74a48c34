// The program's command line: its options, the usage text and the errors a
// user can act on.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "app/ApplicationMain.h"
#include "platform/files/NamedFile.h"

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
  // The file --screenshot names, its folder opened now: a PNG picture, kept out of the
  // saved data folders (platform::store::StoreFiles::whyNotWritableIn). Throws
  // platform::files::FileError saying "<name> cannot be written: <why>" (for an empty
  // name, only why), every control byte written as \xNN.
  static std::shared_ptr<const platform::files::NamedFile> screenshotFile(const std::string& name);
};
