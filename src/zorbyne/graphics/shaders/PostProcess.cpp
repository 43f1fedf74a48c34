/*
 * Builds a pass's texture, quad buffer and program, and draws the texture through that program on
 * render events. setUniform and tween updates write a value into a shared record and queue it;
 * renderGL binds the program, uploads the queued records and empties the queue. A texture must be
 * filled before its pass draws: capture does that for the first pass, and the preceding pass does
 * it for a later one. Without a current renderer at construction, gl stays null and no render
 * listener is added.
 */
#include "zorbyne/graphics/shaders/PostProcess.h"

#include <cmath>
#include <stdexcept>

#include <pugixml.hpp>

#include "platform/assets/Assets.h"
#include "platform/display/RenderEvent.h"
#include "platform/display/Stage.h"
#include "platform/gl/GLTexture.h"
#include "runtime/Convert.h"
#include "runtime/Errors.h"
#include "zorbyne/graphics/shaders/BasicShader.h"
#include "zorbyne/statics/EngineStatics.h"
#include "zorbyne/utils/Log.h"
#include "zorbyne/utils/motion/Easing.h"
#include "zorbyne/window/Universal.h"

namespace zorbyne::graphics::shaders {

using GL = platform::gl::GLContext;
using runtime::Dynamic;
using utils::Log;

// Positions are already in clip space, so no matrix is applied. A custom vertex stage must keep
// the names aVertex and aTexCoord, because the constructor looks them up to feed the quad.
const std::string PostProcess::vertexShader =
    "\n#ifdef GL_ES\n\tprecision mediump float;\n#endif\n\nattribute vec4 aVertex;\n\n"
    "attribute vec2 aTexCoord;\nvarying vec2 vTexCoord;\n\nvoid main() {\n"
    "\tvTexCoord = aTexCoord;\n\tgl_Position = vec4(aVertex.x, aVertex.y, 0.0, 1.0);\n}";

namespace {

// Two triangles, four floats per vertex. Corner (-1, -1) maps to texture (0, 0) and (1, 1) to (1,
// 1), so a pass neither flips nor scales the picture.
const std::vector<float> kQuad = {-1, -1, 0, 0, 1, -1, 1, 0, -1, 1, 0, 1, 1, -1, 1, 0, 1, 1, 1, 1, -1, 1, 0, 1};

// A pass whose own program is unusable copies its picture through this one,
// so a broken shader shows the frame unshaded rather than black.
const char* kCopyFragment =
    "#ifdef GL_ES\nprecision mediump float;\n#endif\nvarying vec2 vTexCoord;\n"
    "uniform sampler2D uImage0;\nvoid main() {\n\tgl_FragColor = texture2D(uImage0, vTexCoord);\n}\n";

// Program and locations belong to one GL context; generation records which one.
struct CopyProgram {
  std::shared_ptr<Shader> shader;
  std::uint64_t generation = 0;
  std::int32_t vertex = -1, texCoord = -1, image = -1;
};

// One copy program serves all passes and is built on first need. When the context generation
// changes, its old GL names mean nothing, so program and locations are made afresh.
CopyProgram& copyProgram(GL& gl) {
  static CopyProgram p;
  const std::uint64_t gen = platform::gl::currentContextGeneration();
  if (!p.shader || p.generation != gen) {
    p.shader = std::make_shared<Shader>(
        gl, std::vector<ShaderSource>{{PostProcess::vertexShader, false}, {kCopyFragment, true}});
    p.generation = gen;
    p.vertex = p.shader->attribute("aVertex");
    p.texCoord = p.shader->attribute("aTexCoord");
    p.image = p.shader->uniform("uImage0");
  }
  return p;
}

// The text of a shader file's child: one text node, or one CDATA section with
// only whitespace text around it.
std::string childData(const pugi::xml_node& child) {
  // A newline, a CDATA section and another newline count as three nodes with one CDATA, and the
  // section's text is returned. Two CDATA sections, or text split by an element, raise an error.
  const std::string name = child.name();
  pugi::xml_node only;
  int count = 0, cdata = 0;
  for (pugi::xml_node n = child.first_child(); n; n = n.next_sibling()) {
    ++count;
    if (n.type() == pugi::node_cdata) ++cdata;
  }
  if (count == 0) throw runtime::Error(name + " does not have data");
  // A lone text node is accepted as it stands, even if it holds nothing but whitespace.
  if (count == 1) {
    only = child.first_child();
    if (only.type() != pugi::node_pcdata && only.type() != pugi::node_cdata)
      throw runtime::Error(name + " does not have data");
    return only.value();
  }
  if (cdata == 1) {
    for (pugi::xml_node n = child.first_child(); n; n = n.next_sibling()) {
      if (n.type() == pugi::node_cdata) {
        only = n;
        continue;
      }
      // A node that is neither text nor CDATA, such as a nested element, becomes "x" here so that
      // the whitespace test below rejects it.
      const std::string text = n.type() == pugi::node_pcdata ? n.value() : std::string("x");
      if (text.find_first_not_of(" \t\r\n") != std::string::npos)
        throw runtime::Error(name + " does not only have data");
    }
    return only.value();
  }
  throw runtime::Error(name + " does not only have data");
}

// The comparison is case-sensitive, and a name that is nothing but ".glslx" does not count.
bool endsWithGlslx(const std::string& s) { return s.size() > 6 && s.compare(s.size() - 6, 6, ".glslx") == 0; }

}  // namespace

// Builds a new array per call, so a script that edits the result does not alter the quad being
// drawn.
runtime::ArrayRef PostProcess::get_vertices() {
  runtime::Array a;
  for (float v : kQuad) a.push_back(Dynamic(static_cast<double>(v)));
  return runtime::makeArray(std::move(a));
}

std::pair<std::string, std::string> PostProcess::readShaderFile(const std::string& xml) {
  pugi::xml_document doc;
  // Whitespace text is kept so that a CDATA section's surroundings can be checked.
  pugi::xml_parse_result res = doc.load_string(xml.c_str(), pugi::parse_default | pugi::parse_ws_pcdata);
  if (!res) throw runtime::Error(std::string("XML parse error: ") + res.description());
  pugi::xml_node root = doc.document_element();
  // The vertex element is optional, but one that is present and empty raises an error in childData
  // instead of falling back to the default.
  std::string vertex = vertexShader;
  if (pugi::xml_node v = root.child("vertex")) vertex = childData(v);
  pugi::xml_node f = root.child("fragment");
  if (!f) throw runtime::Error(std::string(root.name()) + " is missing element fragment");
  return {vertex, childData(f)};
}

PostProcess::PostProcess(BasicShader* owner, const std::string& source, bool literal) {
  timeScale = 1.0;
  time = 0.0;
  basicShader = owner;
  platform::gl::Renderer* r = platform::gl::Renderer::current();
  gl = r ? &r->gl() : nullptr;
  // Remembered so the destructor can tell whether this pass's GL names still belong to the live
  // context.
  generation_ = platform::gl::currentContextGeneration();

  std::string vertex = vertexShader, fragment;
  // Sources are read before any GL object is made. A throwing constructor never reaches the
  // destructor, so an error raised here leaves no GL names behind.
  if (literal) {
    fragment = source;
  } else if (endsWithGlslx(source)) {
    // A missing shader file is read as empty text, which has no fragment element, so it raises an
    // error, unlike a missing plain fragment asset.
    auto pair = readShaderFile(platform::Assets::getText(source).value_or(std::string()));
    vertex = std::move(pair.first);
    fragment = std::move(pair.second);
  } else {
    // A missing asset gives an empty source, which fails to compile (logged).
    fragment = platform::Assets::getText(source).value_or(std::string());
  }
  // Without a GL context the pass holds its uniforms and draws nothing.
  if (!gl) return;

  rebuild();
  // Reports on whichever framebuffer is bound at this point. A bad status is only logged, and
  // construction continues.
  const unsigned status = gl->checkFramebufferStatus(GL::FRAMEBUFFER);
  if (status == GL::FRAMEBUFFER_INCOMPLETE_ATTACHMENT) {
    Log::error("FRAMEBUFFER_INCOMPLETE_ATTACHMENT");
  } else if (status == GL::FRAMEBUFFER_UNSUPPORTED) {
    Log::error("GL_FRAMEBUFFER_UNSUPPORTED");
  } else if (status != GL::FRAMEBUFFER_COMPLETE) {
    Log::error("Check frame buffer: " + std::to_string(status));
  }

  buffer = gl->createBuffer();
  gl->bindBuffer(GL::ARRAY_BUFFER, buffer);
  gl->bufferData(GL::ARRAY_BUFFER, kQuad, GL::STATIC_DRAW);
  gl->bindBuffer(GL::ARRAY_BUFFER, 0);

  fullScreenShader = std::make_shared<Shader>(*gl, std::vector<ShaderSource>{{vertex, false}, {fragment, true}});
  // A name the program does not use, or a program that did not link, gives -1. GL ignores uniform
  // writes to location -1, so a shader may leave out uTime or the resolutions.
  imageUniform = fullScreenShader->uniform("uImage0");
  timeUniform = fullScreenShader->uniform("uTime");
  resolutionUniform = fullScreenShader->uniform("uResolution");
  resolutionUsUniform = fullScreenShader->uniform("uResolutionUs");
  vertexSlot = fullScreenShader->attribute("aVertex");
  texCoordSlot = fullScreenShader->attribute("aTexCoord");

  addEventListener(platform::gl::RenderEvent::RENDER_OPENGL, [this](platform::display::Event& e) {
    auto& re = static_cast<platform::gl::RenderEvent&>(e);
    if (re.renderer) renderGL(*re.renderer);
  });
}

PostProcess::~PostProcess() {
  // GL names of a context that is gone are not deleted through another one.
  if (gl && generation_ == platform::gl::currentContextGeneration() && platform::gl::Renderer::current()) {
    if (buffer) gl->deleteBuffer(buffer);
    // Checks program rather than linked, since a program that failed to compile or link still owns
    // a GL name.
    if (fullScreenShader && fullScreenShader->program) gl->deleteProgram(fullScreenShader->program);
  }
}

// The old texture is released before the new one is requested. If the window has no area, the pass
// is left without a texture, and capture and renderGL skip it.
void PostProcess::rebuild() {
  texture.reset();
  createTexture(runtime::truncToInt32(Universal::windowWidth), runtime::truncToInt32(Universal::windowHeight));
}

// A call with no renderer or a size of 0 or less returns early and keeps the present texture.
void PostProcess::createTexture(std::int32_t width, std::int32_t height) {
  platform::gl::Renderer* r = platform::gl::Renderer::current();
  if (!r || width <= 0 || height <= 0) return;
  texture = r->createRectangleTexture(width, height);
}

// Points rendering at this pass's texture, so what is drawn next lands there. The bind must come
// before the clear, or the clear would wipe another target.
void PostProcess::capture() {
  platform::gl::Renderer* r = platform::gl::Renderer::current();
  if (!r || !texture || !gl) return;
  r->setRenderToTexture(texture.get());
  gl->bindFramebuffer(GL::FRAMEBUFFER, texture->framebuffer());
  gl->clear(GL::COLOR_BUFFER_BIT | GL::DEPTH_BUFFER_BIT);
  r->cleared = true;
}

void PostProcess::renderGL(platform::gl::Renderer& renderer) {
  // Off the stage, hidden or scaled to nothing: no draw, no clock.
  if (!stage() || !visible || scaleX == 0 || scaleY == 0 || !texture || !gl) return;
  renderer.setNormalBlendMode();

  BasicShader* target = basicShader ? basicShader->multipassTarget.lock().get() : nullptr;
  PostProcess* next = target ? target->model.get() : nullptr;
  // If the target's pass has no texture to draw into, the output goes to the screen instead.
  if (next && next->texture) {
    renderer.setRenderToTexture(next->texture.get());
  } else {
    renderer.setRenderToBackBuffer();
  }
  renderer.clear();
  // Advances once per draw and before the upload, so this frame sees the new time. With timeScale
  // 2 and 0.016 elapsed, it grows by 0.032.
  time += timeScale * EngineStatics::elapsedTime;

  const bool own = usable();
  CopyProgram* copy = own ? nullptr : &copyProgram(*gl);
  const unsigned program = own ? fullScreenShader->program : copy->shader->program;
  const std::int32_t vSlot = own ? vertexSlot : copy->vertex;
  const std::int32_t tSlot = own ? texCoordSlot : copy->texCoord;

  // Uniform calls act on the bound program, so this must come before the uploads below.
  gl->useProgram(program);
  gl->enableVertexAttribArray(vSlot);
  gl->enableVertexAttribArray(tSlot);
  gl->activeTexture(GL::TEXTURE0);
  gl->bindTexture(GL::TEXTURE_2D, texture->texture());
  gl->bindBuffer(GL::ARRAY_BUFFER, buffer);
  // A vertex takes 16 bytes: x and y at byte 0, u and v at byte 8. This must match the layout of
  // kQuad.
  gl->vertexAttribPointer(vSlot, 2, GL::FLOAT, false, 16, 0);
  gl->vertexAttribPointer(tSlot, 2, GL::FLOAT, false, 16, 8);

  const platform::display::Stage* st = stage();
  const double sw = st->stageWidth(), sh = st->stageHeight();
  if (own) {
    // Sampler value 0 means texture unit 0, the unit made active above.
    gl->uniform1i(imageUniform, 0);
    gl->uniform1f(timeUniform, static_cast<float>(time));
    gl->uniform2f(resolutionUniform, static_cast<float>(sw), static_cast<float>(sh));
    // The stage size with screen scaling divided out, cut to whole numbers: 1366 / (1.5 * 1) =
    // 910.67 gives 910.
    gl->uniform2f(resolutionUsUniform,
                  static_cast<float>(runtime::truncToInt32(sw / (EngineStatics::screenScaleX * EngineStatics::SCALE))),
                  static_cast<float>(runtime::truncToInt32(sh / (EngineStatics::screenScaleY * EngineStatics::SCALE))));
  } else {
    gl->uniform1i(copy->image, 0);
  }

  // Newest first, as queued; each record holds the uniform's current value.
  const std::size_t n = changedUniforms.size();
  // A uniform queued twice is uploaded twice with the same latest value, since both entries share
  // one record; the order therefore does not matter.
  for (std::size_t i = 0; i < n; ++i) {
    UniformRef u = changedUniforms.back();
    changedUniforms.pop_back();
    if (!own) continue;
    if (u->value.isArray()) {
      const auto& arr = *u->value.getArray();
      if (arr.empty()) continue;
      std::vector<float> v;
      v.reserve(arr.size());
      for (const Dynamic& x : arr) v.push_back(static_cast<float>(runtime::toNumber(x)));
      gl->uniform1fv(u->id, v);
    } else {
      gl->uniform1f(u->id, static_cast<float>(runtime::toNumber(u->value)));
    }
  }

  // Six vertices, the two triangles of kQuad.
  gl->drawArrays(GL::TRIANGLES, 0, 6);

  gl->bindBuffer(GL::ARRAY_BUFFER, 0);
  gl->bindTexture(GL::TEXTURE_2D, 0);
  gl->disableVertexAttribArray(vSlot);
  gl->disableVertexAttribArray(tSlot);
}

// An existing record is updated in place rather than replaced, because a running tween holds the
// same record and would otherwise write to a stale one.
void PostProcess::setUniform(const std::string& name, const Dynamic& value) {
  UniformRef rec;
  if (auto it = uniforms.find(name); it != uniforms.end()) {
    rec = it->second;
    rec->value = value;
  } else {
    const std::int32_t id = fullScreenShader ? fullScreenShader->uniform(name) : UNIFORM_NOT_FOUND;
    // An unknown name is dropped without an error and not remembered, so getUniform goes on
    // returning -1 for it.
    if (id == UNIFORM_NOT_FOUND) return;
    rec = std::make_shared<UniformRecord>(UniformRecord{id, value});
    uniforms[name] = rec;
  }
  changedUniforms.push_back(rec);
}

// A result of -1 can mean either that the name was never set or that its value really is -1.
double PostProcess::getUniform(const std::string& name) {
  auto it = uniforms.find(name);
  return it == uniforms.end() ? -1.0 : runtime::toNumber(it->second->value);
}

// Works only on a uniform that setUniform has already recorded; for any other name it returns
// without effect.
void PostProcess::tweenUniform(const std::string& name, double targetValue, double duration,
                               const utils::motion::EasingFunction* easing) {
  auto it = uniforms.find(name);
  if (it == uniforms.end()) return;
  UniformRef rec = it->second;
  // One tween per name: a second call reuses it with its callback and starts from the current
  // value.
  auto& tw = uniformTweens[name];
  if (!tw) {
    tw = std::make_shared<utils::motion::TweenFloat>();
    // The callback gets a plain pointer because a shared one would make the tween own itself and
    // never be freed.
    utils::motion::TweenFloat* raw = tw.get();
    tw->doOnUpdate(utils::motion::callback([this, raw, rec] {
      rec->value = Dynamic(raw->value);
      changedUniforms.push_back(rec);
    }));
  }
  // An array has no single starting point, so its tween starts from 0.
  const double from = rec->value.isNumber() ? runtime::toNumber(rec->value) : 0.0;
  // duration is in seconds and the tween takes whole milliseconds: 1.5 becomes 1500.
  tw->tween(from, targetValue, easing ? easing : utils::motion::Easing::linear, runtime::truncToInt32(duration * 1000));
}

}  // namespace zorbyne::graphics::shaders
