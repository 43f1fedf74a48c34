// The renderer's programs: the built-in ones, one per blend mode, texel form and
// colour matrix, built from one shader source on first use; and the programs of
// custom shaders, linked once for each pair of sources and shared.
#include "platform/gl/Renderer.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <utility>

#include "platform/Trace.h"
#include "platform/gl/GLTexture.h"
#include "platform/gl/RendererInternals.h"
#include "platform/gl/Shader.h"

namespace platform::gl {

using display::BlendMode;

namespace {

const char* kVertex = R"(#ifdef GL_ES
precision mediump float;
#endif
attribute vec2 aPos;
attribute vec2 aUV;
attribute vec4 aMul;
attribute vec4 aOff;
uniform vec4 uProj;
varying vec2 vTexCoord;
varying vec4 vMul;
varying vec4 vOff;
void main() {
  vTexCoord = aUV;
  vMul = aMul;
  vOff = aOff;
  gl_Position = vec4(aPos.x * uProj.x + uProj.z, aPos.y * uProj.y + uProj.w, 0.0, 1.0);
}
)";

// Colour work runs on straight colour; the output is premultiplied. One
// program per variant (blend mode, texel form, colour matrix), chosen by the
// macros put in front, so each draws with only the work it needs.
const char* kFragment = R"(
uniform sampler2D uImage0;
#if COLOR_MATRIX
uniform mat4 uMatrix;
uniform vec4 uMatrixOffset;
#endif
#if MODE != 10
uniform sampler2D uDst;
uniform vec4 uDstRect;
#endif
varying vec2 vTexCoord;
varying vec4 vMul;
varying vec4 vOff;

#if MODE != 10
float ch(float S, float Sa, float D, float Da) {
#if MODE == 0
  return min(1.0, S + D);
#elif MODE == 14
  return max(0.0, D - S);
#elif MODE == 9
  return S * D + S * (1.0 - Da) + D * (1.0 - Sa);
#elif MODE == 12
  return S + D - S * D;
#elif MODE == 8
  return max(S * Da, D * Sa) + S * (1.0 - Da) + D * (1.0 - Sa);
#elif MODE == 2
  return min(S * Da, D * Sa) + S * (1.0 - Da) + D * (1.0 - Sa);
#elif MODE == 3
  return S + D - 2.0 * min(S * Da, D * Sa);
#elif MODE == 11
  float k = (2.0 * D <= Da) ? 2.0 * S * D : Sa * Da - 2.0 * (Da - D) * (Sa - S);
  return S * (1.0 - Da) + D * (1.0 - Sa) + k;
#elif MODE == 5
  float k = (2.0 * S <= Sa) ? 2.0 * S * D : Sa * Da - 2.0 * (Da - D) * (Sa - S);
  return S * (1.0 - Da) + D * (1.0 - Sa) + k;
#elif MODE == 6
  return (Da - D) * Sa + D * (1.0 - Sa);
#elif MODE == 1
  return D * Sa;
#elif MODE == 4
  return D * (1.0 - Sa);
#else
  return S + D * (1.0 - Sa);
#endif
}
#endif

void main() {
  vec4 c = texture2D(uImage0, vTexCoord);
#if !STRAIGHT
  if (c.a > 0.0) c.rgb = c.rgb / c.a;
#endif
#if COLOR_MATRIX
  c = clamp(uMatrix * c + uMatrixOffset, 0.0, 1.0);
#endif
  c = clamp(c * vMul + vOff, 0.0, 1.0);
  vec4 s = vec4(c.rgb * c.a, c.a);
#if MODE == 10
  gl_FragColor = s;
#else
  vec4 d = texture2D(uDst, (gl_FragCoord.xy - uDstRect.xy) / uDstRect.zw);
#if MODE == 0
  float A = min(1.0, s.a + d.a);
#elif MODE == 6
  float A = d.a;
#elif MODE == 1
  float A = d.a * s.a;
#elif MODE == 4
  float A = d.a * (1.0 - s.a);
#else
  float A = s.a + d.a * (1.0 - s.a);
#endif
  vec3 o = vec3(ch(s.r, s.a, d.r, d.a), ch(s.g, s.a, d.g, d.a), ch(s.b, s.a, d.b, d.a));
  gl_FragColor = vec4(clamp(o, 0.0, A), A);
#endif
}
)";

std::string fragmentVariant(int mode, bool straight, bool colorMatrix) {
  return "#ifdef GL_ES\nprecision mediump float;\n#endif\n#define MODE " + std::to_string(mode) +
         "\n#define STRAIGHT " + (straight ? "1" : "0") + "\n#define COLOR_MATRIX " + (colorMatrix ? "1" : "0") + "\n" +
         kFragment;
}

