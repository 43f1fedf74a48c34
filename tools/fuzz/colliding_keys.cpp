// Prints keys chosen to collide under std::hash (tests/support/measure/CollidingKeys.h), one a
// line, for the store's hostile saves (store-seeds.sh): too many to keep in the
// repository, and found again in a few seconds.
//
// Usage: colliding-keys COUNT
#include <cstdio>
#include <cstdlib>

#include "support/measure/CollidingKeys.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: colliding-keys COUNT\n");
    return 2;
  }
  for (const std::string& key : testsupport::CollidingKeys::colliding(std::strtoull(argv[1], nullptr, 10)))
    std::printf("%s\n", key.c_str());
  return 0;
}
