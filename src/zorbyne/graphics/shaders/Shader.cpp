/*
 * Compiles a list of GLSL stages into one program and sets linked only if the compiles and the
 * link succeed, so callers must test linked before drawing with it.
 */
#include "zorbyne/graphics/shaders/Shader.h"

#include "zorbyne/utils/Log.h"

namespace zorbyne::graphics::shaders {

using GL = platform::gl::GLContext;
using utils::Log;

// Failure is logged, not thrown. The program name exists even then, and the owner still has to
// delete it.
Shader::Shader(GL& gl, const std::vector<ShaderSource>& sources) : gl_(&gl) {
  program = gl.createProgram();
  for (const ShaderSource& s : sources) {
    unsigned stage = compile(s.src, s.fragment ? GL::FRAGMENT_SHADER : GL::VERTEX_SHADER);
    // The rest is not compiled and the program is never linked.
    if (!stage) return;
    gl.attachShader(program, stage);
    // GL only marks an attached stage for deletion and frees it along with the program, so linking
    // still works.
    gl.deleteShader(stage);
  }
  gl.linkProgram(program);
  if (gl.getProgramParameter(program, GL::LINK_STATUS) == 0) {
    Log::error(gl.getProgramInfoLog(program));
    Log::error("VALIDATE_STATUS: " + std::to_string(gl.getProgramParameter(program, GL::VALIDATE_STATUS)));
    Log::error("ERROR: " + std::to_string(gl.getError()));
    return;
  }
  linked = true;
}

// Returns 0, which GL never uses as a shader name, after logging the failure.
unsigned Shader::compile(const std::string& source, unsigned type) {
  unsigned s = gl_->createShader(type);
  gl_->shaderSource(s, source);
  gl_->compileShader(s);
  if (gl_->getShaderParameter(s, GL::COMPILE_STATUS) == 0) {
    Log::error(gl_->getShaderInfoLog(s));
    Log::error("From source:\n" + source);
    gl_->deleteShader(s);
    return 0;
  }
  return s;
}

// An unlinked program has no locations to query, so the answer is -1 without asking GL.
std::int32_t Shader::attribute(const std::string& name) { return linked ? gl_->getAttribLocation(program, name) : -1; }

std::int32_t Shader::uniform(const std::string& name) { return linked ? gl_->getUniformLocation(program, name) : -1; }

void Shader::bind() { gl_->useProgram(program); }

}  // namespace zorbyne::graphics::shaders
