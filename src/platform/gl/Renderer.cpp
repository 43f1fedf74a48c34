#include "platform/gl/Renderer.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <utility>

#include "platform/FreedMemory.h"
#include "platform/Trace.h"
#include "platform/bitmap/PNG.h"
#include "platform/bitmap/Pixel.h"
#include "platform/gl/GLTexture.h"
#include "platform/gl/RenderTexture.h"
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

// The normal blend is done by GL's blending: LAYER and SHADER draw as NORMAL.
int programMode(BlendMode mode) {
  return mode == BlendMode::LAYER || mode == BlendMode::SHADER ? static_cast<int>(BlendMode::NORMAL)
                                                               : static_cast<int>(mode);
}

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

// A group of one plain textured quad whose picture lands on whole target pixels
// looks the same as that quad drawn straight with the group's blend mode, colour
// and bounds, without a picture of its own (a full-screen tint drawn with the
// multiply mode is one of these).
std::optional<render::DrawQuad> drawnStraight(const render::DrawQuad& g) {
  if (g.group->size() != 1 || !g.areaFilters.empty() || g.shader) return std::nullopt;
  const auto& m = g.matrix;
  const auto& r = g.srcRect;
  if (r.x != 0 || r.y != 0 || r.width != std::floor(r.width) || r.height != std::floor(r.height)) return std::nullopt;
  if (m.a != 1 || m.b != 0 || m.c != 0 || m.d != 1 || m.tx != std::floor(m.tx) || m.ty != std::floor(m.ty))
    return std::nullopt;
  const render::DrawQuad& c = g.group->front();
  if (!c.texture || c.group || c.custom || c.shader || c.colorMatrix || !c.areaFilters.empty()) return std::nullopt;
  if (c.blendMode != BlendMode::NORMAL && c.blendMode != BlendMode::LAYER) return std::nullopt;
  // One of the two colour changes must be none, so they need not be merged.
  const bool childKeepsColour = c.colorTransform.isIdentity();
  if (!childKeepsColour && (!g.colorTransform.isIdentity() || g.colorMatrix)) return std::nullopt;
  render::DrawQuad q = c;
  q.matrix.translate(m.tx, m.ty);
  geom::Rectangle bounds(m.tx, m.ty, r.width, r.height);
  if (c.clip) bounds = bounds.intersection({c.clip->x + m.tx, c.clip->y + m.ty, c.clip->width, c.clip->height});
  if (g.clip) bounds = bounds.intersection(*g.clip);
  q.clip = bounds;
  q.blendMode = g.blendMode;
  if (childKeepsColour) {
    q.colorTransform = g.colorTransform;
    q.colorMatrix = g.colorMatrix;
  }
  return q;
}

constexpr int kFloatsPerVertex = 12;
// Pixels premultiplied per texture upload step.
constexpr int kUploadBandPixels = 16384;

bool gAvailable = false;

// Lets the driver's shader compiler drop what it keeps between compiles (Mesa's
// GLSL built-in functions, about 5 MB) once the programs a frame needed are
// built: most are built in the first frames, and a later one rebuilds it (a few
// milliseconds).
// Set when a frame let go of much memory (the compiler's, decoded pictures).
bool gReleasedMemory = false;

void releaseCompilerIfUsed() {
  if (!gCompilerUsed) return;
  gCompilerUsed = false;
  if (!epoxy_is_desktop_gl() || epoxy_gl_version() >= 41 || epoxy_has_gl_extension("GL_ARB_ES2_compatibility")) {
    glReleaseShaderCompiler();
    gReleasedMemory = true;
  }
}

// What was let go of lies in holes between blocks still held: the allocator keeps
// those pages unless asked to give them back (over 1 MB after a scene's first frame).
void returnReleasedMemory() {
  if (!gReleasedMemory) return;
  gReleasedMemory = false;
  returnFreedMemory();
}

}  // namespace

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

bool Renderer::available() { return gAvailable; }

namespace {
Renderer* gCurrentRenderer = nullptr;
}

Renderer* Renderer::current() { return gAvailable ? gCurrentRenderer : nullptr; }

void Renderer::uploadTexture(bitmap::BitmapData& bd, bool disposeSoftware) {
  textureFor(bd);
  if (disposeSoftware && bd.gpu()) bd.disposeSoftwareBuffer();
}

std::shared_ptr<bitmap::BitmapData> Renderer::createTextureBitmap(int size) {
  RenderTexture rt(size, size);
  return rt.releaseAsBitmap();
}

