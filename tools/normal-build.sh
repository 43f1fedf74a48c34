# Sourced by the run and the test commands: the normal build, in build/, with one set
# of settings, so that what one of them built the other does not build again.
# A warning fails the build, as it would fail a review.
# Line tables only: full debug info costs build time and CI never debugs. Debug
# sections are compressed (-gz): they are most of every test program, and the three
# builds of a test run together must fit on a small disk.
normal_build() {  # [target ...]: all without one
  cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O2 -g1 -gz -DNDEBUG" -DCMAKE_EXE_LINKER_FLAGS="-gz" \
    -DCMAKE_COMPILE_WARNING_AS_ERROR=ON >/dev/null
  cmake --build build -j "$(nproc)" ${1:+--target "$@"}
}