// Set by every compile: the driver's shader compiler holds what it built for it.
bool gCompilerUsed = false;

GLuint compile(GLenum type, const std::string& src, std::string& err) {
  gCompilerUsed = true;
  GLuint s = glCreateShader(type);
  const char* p = src.c_str();
  glShaderSource(s, 1, &p, nullptr);
  glCompileShader(s);
  GLint ok = 0;
  glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    char log[2048];
    glGetShaderInfoLog(s, sizeof log, nullptr, log);
    err = log;
    glDeleteShader(s);
    return 0;
  }
  return s;
}

GLuint link(const std::string& vs, const std::string& fs, std::string& err) {
  GLuint v = compile(GL_VERTEX_SHADER, vs, err);
  if (!v) return 0;
  GLuint f = compile(GL_FRAGMENT_SHADER, fs, err);
  if (!f) {
    glDeleteShader(v);
    return 0;
  }
  GLuint p = glCreateProgram();
  glAttachShader(p, v);
  glAttachShader(p, f);
  glBindAttribLocation(p, 0, "aPos");
  glBindAttribLocation(p, 1, "aUV");
  glBindAttribLocation(p, 2, "aMul");
  glBindAttribLocation(p, 3, "aOff");
  glLinkProgram(p);
  glDeleteShader(v);
  glDeleteShader(f);
  GLint ok = 0;
  glGetProgramiv(p, GL_LINK_STATUS, &ok);
  if (!ok) {
    char log[2048];
    glGetProgramInfoLog(p, sizeof log, nullptr, log);
    err = log;
    glDeleteProgram(p);
    return 0;
  }
  return p;
}

}  // namespace

int programMode(BlendMode mode) {
  return mode == BlendMode::LAYER || mode == BlendMode::SHADER ? static_cast<int>(BlendMode::NORMAL)
                                                               : static_cast<int>(mode);
}

void releaseCompilerIfUsed() {
  if (!gCompilerUsed) return;
  gCompilerUsed = false;
  if (!epoxy_is_desktop_gl() || epoxy_gl_version() >= 41 || epoxy_has_gl_extension("GL_ARB_ES2_compatibility")) {
    glReleaseShaderCompiler();
    noteReleasedMemory();
  }
}

Renderer::Program* Renderer::program(BlendMode mode, bool straight, bool colorMatrix) {
  const int m = programMode(mode);
  auto& slot = programs_[static_cast<size_t>(m * 4 + (straight ? 2 : 0) + (colorMatrix ? 1 : 0))];
  if (!slot) {
    slot = std::make_unique<Program>();
    std::string err;
    slot->id = link(kVertex, fragmentVariant(m, straight, colorMatrix), err);
    if (slot->id) {
      slot->locate();
    } else {
      slot->failed = true;
      trace(1, "GL program failed: " + err);
    }
  }
  return slot->failed ? nullptr : slot.get();
}

Renderer::Program* Renderer::useProgram(BlendMode mode, bool straight, bool colorMatrix) {
  Program* p = program(mode, straight, colorMatrix);
  if (!p) return nullptr;
  glUseProgram(p->id);
  if (p->targetVersion != targetVersion_) {
    const Target& t = target_;
    float sy = t.flipY ? -2.0f / t.height : 2.0f / t.height;
    glUniform4f(p->proj, 2.0f / t.width, sy, -1.0f, t.flipY ? 1.0f : -1.0f);
    glUniform1i(p->image, 0);
    glUniform1i(p->dst, 1);
    p->targetVersion = targetVersion_;
  }
  return p;
}

