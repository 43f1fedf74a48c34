/*
 * Forwards calls to the matching OpenGL functions through epoxy, acting on whatever context is
 * current. Along the way it turns strings and vectors into pointers and counts, and returns GL's
 * out-parameters as values. Negative locations and lookups on program 0 are stopped here instead
 * of reaching GL. No GL error is checked on the way; callers poll getError.
 */
#include "platform/gl/GLContext.h"

#include <epoxy/gl.h>

namespace platform::gl {

unsigned GLContext::createBuffer() {
  GLuint b = 0;
  glGenBuffers(1, &b);
  return b;
}
void GLContext::deleteBuffer(unsigned b) { glDeleteBuffers(1, &b); }
void GLContext::bindBuffer(unsigned t, unsigned b) { glBindBuffer(t, b); }
void GLContext::bufferData(unsigned t, const std::vector<float>& d, unsigned usage) {
  // GL wants the size in bytes, so 6 floats pass 24. The data is copied before the call returns,
  // and the vector may then be changed or freed.
  glBufferData(t, static_cast<GLsizeiptr>(d.size() * sizeof(float)), d.data(), usage);
}
unsigned GLContext::createShader(unsigned type) { return glCreateShader(type); }
void GLContext::shaderSource(unsigned s, const std::string& src) {
  const char* p = src.c_str();
  // A null length array makes GL read up to the terminating NUL. GL keeps its own copy of the
  // text, so src need not outlive the call.
  glShaderSource(s, 1, &p, nullptr);
}
void GLContext::compileShader(unsigned s) { glCompileShader(s); }
int GLContext::getShaderParameter(unsigned s, unsigned pname) {
  // GL leaves v alone when the query fails, so a bad shader name reads as 0, the same as a failed
  // compile status.
  GLint v = 0;
  glGetShaderiv(s, pname, &v);
  return v;
}
std::string GLContext::getShaderInfoLog(unsigned s) {
  GLint len = 0;
  // The reported length includes the terminating NUL: a five-character message gives 6. The buffer
  // is sized for that, and the trailing NULs are then stripped so the string's size matches its
  // text.
  glGetShaderiv(s, GL_INFO_LOG_LENGTH, &len);
  std::string log(static_cast<size_t>(len > 0 ? len : 0), '\0');
  if (len > 0) glGetShaderInfoLog(s, len, nullptr, log.data());
  while (!log.empty() && log.back() == '\0') log.pop_back();
  return log;
}
void GLContext::deleteShader(unsigned s) { glDeleteShader(s); }
unsigned GLContext::createProgram() { return glCreateProgram(); }
void GLContext::attachShader(unsigned p, unsigned s) { glAttachShader(p, s); }
void GLContext::linkProgram(unsigned p) { glLinkProgram(p); }
int GLContext::getProgramParameter(unsigned p, unsigned pname) {
  GLint v = 0;
  glGetProgramiv(p, pname, &v);
  return v;
}
std::string GLContext::getProgramInfoLog(unsigned p) {
  GLint len = 0;
  glGetProgramiv(p, GL_INFO_LOG_LENGTH, &len);
  std::string log(static_cast<size_t>(len > 0 ? len : 0), '\0');
  if (len > 0) glGetProgramInfoLog(p, len, nullptr, log.data());
  while (!log.empty() && log.back() == '\0') log.pop_back();
  return log;
}
void GLContext::useProgram(unsigned p) { glUseProgram(p); }
void GLContext::deleteProgram(unsigned p) { glDeleteProgram(p); }
int GLContext::getAttribLocation(unsigned p, const std::string& n) {
  // Asking GL about program 0 would raise an error; -1 lets the caller carry on, since the
  // attribute calls skip it.
  return p ? glGetAttribLocation(p, n.c_str()) : -1;
}
int GLContext::getUniformLocation(unsigned p, const std::string& n) {
  return p ? glGetUniformLocation(p, n.c_str()) : -1;
}
void GLContext::enableVertexAttribArray(int i) {
  // Cast to unsigned, -1 would become 4294967295 and raise GL_INVALID_VALUE.
  if (i >= 0) glEnableVertexAttribArray(static_cast<GLuint>(i));
}
void GLContext::disableVertexAttribArray(int i) {
  if (i >= 0) glDisableVertexAttribArray(static_cast<GLuint>(i));
}
void GLContext::vertexAttribPointer(int i, int size, unsigned type, bool norm, int stride, int offset) {
  if (i < 0) return;
  // With a buffer bound to ARRAY_BUFFER, GL reads the pointer argument as a byte offset into it,
  // hence the cast from an integer.
  glVertexAttribPointer(static_cast<GLuint>(i), size, type, norm ? GL_TRUE : GL_FALSE, stride,
                        reinterpret_cast<void*>(static_cast<intptr_t>(offset)));
}
void GLContext::uniform1i(int l, int v) {
  if (l >= 0) glUniform1i(l, v);
}
void GLContext::uniform1f(int l, float v) {
  if (l >= 0) glUniform1f(l, v);
}
void GLContext::uniform2f(int l, float a, float b) {
  if (l >= 0) glUniform2f(l, a, b);
}
void GLContext::uniform3f(int l, float a, float b, float c) {
  if (l >= 0) glUniform3f(l, a, b, c);
}
void GLContext::uniform4f(int l, float a, float b, float c, float d) {
  if (l >= 0) glUniform4f(l, a, b, c, d);
}
void GLContext::uniform1fv(int l, const std::vector<float>& v) {
  // The count is in array elements, one float each.
  if (l >= 0 && !v.empty()) glUniform1fv(l, static_cast<GLsizei>(v.size()), v.data());
}
void GLContext::uniformMatrix4fv(int l, bool transpose, const std::vector<float>& v) {
  // One matrix takes 16 floats and the division drops any remainder: 40 floats send 2 matrices,
  // and fewer than 16 send nothing.
  if (l >= 0 && v.size() >= 16)
    glUniformMatrix4fv(l, static_cast<GLsizei>(v.size() / 16), transpose ? GL_TRUE : GL_FALSE, v.data());
}
void GLContext::activeTexture(unsigned u) { glActiveTexture(u); }
void GLContext::bindTexture(unsigned t, unsigned tex) { glBindTexture(t, tex); }
void GLContext::texParameteri(unsigned t, unsigned p, int v) { glTexParameteri(t, p, v); }
void GLContext::texImage2D(unsigned t, int level, int internalFormat, int w, int h, int border, unsigned format,
                           unsigned type, const void* pixels) {
  glTexImage2D(t, level, internalFormat, w, h, border, format, type, pixels);
}
void GLContext::enable(unsigned c) {
  // Fixed-function texturing is not part of the core style this renderer uses.
  if (c == GL_TEXTURE_2D) return;
  glEnable(c);
}
void GLContext::disable(unsigned c) {
  // Mirrors enable: a core profile would answer this with GL_INVALID_ENUM, which a later getError
  // would report against some unrelated call.
  if (c == GL_TEXTURE_2D) return;
  glDisable(c);
}
void GLContext::bindFramebuffer(unsigned t, unsigned f) { glBindFramebuffer(t, f); }
unsigned GLContext::checkFramebufferStatus(unsigned t) { return glCheckFramebufferStatus(t); }
void GLContext::viewport(int x, int y, int w, int h) { glViewport(x, y, w, h); }
void GLContext::clearColor(float r, float g, float b, float a) { glClearColor(r, g, b, a); }
void GLContext::clear(unsigned m) { glClear(m); }
void GLContext::drawArrays(unsigned mode, int first, int count) { glDrawArrays(mode, first, count); }
unsigned GLContext::getError() { return glGetError(); }
int GLContext::getParameter(unsigned p) {
  GLint v = 0;
  // v has room for one integer, so p must name a single-valued state such as GL_MAX_TEXTURE_SIZE,
  // not GL_VIEWPORT, which writes four.
  glGetIntegerv(p, &v);
  return v;
}

}  // namespace platform::gl