void Renderer::clearTexture(bitmap::BitmapData& bd) {
  auto* t = dynamic_cast<GLTexture*>(bd.gpu());
  if (!t || t->contextGeneration != currentContextGeneration()) return;
  t->plain = false;  // its texels no longer follow the bitmap's
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, t->id);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, t->width, t->height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
}

Renderer::Renderer() {
  if (!program(BlendMode::NORMAL, false, false)) return;
  glGenBuffers(1, &vbo_);
  glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxTextureSize_);
  setContextAlive(true);
  gAvailable = true;
  gCurrentRenderer = this;
  render::setDrawBackend(
      [this](bitmap::BitmapData& t, const std::vector<render::DrawQuad>& q) { return drawIntoBitmap(t, q); });
  releaseCompilerIfUsed();
}

Renderer::~Renderer() {
  render::setDrawBackend(nullptr);
  gAvailable = false;
  if (gCurrentRenderer == this) gCurrentRenderer = nullptr;
  if (vbo_) glDeleteBuffers(1, &vbo_);
  if (dstTex_) glDeleteTextures(1, &dstTex_);
  for (auto& p : programs_)
    if (p && p->id) glDeleteProgram(p->id);
  setContextAlive(false);
}

unsigned int Renderer::textureFor(const bitmap::BitmapData& bdc) {
  auto& bd = const_cast<bitmap::BitmapData&>(bdc);
  auto* t = dynamic_cast<GLTexture*>(bd.gpu());
  if (t && t->contextGeneration != currentContextGeneration()) {
    bd.setGpu(nullptr);
    t = nullptr;
  }
  if (t && (!bd.readable() || t->uploadedVersion == bd.version())) return t->id;
  if (!bd.readable()) return 0;
  bitmap::PixelRect drawn;
  uint32_t plainColour = 0;
  const bool plain = bd.plainOutside(drawn, plainColour);
  GLuint id = t ? t->id : 0;
  // A bitmap cleared to one colour and drawn again (an overlay redrawn every
  // frame) sends only what was drawn then or now; the rest of the texture holds.
  if (t && plain && t->plain && t->plainColour == plainColour && t->width == bd.width() && t->height == bd.height()) {
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, id);
    uploadChanged(bd, *t, bitmap::unite(t->plainArea, drawn));
  } else {
    if (!t) {
      glGenTextures(1, &id);
      auto nt = std::make_unique<GLTexture>(id, bd.width(), bd.height(), false);
      t = nt.get();
      bd.setGpu(std::move(nt));
    }
    t->shown = {};
    // Uploads go through unit 0 so the destination copy on unit 1 stays bound.
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, id);
    setNearestClamped();
    t->filter = GL_NEAREST;
    // Opaque pixels are premultiplied already and go up as they are.
    const auto& src = bd.pixelsToUpload();
    bool opaque = std::all_of(src.begin(), src.end(), [](uint32_t v) { return (v >> 24) == 255; });
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, bd.width(), bd.height(), 0, GL_BGRA, GL_UNSIGNED_BYTE,
                 opaque ? src.data() : nullptr);
    if (!opaque) uploadArea(bd, {0, 0, bd.width(), bd.height()});
    // A decoded picture is drawn from its texture; its CPU copy comes back if read.
    if (bd.releasePixels()) gReleasedMemory = true;
  }
  t->width = bd.width();
  t->height = bd.height();
  t->premultiplied = true;
  t->uploadedVersion = bd.version();
  t->plain = plain;
  t->plainColour = plainColour;
  t->plainArea = drawn;
  ++stats_.textureUploads;
  return id;
}

void Renderer::uploadChanged(const bitmap::BitmapData& bd, GLTexture& t, const bitmap::PixelRect& area) {
  const auto& now = bd.data();
  if (t.shown.size() != now.size()) {
    uploadArea(bd, area);
    t.shown = now;
    return;
  }
  const auto w = static_cast<size_t>(bd.width());
  // Rows that differ, sent a band of consecutive ones at a time, each band as wide as
  // what differs in its rows.
  bitmap::PixelRect band;
  const auto send = [&] {
    uploadArea(bd, band);
    band = {};
  };
  for (int y = area.y0; y < area.y1; ++y) {
    const uint32_t* row = now.data() + static_cast<size_t>(y) * w;
    uint32_t* was = t.shown.data() + static_cast<size_t>(y) * w;
    int x0 = area.x0, x1 = area.x1;
    if (std::memcmp(row + x0, was + x0, static_cast<size_t>(x1 - x0) * sizeof(uint32_t)) == 0) {
      if (!band.empty()) send();
      continue;
    }
    while (row[x0] == was[x0]) ++x0;
    while (row[x1 - 1] == was[x1 - 1]) --x1;
    std::copy(row + x0, row + x1, was + x0);
    band = bitmap::unite(band, {x0, y, x1, y + 1});
  }
  if (!band.empty()) send();
}

