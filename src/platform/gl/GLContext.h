/*
 * Offers GL calls and the enum values they take as one class, so callers need no GL header. The
 * class has no fields: bindings, the program in use and pending errors all live in the GL context,
 * and every instance sees the same ones. A pass compiles and links its shaders, looks up
 * locations, then binds, sets uniforms and draws. Nothing is freed automatically, so whoever
 * creates an object deletes it while its context is current.
 */
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace platform::gl {

// A thin WebGL-style face of the current OpenGL context, for code that issues
// its own GL calls (full-screen passes). Objects are plain GL names; a
// location of -1 means "not found" and is ignored by the uniform calls.
class GLContext {
 public:
  // The clear bits are distinct and combine with OR: colour and depth together are 0x4100.
  static constexpr unsigned DEPTH_BUFFER_BIT = 0x0100;
  static constexpr unsigned STENCIL_BUFFER_BIT = 0x0400;
  static constexpr unsigned COLOR_BUFFER_BIT = 0x4000;
  static constexpr unsigned TRIANGLES = 0x0004;
  static constexpr unsigned TRIANGLE_STRIP = 0x0005;
  static constexpr unsigned ARRAY_BUFFER = 0x8892;
  static constexpr unsigned ELEMENT_ARRAY_BUFFER = 0x8893;
  // Usage values are hints about how often the data changes; they do not restrict what may be done
  // with the buffer.
  static constexpr unsigned STATIC_DRAW = 0x88E4;
  static constexpr unsigned DYNAMIC_DRAW = 0x88E8;
  static constexpr unsigned STREAM_DRAW = 0x88E0;
  static constexpr unsigned FLOAT = 0x1406;
  static constexpr unsigned UNSIGNED_BYTE = 0x1401;
  static constexpr unsigned UNSIGNED_SHORT = 0x1403;
  static constexpr unsigned FRAGMENT_SHADER = 0x8B30;
  static constexpr unsigned VERTEX_SHADER = 0x8B31;
  static constexpr unsigned COMPILE_STATUS = 0x8B81;
  static constexpr unsigned LINK_STATUS = 0x8B82;
  static constexpr unsigned VALIDATE_STATUS = 0x8B83;
  static constexpr unsigned TEXTURE_2D = 0x0DE1;
  // Texture units are numbered consecutively from here: unit 2 is TEXTURE0 + 2, or 0x84C2.
  static constexpr unsigned TEXTURE0 = 0x84C0;
  static constexpr unsigned TEXTURE_MIN_FILTER = 0x2801;
  static constexpr unsigned TEXTURE_MAG_FILTER = 0x2800;
  static constexpr unsigned TEXTURE_WRAP_S = 0x2802;
  static constexpr unsigned TEXTURE_WRAP_T = 0x2803;
  static constexpr unsigned NEAREST = 0x2600;
  static constexpr unsigned LINEAR = 0x2601;
  static constexpr unsigned CLAMP_TO_EDGE = 0x812F;
  static constexpr unsigned RGB = 0x1907;
  static constexpr unsigned RGBA = 0x1908;
  static constexpr unsigned FRAMEBUFFER = 0x8D40;
  static constexpr unsigned FRAMEBUFFER_COMPLETE = 0x8CD5;
  static constexpr unsigned FRAMEBUFFER_INCOMPLETE_ATTACHMENT = 0x8CD6;
  static constexpr unsigned FRAMEBUFFER_UNSUPPORTED = 0x8CDD;
  static constexpr unsigned BLEND = 0x0BE2;
  static constexpr unsigned SCISSOR_TEST = 0x0C11;
  static constexpr unsigned MAX_TEXTURE_SIZE = 0x0D33;
  static constexpr unsigned NO_ERROR = 0;

  unsigned createBuffer();
  void deleteBuffer(unsigned buffer);
  void bindBuffer(unsigned target, unsigned buffer);
  // Replaces the whole store of the buffer bound to target, so bindBuffer comes first.
  void bufferData(unsigned target, const std::vector<float>& data, unsigned usage);
  unsigned createShader(unsigned type);
  void shaderSource(unsigned shader, const std::string& source);
  void compileShader(unsigned shader);
  int getShaderParameter(unsigned shader, unsigned pname);
  std::string getShaderInfoLog(unsigned shader);
  // GL puts off the deletion while the shader is attached to a program, so it may be called
  // straight after linking.
  void deleteShader(unsigned shader);
  unsigned createProgram();
  void attachShader(unsigned program, unsigned shader);
  // Failure is not reported here; read LINK_STATUS afterwards. Look up locations after linking, as
  // a new link may change them.
  void linkProgram(unsigned program);
  int getProgramParameter(unsigned program, unsigned pname);
  std::string getProgramInfoLog(unsigned program);
  void useProgram(unsigned program);
  void deleteProgram(unsigned program);
  int getAttribLocation(unsigned program, const std::string& name);
  // Also -1 for a uniform that the linker dropped because the shader does not use it.
  int getUniformLocation(unsigned program, const std::string& name);
  void enableVertexAttribArray(int index);
  void disableVertexAttribArray(int index);
  // Stride and offset are in bytes, and stride 0 means tightly packed. Two floats of position
  // followed by two of texture coordinates need stride 16, with offset 8 for the second pair. The
  // buffer bound to ARRAY_BUFFER at this moment is the one recorded.
  void vertexAttribPointer(int index, int size, unsigned type, bool normalized, int stride, int offset);
  // Uniform calls write to the program in use, so useProgram comes first. A sampler takes the
  // unit's index, 0 for TEXTURE0, not the enum value.
  void uniform1i(int location, int v);
  void uniform1f(int location, float v);
  void uniform2f(int location, float a, float b);
  void uniform3f(int location, float a, float b, float c);
  void uniform4f(int location, float a, float b, float c, float d);
  void uniform1fv(int location, const std::vector<float>& v);
  void uniformMatrix4fv(int location, bool transpose, const std::vector<float>& v);
  void activeTexture(unsigned unit);
  void bindTexture(unsigned target, unsigned texture);
  void texParameteri(unsigned target, unsigned pname, int value);
  void texImage2D(unsigned target, int level, int internalFormat, int width, int height, int border, unsigned format,
                  unsigned type, const void* pixels);
  void enable(unsigned cap);
  void disable(unsigned cap);
  void bindFramebuffer(unsigned target, unsigned framebuffer);
  unsigned checkFramebufferStatus(unsigned target);
  void viewport(int x, int y, int width, int height);
  void clearColor(float r, float g, float b, float a);
  void clear(unsigned mask);
  // Counts vertices, not triangles: a quad is 6 as TRIANGLES but 4 as TRIANGLE_STRIP.
  void drawArrays(unsigned mode, int first, int count);
  // Reading an error also clears it.
  unsigned getError();
  int getParameter(unsigned pname);  // integer parameters
};

}  // namespace platform::gl
