#include "app/CommandLine.h"

#include <charconv>
#include <limits>
#include <sstream>
#include <vector>

#include <CLI/CLI.hpp>

#include "platform/app/waysout/ProgramEnd.h"
#include "platform/bitmap/PNG.h"
#include "platform/store/StoreFiles.h"
#include "runtime/Trace.h"

namespace {

using platform::app::ProgramEnd;
// The codes the reader ends a command line with, as ProgramEnd names them.
static_assert(ProgramEnd::kValueRefused == static_cast<int>(CLI::ExitCodes::ValidationError));
static_assert(ProgramEnd::kUnknownArgument == static_cast<int>(CLI::ExitCodes::ExtrasError));
static_assert(ProgramEnd::kValueMismatch == static_cast<int>(CLI::ExitCodes::ArgumentMismatch));

constexpr std::int32_t kMaxInt = std::numeric_limits<std::int32_t>::max();

// Whole numbers from 0 up, in decimal digits only: the option reader alone would take
// "014" for octal and "0x0E" for hexadecimal. The value is handed on as its plain
// decimal, leading zeros dropped. The usage names the value only.
CLI::Validator wholeNumber() {
  return CLI::Validator(
      [](std::string& value) -> std::string {
        const std::string range = " 0 to " + std::to_string(kMaxInt);
        std::int32_t n = 0;
        const char* end = value.data() + value.size();
        const auto [ptr, ec] = std::from_chars(value.data(), end, n);
        if (ec == std::errc::invalid_argument || ptr != end)
          return (value.empty() ? std::string("\"\"") : value) + " is not a whole number: write one of" + range +
                 " in decimal digits";
        if (ec == std::errc::result_out_of_range || value[0] == '-') return value + " is not in the range" + range;
        value = std::to_string(n);
        return {};
      },
      "");
}

// A file the run may write, its folder opened now, or why not, told before the run so
// as not to after it.
CLI::Validator writableFile(RunOptions& o) {
  return CLI::Validator(
      [&o](std::string& value) -> std::string {
        try {
          o.screenshotFile = CommandLine::screenshotFile(value);
        } catch (const platform::files::FileError& e) {
          return e.what();
        }
        return {};
      },
      "");
}

// The options on `o`; the same set serves parsing and the usage text.
void describe(CLI::App& app, RunOptions& o) {
  app.set_version_flag("--version", std::string("Skarnveil ") + ApplicationMain::kVersion);
  app.add_flag("-v", o.verbose, "Log at the verbose level (-verbose does the same)");
  app.add_flag("--headless", o.headless, "Run without a window or a sound device");
  app.add_option("--frames", o.frames, "Stop after N frames")->type_name("N")->transform(wholeNumber());
  app.add_option("--screenshot", o.screenshot, "Write the last frame to FILE as a PNG")
      ->type_name("FILE")
      ->check(writableFile(o));
  app.add_option("--scene", o.scene, "Start at scene ID in place of the configured one")
      ->type_name("ID")
      ->transform(wholeNumber());
}

}  // namespace

std::shared_ptr<const platform::files::NamedFile> CommandLine::screenshotFile(const std::string& name) {
  try {
    return std::make_shared<const platform::files::NamedFile>(name, platform::bitmap::pngFile(),
                                                              platform::store::StoreFiles::whyNotWritableIn);
  } catch (const platform::files::FileError& e) {
    // The name as the terminal may show it.
    throw platform::files::FileError(
        runtime::printableText(name.empty() ? e.what() : name + " cannot be written: " + e.what()));
  }
}

CommandLine::Result CommandLine::parse(int argc, const char* const* argv) {
  Result r;
  CLI::App app("Skarnveil, a 2D platform game.", "skarnveil");
  describe(app, r.options);
  // "-verbose" is one word for the log; the option reader would take it for
  // -v -e -r ... so it goes past it.
  std::vector<const char*> args;
  bool verboseWord = false;
  for (int i = 0; i < argc; ++i) {
    if (i > 0 && argv[i] && std::string(argv[i]) == "-verbose") verboseWord = true;
    else args.push_back(argv[i] ? argv[i] : "");
  }
  try {
    app.parse(static_cast<int>(args.size()), args.data());
  } catch (const CLI::ParseError& e) {
    std::ostringstream out, err;
    r.exitCode = app.exit(e, out, err);
    r.output = out.str();
    r.error = err.str();
  }
  if (verboseWord) r.options.verbose = true;
  return r;
}

std::string CommandLine::usage() {
  RunOptions ignored;
  CLI::App app("Skarnveil, a 2D platform game.", "skarnveil");
  describe(app, ignored);
  return app.help();
}