void Renderer::uploadArea(const bitmap::BitmapData& bd, const bitmap::PixelRect& area) {
  // Textures hold premultiplied colour, as shaders and filtering expect.
  // ARGB words in little-endian memory are B, G, R, A bytes. The area is
  // premultiplied a band of rows at a time, so no copy of the whole image is kept.
  if (area.empty()) return;
  const auto& src = bd.data();
  const int W = bd.width(), w = area.x1 - area.x0;
  const int band = std::max(1, kUploadBandPixels / w);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
  for (int y0 = area.y0; y0 < area.y1; y0 += band) {
    const int rows = std::min(band, area.y1 - y0);
    upload_.resize(static_cast<size_t>(rows) * w);
    uint32_t* out = upload_.data();
    for (int y = y0; y < y0 + rows; ++y) {
      const uint32_t* in = src.data() + static_cast<size_t>(y) * W + area.x0;
      for (int x = 0; x < w; ++x) *out++ = premultiplied(in[x]);
    }
    glTexSubImage2D(GL_TEXTURE_2D, 0, area.x0, y0, w, rows, GL_BGRA, GL_UNSIGNED_BYTE, upload_.data());
  }
}

void Renderer::bindTexture(unsigned int unit, const bitmap::BitmapData& bd, bool smooth, bool* straight) {
  GLuint id = textureFor(bd);
  glActiveTexture(GL_TEXTURE0 + unit);
  glBindTexture(GL_TEXTURE_2D, id);
  auto* t = dynamic_cast<GLTexture*>(bd.gpu());
  GLint f = smooth ? GL_LINEAR : GL_NEAREST;
  if (t && t->filter != f) {
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, f);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, f);
    t->filter = f;
  }
  if (straight) *straight = !(t && t->premultiplied);
}

void Renderer::begin(const Target& t) {
  target_ = t;
  glBindFramebuffer(GL_FRAMEBUFFER, t.fbo);
  glViewport(0, 0, t.width, t.height);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glDisable(GL_SCISSOR_TEST);
  glEnable(GL_BLEND);
  glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  ++targetVersion_;
  bindQuadBuffer();
  batch_.clear();
  batchTex_ = nullptr;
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

void Renderer::bindQuadBuffer() {
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  const GLsizei stride = kFloatsPerVertex * sizeof(float);
  for (GLuint i = 0; i < 4; ++i) glEnableVertexAttribArray(i);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(0));
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(2 * sizeof(float)));
  glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(4 * sizeof(float)));
  glVertexAttribPointer(3, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(8 * sizeof(float)));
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

bool Renderer::batchable(const render::DrawQuad& q) const {
  return q.blendMode == BlendMode::NORMAL || q.blendMode == BlendMode::LAYER || q.blendMode == BlendMode::SHADER
             ? !q.colorMatrix && !q.shader
             : false;
}