namespace {

// Every active uniform of the current program `p` set to zero, as a freshly linked
// program has them.
void zeroUniforms(GLuint p) {
  GLint count = 0;
  glGetProgramiv(p, GL_ACTIVE_UNIFORMS, &count);
  static const float zeros[16 * 16] = {};
  static const GLint izeros[16 * 16] = {};
  for (GLint i = 0; i < count; ++i) {
    char name[256];
    GLsizei length = 0;
    GLint size = 0;
    GLenum type = 0;
    glGetActiveUniform(p, static_cast<GLuint>(i), sizeof name, &length, &size, &type, name);
    const GLint loc = glGetUniformLocation(p, name);
    if (loc < 0) continue;
    const GLsizei n = std::min<GLint>(size, 16);
    switch (type) {
      case GL_FLOAT: glUniform1fv(loc, n, zeros); break;
      case GL_FLOAT_VEC2: glUniform2fv(loc, n, zeros); break;
      case GL_FLOAT_VEC3: glUniform3fv(loc, n, zeros); break;
      case GL_FLOAT_VEC4: glUniform4fv(loc, n, zeros); break;
      case GL_FLOAT_MAT2: glUniformMatrix2fv(loc, n, GL_FALSE, zeros); break;
      case GL_FLOAT_MAT3: glUniformMatrix3fv(loc, n, GL_FALSE, zeros); break;
      case GL_FLOAT_MAT4: glUniformMatrix4fv(loc, n, GL_FALSE, zeros); break;
      case GL_INT_VEC2:
      case GL_BOOL_VEC2: glUniform2iv(loc, n, izeros); break;
      case GL_INT_VEC3:
      case GL_BOOL_VEC3: glUniform3iv(loc, n, izeros); break;
      case GL_INT_VEC4:
      case GL_BOOL_VEC4: glUniform4iv(loc, n, izeros); break;
      default: glUniform1iv(loc, n, izeros); break;  // int, bool and samplers
    }
  }
}

void setUniform(GLint loc, const std::vector<float>& v) {
  switch (v.size()) {
    case 1: glUniform1fv(loc, 1, v.data()); break;
    case 2: glUniform2fv(loc, 1, v.data()); break;
    case 3: glUniform3fv(loc, 1, v.data()); break;
    case 4: glUniform4fv(loc, 1, v.data()); break;
    case 16: glUniformMatrix4fv(loc, 1, GL_FALSE, v.data()); break;
    default: glUniform1fv(loc, static_cast<GLsizei>(v.size()), v.data()); break;
  }
}

void setUniform(GLint loc, const std::vector<int>& v) {
  switch (v.size()) {
    case 1: glUniform1iv(loc, 1, v.data()); break;
    case 2: glUniform2iv(loc, 1, v.data()); break;
    case 3: glUniform3iv(loc, 1, v.data()); break;
    case 4: glUniform4iv(loc, 1, v.data()); break;
    default: glUniform1iv(loc, static_cast<GLsizei>(v.size()), v.data()); break;
  }
}

// The shader's values set on its current program and kept as the ones it gave.
template <class Values>
void giveValues(GLuint p, const std::map<std::string, Values>& values, std::map<std::string, Values>& given) {
  for (auto& [name, v] : values) {
    GLint loc = glGetUniformLocation(p, name.c_str());
    if (loc < 0 || v.empty()) continue;
    setUniform(loc, v);
    auto& kept = given[name];
    if (kept != v) kept = v;
  }
}
}  // namespace

// A linked program of one vertex and fragment source, shared by the shaders of those
// sources; it holds the uniform values of the shader that drew with it last.
struct SharedShaderProgram {
  GLuint id = 0;
  uint64_t generation = 0;
  std::string error;
  uint64_t user = 0;  // that shader's serial
  ~SharedShaderProgram() {
    if (id && generation == currentContextGeneration()) glDeleteProgram(id);
  }
};

namespace {
// What a shader keeps of the program it draws with: the program, the sources it was
// taken for, and the values the shader gave its uniforms.
struct ShaderUse {
  std::shared_ptr<SharedShaderProgram> program;
  std::string vertex, fragment;
  uint64_t serial = 0;  // tells one shader from another
  std::map<std::string, std::vector<float>> floats;
  std::map<std::string, std::vector<int>> ints;
};
}  // namespace

// Shaders of the same sources share one program, linked once: a new shader object
// for each copy of an effect no longer compiles and links its sources again. The
// program is made current.
GLuint Renderer::programFor(Shader& sh) {
  auto use = std::static_pointer_cast<ShaderUse>(sh.glProgram);
  if (!use) {
    use = std::make_shared<ShaderUse>();
    static uint64_t serials = 0;
    use->serial = ++serials;
    sh.glProgram = use;
  }
  auto& prog = use->program;
  if (!prog || prog->generation != currentContextGeneration() || use->vertex != sh.glVertexSource ||
      use->fragment != sh.glFragmentSource) {
    auto& shared = shaderPrograms_[{sh.glVertexSource, sh.glFragmentSource}];
    prog = shared.lock();
    if (!prog || prog->generation != currentContextGeneration()) {
      prog = std::make_shared<SharedShaderProgram>();
      prog->generation = currentContextGeneration();
      prog->id = link(sh.glVertexSource, sh.glFragmentSource, prog->error);
      ++stats_.programLinks;
      if (!prog->id) trace(1, "Shader failed: " + prog->error);
      shared = prog;
    }
    use->vertex = sh.glVertexSource;
    use->fragment = sh.glFragmentSource;
    sh.compileError = prog->error;
  }
  if (!prog->id) return 0;
  glUseProgram(prog->id);
  // Taken over from another shader: back to a fresh program's values, then this
  // shader's own, so that it draws as it did with a program of its own.
  if (prog->user != use->serial) {
    zeroUniforms(prog->id);
    for (auto& [name, v] : use->floats) setUniform(glGetUniformLocation(prog->id, name.c_str()), v);
    for (auto& [name, v] : use->ints) setUniform(glGetUniformLocation(prog->id, name.c_str()), v);
    prog->user = use->serial;
  }
  return prog->id;
}

