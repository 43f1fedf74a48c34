// Process entry. Until the engine can run scenes, it reports what is built.
#include <cstdio>

int main(int argc, char** argv) {
  (void)argc;
  (void)argv;
  std::printf("Skarnveil: the engine is not yet able to run scenes.\n");
  return 0;
}