void Renderer::pushQuad(const render::DrawQuad& q, std::vector<float>& out) const {
  double w = q.srcRect.width, h = q.srcRect.height;
  double tw = q.texture->width(), th = q.texture->height();
  if (auto* t = dynamic_cast<GLTexture*>(q.texture->gpu())) {
    tw = t->width;
    th = t->height;
  }
  // Sampled nearest, a pixel whose sample falls exactly on the line between two texels
  // (every third row and column of a picture enlarged 1.5 times) takes the texel after
  // the line, as the CPU compositor does; unnudged, the rounding of the interpolated
  // coordinates takes either one, and the quad's two triangles may not take the same.
  const double nudge = q.smooth ? 0 : 1.0 / 64;
  const double x0 = q.srcRect.x + nudge, y0 = q.srcRect.y + nudge;
  double u0 = x0 / tw, v0 = y0 / th, u1 = (x0 + w) / tw, v1 = (y0 + h) / th;
  if (auto* t = dynamic_cast<GLTexture*>(q.texture->gpu()); t && t->bottomUp) {
    v0 = 1.0 - v0;
    v1 = 1.0 - v1;
  }
  const auto& m = q.matrix;
  const auto& ct = q.colorTransform;
  float mul[4] = {static_cast<float>(ct.redMultiplier), static_cast<float>(ct.greenMultiplier),
                  static_cast<float>(ct.blueMultiplier), static_cast<float>(ct.alphaMultiplier)};
  float off[4] = {static_cast<float>(ct.redOffset / 255.0), static_cast<float>(ct.greenOffset / 255.0),
                  static_cast<float>(ct.blueOffset / 255.0), static_cast<float>(ct.alphaOffset / 255.0)};
  auto vert = [&](double x, double y, double u, double v) {
    out.push_back(static_cast<float>(m.a * x + m.c * y + m.tx));
    out.push_back(static_cast<float>(m.b * x + m.d * y + m.ty));
    out.push_back(static_cast<float>(u));
    out.push_back(static_cast<float>(v));
    out.insert(out.end(), mul, mul + 4);
    out.insert(out.end(), off, off + 4);
  };
  vert(0, 0, u0, v0);
  vert(w, 0, u1, v0);
  vert(0, h, u0, v1);
  vert(w, 0, u1, v0);
  vert(w, h, u1, v1);
  vert(0, h, u0, v1);
}

void Renderer::setScissor(const std::optional<geom::Rectangle>& clip) {
  if (!clip) {
    glDisable(GL_SCISSOR_TEST);
    return;
  }
  double x0 = std::max(0.0, std::ceil(clip->x - 0.5)),
         x1 = std::min<double>(target_.width, std::ceil(clip->right() - 0.5));
  double y0 = std::max(0.0, std::ceil(clip->y - 0.5)),
         y1 = std::min<double>(target_.height, std::ceil(clip->bottom() - 0.5));
  int w = static_cast<int>(std::max(0.0, x1 - x0)), h = static_cast<int>(std::max(0.0, y1 - y0));
  int fy = target_.flipY ? target_.height - static_cast<int>(y0) - h : static_cast<int>(y0);
  glEnable(GL_SCISSOR_TEST);
  glScissor(static_cast<int>(x0), fy, w, h);
}

void Renderer::flush() {
  if (batch_.empty() || !batchTex_) {
    batch_.clear();
    return;
  }
  bool straight = true;
  bindTexture(0, *batchTex_, batchSmooth_, &straight);
  if (!useProgram(BlendMode::NORMAL, straight, false)) {
    batch_.clear();
    batchTex_ = nullptr;
    return;
  }
  setScissor(batchClip_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(batch_.size() * sizeof(float)), batch_.data(), GL_STREAM_DRAW);
  glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(batch_.size() / kFloatsPerVertex));
  ++stats_.drawCalls;
  batch_.clear();
  batchTex_ = nullptr;
}

