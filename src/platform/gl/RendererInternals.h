#pragma once
// What the renderer's own files share, and no other file includes: the built-in
// programs, the layout of the quad buffer and the memory a frame let go of.
#include <epoxy/gl.h>

#include <cstdint>

#include "platform/gl/Renderer.h"

namespace platform::gl {

// Floats per vertex of the quad buffer: position (2), texture (2), multiplier (4)
// and offset (4).
constexpr int kFloatsPerVertex = 12;

struct Renderer::Program {
  GLuint id = 0;
  bool failed = false;
  uint64_t targetVersion = 0;  // the target its projection was set for
  GLint proj, image, dst, matrix, matrixOffset, dstRect;
  void locate() {
    proj = glGetUniformLocation(id, "uProj");
    image = glGetUniformLocation(id, "uImage0");
    dst = glGetUniformLocation(id, "uDst");
    matrix = glGetUniformLocation(id, "uMatrix");
    matrixOffset = glGetUniformLocation(id, "uMatrixOffset");
    dstRect = glGetUniformLocation(id, "uDstRect");
  }
};

// The built-in program a blend mode draws with. The normal blend is done by GL's
// blending: LAYER and SHADER draw as NORMAL.
int programMode(display::BlendMode mode);

// Lets the driver's shader compiler drop what it keeps between compiles (Mesa's
// GLSL built-in functions, about 5 MB) once the programs a frame needed are
// built: most are built in the first frames, and a later one rebuilds it (a few
// milliseconds).
void releaseCompilerIfUsed();

// Notes that this frame let go of much memory (the compiler's, decoded pictures).
void noteReleasedMemory();
// What was let go of lies in holes between blocks still held: the allocator keeps
// those pages unless asked to give them back (over 1 MB after a scene's first frame).
void returnReleasedMemory();

}  // namespace platform::gl