void Renderer::drawShaderQuad(const render::DrawQuad& q) {
  GLuint p = programFor(*q.shader);
  if (!p) return;
  for (GLuint i = 0; i < 4; ++i) glDisableVertexAttribArray(i);
  // Pixels to clip space, column by column.
  float W = static_cast<float>(target_.width), H = static_cast<float>(target_.height);
  float sy = target_.flipY ? -2.0f / H : 2.0f / H;
  float mat[16] = {2.0f / W, 0, 0, 0, 0, sy, 0, 0, 0, 0, 1, 0, -1, target_.flipY ? 1.0f : -1.0f, 0, 1};
  glUniformMatrix4fv(glGetUniformLocation(p, "openfl_Matrix"), 1, GL_FALSE, mat);
  const auto& ct = q.colorTransform;
  bool hasCT = !(ct.redMultiplier == 1 && ct.greenMultiplier == 1 && ct.blueMultiplier == 1 && ct.redOffset == 0 &&
                 ct.greenOffset == 0 && ct.blueOffset == 0 && ct.alphaOffset == 0);
  glUniform1i(glGetUniformLocation(p, "openfl_HasColorTransform"), hasCT ? 1 : 0);
  glUniform2f(glGetUniformLocation(p, "openfl_TextureSize"), static_cast<float>(q.texture->width()),
              static_cast<float>(q.texture->height()));
  glUniform1i(glGetUniformLocation(p, "openfl_Texture"), 0);
  auto& use = *std::static_pointer_cast<ShaderUse>(q.shader->glProgram);
  giveValues(p, q.shader->floatParameters(), use.floats);
  giveValues(p, q.shader->intParameters(), use.ints);
  bindTexture(0, *q.texture, q.smooth, nullptr);
  setScissor(q.clip);
  // Six vertices of 15 floats: position (4), texture (2), alpha, multiplier (4), offset (4).
  std::vector<float> quad;
  std::vector<float> base;
  pushQuad(q, base);
  for (size_t i = 0; i < 6; ++i) {
    const float* b = &base[i * kFloatsPerVertex];
    quad.insert(quad.end(), {b[0], b[1], 0.0f, 1.0f, b[2], b[3], static_cast<float>(ct.alphaMultiplier),
                             static_cast<float>(ct.redMultiplier), static_cast<float>(ct.greenMultiplier),
                             static_cast<float>(ct.blueMultiplier), 1.0f, static_cast<float>(ct.redOffset),
                             static_cast<float>(ct.greenOffset), static_cast<float>(ct.blueOffset),
                             static_cast<float>(ct.alphaOffset)});
  }
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(quad.size() * sizeof(float)), quad.data(), GL_STREAM_DRAW);
  const GLsizei stride = 15 * sizeof(float);
  struct Attr {
    const char* name;
    int size;
    int offset;
  };
  const Attr attrs[] = {{"openfl_Position", 4, 0},
                        {"openfl_TextureCoord", 2, 4},
                        {"openfl_Alpha", 1, 6},
                        {"openfl_ColorMultiplier", 4, 7},
                        {"openfl_ColorOffset", 4, 11}};
  std::vector<GLuint> enabled;
  for (auto& a : attrs) {
    GLint loc = glGetAttribLocation(p, a.name);
    if (loc < 0) continue;
    glEnableVertexAttribArray(static_cast<GLuint>(loc));
    glVertexAttribPointer(static_cast<GLuint>(loc), a.size, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(static_cast<size_t>(a.offset) * sizeof(float)));
    enabled.push_back(static_cast<GLuint>(loc));
  }
  glDrawArrays(GL_TRIANGLES, 0, 6);
  ++stats_.drawCalls;
  for (GLuint l : enabled) glDisableVertexAttribArray(l);
  bindQuadBuffer();
}

}  // namespace platform::gl