void Renderer::drawSpecial(const render::DrawQuad& q) {
  if (q.shader) {
    drawShaderQuad(q);
    return;
  }
  // Destination bounds of the quad, in framebuffer pixels.
  geom::Rectangle area = q.matrix.transformRect({0, 0, q.srcRect.width, q.srcRect.height});
  area = area.intersection({0, 0, static_cast<double>(target_.width), static_cast<double>(target_.height)});
  if (q.clip) area = area.intersection(*q.clip);
  if (area.isEmpty()) return;
  int x0 = static_cast<int>(std::floor(area.x)), x1 = static_cast<int>(std::ceil(area.right()));
  int y0 = static_cast<int>(std::floor(area.y)), y1 = static_cast<int>(std::ceil(area.bottom()));
  int w = x1 - x0, h = y1 - y0;
  int fy = target_.flipY ? target_.height - y1 : y0;
  bool needsDst = programMode(q.blendMode) != static_cast<int>(BlendMode::NORMAL);
  bool straight = true;
  bindTexture(0, *q.texture, q.smooth, &straight);
  bool useMatrix = q.colorMatrix.has_value();
  Program* p = useProgram(q.blendMode, straight, useMatrix);
  if (!p) return;
  if (needsDst) {
    if (!dstTex_ || w > dstW_ || h > dstH_) {
      if (!dstTex_) glGenTextures(1, &dstTex_);
      dstW_ = std::max(w, dstW_);
      dstH_ = std::max(h, dstH_);
      glActiveTexture(GL_TEXTURE1);
      glBindTexture(GL_TEXTURE_2D, dstTex_);
      setNearestClamped();
      glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, dstW_, dstH_, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    }
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, dstTex_);
    glCopyTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, x0, fy, w, h);
    glUniform4f(p->dstRect, static_cast<float>(x0), static_cast<float>(fy), static_cast<float>(dstW_),
                static_cast<float>(dstH_));
  }
  if (useMatrix) {
    const render::ColorMatrix& M = *q.colorMatrix;
    float cols[16];
    for (int c = 0; c < 4; ++c)
      for (int r = 0; r < 4; ++r) cols[c * 4 + r] = static_cast<float>(M[r * 5 + c]);
    glUniformMatrix4fv(p->matrix, 1, GL_FALSE, cols);
    glUniform4f(p->matrixOffset, static_cast<float>(M[4] / 255.0), static_cast<float>(M[9] / 255.0),
                static_cast<float>(M[14] / 255.0), static_cast<float>(M[19] / 255.0));
  }
  if (needsDst) glDisable(GL_BLEND);
  setScissor(q.clip);
  std::vector<float> verts;
  pushQuad(q, verts);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(verts.size() * sizeof(float)), verts.data(), GL_STREAM_DRAW);
  glDrawArrays(GL_TRIANGLES, 0, 6);
  ++stats_.drawCalls;
  if (needsDst) glEnable(GL_BLEND);
  glActiveTexture(GL_TEXTURE0);
}

void Renderer::drawQuads(const std::vector<render::DrawQuad>& quads) {
  for (auto& q : quads) {
    if (q.custom) {
      // Self-drawing objects take part in the stage's frame only; they may
      // move the frame's target, which would upset a drawing into a bitmap.
      if (!stageMode_) continue;
      flush();
      q.custom->renderOpenGL(*this);
      // The object may have changed any GL state and moved the target, which
      // then holds for what follows.
      begin(currentTarget());
      continue;
    }
    if (q.group) {
      if (auto straight = drawnStraight(q)) {
        drawQuad(*straight);
        continue;
      }
      flush();
      RenderTexture rt(static_cast<int>(q.srcRect.width), static_cast<int>(q.srcRect.height));
      if (!rt.valid()) continue;
      renderToTexture(rt, *q.group);
      if (!q.areaFilters.empty()) {
        // Neighbourhood filters run on the CPU copy of the picture.
        auto pixels = rt.readPixels();
        for (auto& f : q.areaFilters) f->applyToBitmap(*pixels);
        rt.upload(*pixels);
      }
      auto picture = rt.releaseAsBitmap();
      render::DrawQuad c = q;
      c.group.reset();
      c.texture = picture.get();
      c.keep = picture;
      ++stats_.quads;
      drawSpecial(c);
      continue;
    }
    drawQuad(q);
  }
  flush();
}

void Renderer::drawQuad(const render::DrawQuad& q) {
  if (!q.texture) return;
  if (!q.texture->readable() && !q.texture->gpu()) return;
  ++stats_.quads;
  if (!batchable(q)) {
    flush();
    drawSpecial(q);
    return;
  }
  bool same = batchTex_ == q.texture && batchSmooth_ == q.smooth && batchClip_.has_value() == q.clip.has_value() &&
              (!q.clip || *batchClip_ == *q.clip);
  if (!same) {
    flush();
    // Upload now so the quad's texture size is known for its coordinates.
    textureFor(*q.texture);
    batchTex_ = q.texture;
    batchSmooth_ = q.smooth;
    batchClip_ = q.clip;
  }
  pushQuad(q, batch_);
}

Renderer::Target Renderer::currentTarget() const {
  if (renderTo_ && renderTo_->valid()) return {renderTo_->framebuffer(), renderTo_->width(), renderTo_->height(), true};
  return {0, backW_, backH_, true};
}

void Renderer::setRenderToTexture(RenderTexture* texture) {
  renderTo_ = texture;
  // Drawn the way the back buffer is, so passes read it bottom-up.
  if (texture) texture->setBottomUp(true);
  flush();
  begin(currentTarget());
}

void Renderer::setRenderToBackBuffer() { setRenderToTexture(nullptr); }

void Renderer::clear(float r, float g, float b, float a) {
  glDisable(GL_SCISSOR_TEST);
  glClearColor(r, g, b, a);
  glClearDepth(1.0);
  glClearStencil(0);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
}

