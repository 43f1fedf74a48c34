/*
 * Ends the process with _exit, which drops unflushed stdio output, hence the flushes before it.
 */
#include "platform/app/waysout/ProgramEnd.h"

#include <unistd.h>

#include <cstdio>

namespace platform::app {

void ProgramEnd::atOnce(int code, From from) {
  if (from == From::Program) {
    std::fflush(stdout);
    std::fflush(stderr);
  }
  _exit(code);
}

}  // namespace platform::app
