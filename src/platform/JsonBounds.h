#pragma once
// What reading a JSON text from a file (a save, the asset manifest) may take, whatever
// the text: the depth its lists and maps may nest to (the game's configuration's too),
// and the bytes of the heap the read may hold per byte of the text. Past the depth a
// text is refused; the heap is held to its bound by reading the values straight into
// what is kept, with no tree between.
#include <cstddef>

namespace platform {

inline constexpr int kMaxJsonDepth = 256;
inline constexpr std::size_t kJsonHeapPerByte = 32;

}  // namespace platform