void Renderer::setNormalBlendMode() {
  glEnable(GL_BLEND);
  glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
}

std::unique_ptr<RenderTexture> Renderer::createRectangleTexture(int width, int height) {
  return std::make_unique<RenderTexture>(width, height);
}

void Renderer::renderStage(const display::DisplayObject& stage, uint32_t background, int width, int height) {
  RenderStats before = stats_;
  settleDrawnTextures();
  backW_ = width;
  backH_ = height;
  begin(currentTarget());
  if (!cleared)
    clear(((background >> 16) & 0xFF) / 255.0f, ((background >> 8) & 0xFF) / 255.0f, (background & 0xFF) / 255.0f,
          1.0f);
  cleared = false;
  render::DrawListOptions opt;
  opt.applyRootTransform = true;
  // Nothing outside the target is drawn, so vector rasters stop at its edges.
  Target t = currentTarget();
  opt.clip = geom::Rectangle(0, 0, t.width, t.height);
  stageMode_ = true;
  drawQuads(render::buildDrawList(stage, opt));
  stageMode_ = false;
  last_ = {stats_.drawCalls - before.drawCalls, stats_.quads - before.quads,
           stats_.textureUploads - before.textureUploads, stats_.programLinks - before.programLinks};
  releaseCompilerIfUsed();
  returnReleasedMemory();
}

void Renderer::renderToTexture(RenderTexture& target, const std::vector<render::DrawQuad>& quads) {
  if (!target.valid()) return;
  flush();  // may be called while a frame is being drawn
  GLint prev = 0;
  glGetIntegerv(GL_FRAMEBUFFER_BINDING, &prev);
  Target saved = target_;
  bool savedMode = stageMode_;
  stageMode_ = false;
  target.setBottomUp(false);
  begin({target.framebuffer(), target.width(), target.height(), false});
  drawQuads(quads);
  stageMode_ = savedMode;
  if (saved.width > 0) {
    begin(saved);
  } else {
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(prev));
    target_ = saved;
  }
}

void Renderer::renderToTexture(RenderTexture& target, const display::DisplayObject& source,
                               const render::DrawListOptions& options) {
  renderToTexture(target, render::buildDrawList(source, options));
}

namespace {
bool whole(double v) { return v == std::floor(v); }

// The target pixels the quads cover when each lands on whole pixels, placed by a
// whole-number shift and a whole-number enlargement of whole texels, sampled nearest
// and cut by a whole-pixel clip: such quads draw the same in a texture that holds
// only that area, shifted by whole pixels. False for any other quad.
bool wholePixelArea(const std::vector<render::DrawQuad>& quads, int width, int height, bitmap::PixelRect& area) {
  area = {};
  for (const auto& q : quads) {
    const auto& m = q.matrix;
    const auto& r = q.srcRect;
    if (!q.texture || q.shader || q.custom || q.group || !q.areaFilters.empty() || q.smooth) return false;
    if (m.b != 0 || m.c != 0 || m.a < 1 || m.d < 1 || !whole(m.a) || !whole(m.d) || !whole(m.tx) || !whole(m.ty))
      return false;
    if (!whole(r.x) || !whole(r.y) || !whole(r.width) || !whole(r.height)) return false;
    geom::Rectangle covered(m.tx, m.ty, m.a * r.width, m.d * r.height);
    if (q.clip) {
      if (!whole(q.clip->x) || !whole(q.clip->y) || !whole(q.clip->width) || !whole(q.clip->height)) return false;
      covered = covered.intersection(*q.clip);
    }
    area = bitmap::unite(area, bitmap::clipRect(covered, width, height));
  }
  return true;
}

bool overlap(const bitmap::PixelRect& a, const bitmap::PixelRect& b) {
  return !a.empty() && !b.empty() && a.x0 < b.x1 && b.x0 < a.x1 && a.y0 < b.y1 && b.y0 < a.y1;
}

// A straight pixel as it comes back from a texel: premultiplied by its alpha on the
// way up, read back and divided again, for every alpha and channel.
struct TexelTrip {
  std::vector<uint8_t> channel = std::vector<uint8_t>(256 * 256);
  TexelTrip() {
    for (uint32_t a = 1; a < 256; ++a)
      for (uint32_t c = 0; c < 256; ++c)
        channel[a * 256 + c] = bitmap::pixel::r(unpremultiplied(premultiplied(a << 24 | c << 16)));
  }
  uint32_t operator()(uint32_t v) const { return channelsByAlpha(channel.data(), v); }
};

// Whether the quad draws with the GPU's normal blend and nothing else: one quad of
// whole texels at their own size on whole pixels, its colour unchanged, from CPU
// pixels at hand and inside its texture.
bool blendsTexelsOnly(const std::vector<render::DrawQuad>& quads) {
  if (quads.size() != 1) return false;
  const auto& q = quads.front();
  const auto& r = q.srcRect;
  return q.blendMode == BlendMode::NORMAL && !q.colorMatrix && q.colorTransform.isIdentity() && q.matrix.a == 1 &&
         q.matrix.d == 1 && q.texture->readable() && !q.texture->pixelsReleased() && r.x >= 0 && r.y >= 0 &&
         r.right() <= q.texture->width() && r.bottom() <= q.texture->height();
}

// What that blend of straight texel s over straight pixel d comes back as, where it
// takes no arithmetic of the blend: onto a transparent pixel, the texel as it comes
// back; an opaque texel replaces the pixel; a transparent one leaves the pixel as it
// comes back. False for a translucent texel over a pixel that shows.
bool plainBlend(const TexelTrip& trip, uint32_t s, uint32_t d, uint32_t& out) {
  const uint32_t sa = s >> 24;
  if ((d >> 24) == 0 || sa == 255) {
    out = trip(s);
    return true;
  }
  if (sa != 0) return false;
  out = trip(d);
  return true;
}

// The quad drawn into `area` on the CPU with the GPU's results, when every pixel
// blends plainly; false, with nothing changed, when one does not.
bool copyTexels(const render::DrawQuad& q, bitmap::BitmapData& target, const bitmap::PixelRect& area) {
  static const TexelTrip trip;
  const auto& src = q.texture->data();
  const int sx = static_cast<int>(q.srcRect.x - q.matrix.tx), sy = static_cast<int>(q.srcRect.y - q.matrix.ty);
  const auto sw = static_cast<size_t>(q.texture->width()), tw = static_cast<size_t>(target.width());
  const int w = area.x1 - area.x0;
  const auto row = [&](auto* pixels, int y) {
    return std::pair{src.data() + static_cast<size_t>(y + sy) * sw + (area.x0 + sx),
                     pixels + static_cast<size_t>(y) * tw + area.x0};
  };
  // No translucent texel over a pixel that shows, tested without a branch per pixel.
  for (int y = area.y0; y < area.y1; ++y) {
    const auto [in, at] = row(target.data().data(), y);
    uint32_t blends = 0;
    for (int x = 0; x < w; ++x) blends |= static_cast<uint32_t>(at[x] >= 0x01000000u) & ((in[x] >> 24) - 1u < 254u);
    if (blends) return false;
  }
  auto& dst = target.mutableData(area);
  // A texel onto a transparent pixel comes back as the last one did while texels
  // repeat, as they do along a window's fill.
  uint32_t lastIn = 0, lastOut = 0;
  for (int y = area.y0; y < area.y1; ++y) {
    const auto [in, at] = row(dst.data(), y);
    for (int x = 0; x < w; ++x) {
      if (at[x] == 0 && in[x] == lastIn) {
        at[x] = lastOut;
        continue;
      }
      plainBlend(trip, in[x], at[x], at[x]);
      if ((in[x] >> 24) != 0) lastIn = in[x], lastOut = at[x];
    }
  }
  return true;
}
}  // namespace

bool Renderer::drawIntoArea(bitmap::BitmapData& target, const std::vector<render::DrawQuad>& quads,
                            const bitmap::PixelRect& area) {
  if (area.empty()) return true;
  if (blendsTexelsOnly(quads) && copyTexels(quads.front(), target, area)) return true;
  RenderTexture rt(area.x1 - area.x0, area.y1 - area.y0);
  if (!rt.valid()) return false;
  bitmap::PixelRect drawn;
  uint32_t colour = 0;
  if (target.plainOutside(drawn, colour) && !overlap(drawn, area)) rt.fill(colour);
  else rt.upload(target, area.x0, area.y0);
  std::vector<render::DrawQuad> shifted(quads);
  for (auto& q : shifted) {
    q.matrix.tx -= area.x0;
    q.matrix.ty -= area.y0;
    if (q.clip) {
      q.clip->x -= area.x0;
      q.clip->y -= area.y0;
    }
  }
  renderToTexture(rt, shifted);
  auto back = rt.readPixels();
  if (!back) return false;
  auto& dst = target.mutableData(area);
  const auto& src = back->data();
  const uint32_t fill = target.transparent() ? 0 : 0xFF000000u;
  const int w = area.x1 - area.x0;
  for (int y = area.y0; y < area.y1; ++y) {
    const uint32_t* in = src.data() + static_cast<size_t>(y - area.y0) * w;
    uint32_t* out = dst.data() + static_cast<size_t>(y) * target.width() + area.x0;
    for (int x = 0; x < w; ++x) out[x] = in[x] | fill;
  }
  return true;
}

bool Renderer::drawIntoBitmap(bitmap::BitmapData& target, const std::vector<render::DrawQuad>& quads) {
  if (!gAvailable || !target.readable() || target.width() <= 0 || target.height() <= 0) return false;
  if (target.width() > maxTextureSize_ || target.height() > maxTextureSize_) return false;
  // Only the area drawn goes up and comes back; the pixels around it stay as they
  // are, as the CPU compositor leaves them.
  bitmap::PixelRect area;
  if (!target.keptOnGpu() && wholePixelArea(quads, target.width(), target.height(), area))
    return drawIntoArea(target, quads, area);
  RenderTexture rt(target.width(), target.height());
  if (!rt.valid()) return false;
  // A bitmap of one colour throughout (a fresh one) is cleared to it, not sent up.
  bitmap::PixelRect drawn;
  uint32_t colour = 0;
  if (target.plainOutside(drawn, colour) && drawn.empty()) rt.fill(colour);
  else rt.upload(target);
  renderToTexture(rt, quads);
  if (target.keptOnGpu() && target.transparent()) {
    // The texture becomes the bitmap's, current as it is: no read-back, no upload.
    target.movePixelsToGpu(rt.releaseToKeep());
    if (auto* t = dynamic_cast<GLTexture*>(target.gpu())) t->uploadedVersion = target.version();
    return true;
  }
  auto back = rt.readPixels();
  if (!back) return false;
  auto& dst = target.mutableData();
  const auto& src = back->data();
  bool opaque = !target.transparent();
  for (size_t i = 0; i < dst.size(); ++i) dst[i] = opaque ? (src[i] | 0xFF000000u) : src[i];
  return true;
}

namespace {
// Rows [top, top + count) of the bound framebuffer of the given height, top row
// first, as straight ARGB: read into `out`, then turned upright and freed of the
// premultiplication in place.
void readRowsUpright(int width, int height, int top, int count, uint32_t* out) {
  glPixelStorei(GL_PACK_ALIGNMENT, 4);
  glReadPixels(0, height - top - count, width, count, GL_BGRA, GL_UNSIGNED_BYTE, out);
  straightenTexels(out, width, count, true, true);
}
}  // namespace

std::shared_ptr<bitmap::BitmapData> Renderer::readScreen(int width, int height) const {
  if (width <= 0 || height <= 0) return nullptr;
  GLint prev = 0;
  glGetIntegerv(GL_FRAMEBUFFER_BINDING, &prev);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  // Read straight into the picture: one copy of the screen, not two.
  auto bd = std::make_shared<bitmap::BitmapData>(width, height, true, 0);
  readRowsUpright(width, height, 0, height, bd->mutableData().data());
  glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(prev));
  return bd;
}

bool Renderer::saveScreen(int width, int height, const std::string& path) const {
  if (width <= 0 || height <= 0) return false;
  GLint prev = 0;
  glGetIntegerv(GL_FRAMEBUFFER_BINDING, &prev);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  // A band of rows at a time: the picture is never held whole.
  constexpr int kBandRows = 32;
  std::vector<uint32_t> band(static_cast<size_t>(width) * kBandRows);
  int bandTop = 0, bandRows = 0;
  const bool saved = bitmap::savePNG(
      width, height, true,
      [&](int y, uint32_t* out) {
        if (y >= bandTop + bandRows) {
          bandTop = y;
          bandRows = std::min(kBandRows, height - y);
          readRowsUpright(width, height, bandTop, bandRows, band.data());
        }
        const uint32_t* row = band.data() + static_cast<size_t>(y - bandTop) * width;
        std::copy(row, row + width, out);
      },
      path);
  glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(prev));
  return saved;
}

}  // namespace platform::gl
