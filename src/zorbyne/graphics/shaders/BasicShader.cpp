/*
 * Ties each script shader to its pass and manages the engine's one active chain. Enabling a shader
 * walks back through its `multipassParent` links, collects the passes with the earliest first, and
 * adds them to the shader layer in that order. A list in this file holds the chain's shaders for
 * as long as it is active, since a pass does not own its shader. Clearing empties the layer, the
 * chain and that list together.
 */
#include "zorbyne/graphics/shaders/BasicShader.h"

#include <algorithm>
#include <vector>

#include "runtime/Registry.h"
#include "zorbyne/graphics/GraphicsHooks.h"
#include "zorbyne/graphics/shaders/ColorShaders.h"
#include "zorbyne/graphics/shaders/FilterShaders.h"
#include "zorbyne/utils/Log.h"
#include "zorbyne/utils/Utils.h"

namespace zorbyne::graphics::shaders {

using utils::Log;

namespace {
// The shaders of the active chain, kept alive while their passes draw.
std::vector<std::shared_ptr<BasicShader>>& activeShaders() {
  static std::vector<std::shared_ptr<BasicShader>> list;
  return list;
}
}  // namespace

BasicShader::~BasicShader() {
  // The pass is shared and can outlive its shader, so its pointer back must not be left dangling.
  if (model && model->basicShader == this) model->basicShader = nullptr;
}

void BasicShader::makePass(const std::string& source, bool literal) {
  model = std::make_shared<PostProcess>(this, source, literal);
}

// The pass exists only once makePass has run, as it does in the constructors of the inline and
// external shaders; a plain BasicShader has none.
void BasicShader::setProperty(const std::string& name, const runtime::Dynamic& value) {
  runtime::notNull(model.get()).setUniform(name, value);
}

double BasicShader::getProperty(const std::string& name) { return runtime::notNull(model.get()).getUniform(name); }

void BasicShader::tweenProperty(const std::string& name, double targetValue, double duration,
                                const utils::motion::EasingFunction* easing) {
  runtime::notNull(model.get()).tweenUniform(name, targetValue, duration, easing);
}

void BasicShader::enable() { ShaderLayer::addShader(model); }

// Clears the whole chain, whichever shader it is called on.
void BasicShader::disable() { ShaderLayer::clearShaders(); }

void BasicShader::setTimeScale(double scale) { runtime::notNull(model.get()).timeScale = scale; }

// The link back is strong and the link forward weak, so a pair does not keep itself alive, and
// holding the last shader holds those before it. As the argument is returned,
// a.combine(b).combine(c) gives c, the one to enable. A null argument only empties the target.
std::shared_ptr<BasicShader> BasicShader::combine(const std::shared_ptr<BasicShader>& shader) {
  multipassTarget = shader;
  if (shader) shader->multipassParent = shared_from_this();
  return shader;
}

// True marks the string as the fragment text itself; ExternalShader passes false with a path.
InlineShader::InlineShader(const std::string& source) { makePass(source, true); }

ExternalShader::ExternalShader(const std::string& path) { makePass("assets/data/" + path, false); }

// ---- the engine's active chain ----

namespace {

GraphicsHooks::ShaderChain* engineChain() {
  return GraphicsHooks::shaderChain ? GraphicsHooks::shaderChain() : nullptr;
}

platform::display::Sprite* shaderLayer() { return GraphicsHooks::shaderLayer ? GraphicsHooks::shaderLayer() : nullptr; }

}  // namespace

void ShaderLayer::addShader(const std::shared_ptr<PostProcess>& pass) {
  GraphicsHooks::ShaderChain* chain = engineChain();
  if (!chain || !pass) throw runtime::NullObjectReference();
  if (!PostProcess::get_isSupported()) {
    Log::warn("Shaders are not supported on this platform.");
    return;
  }
  BasicShader* shader = pass->basicShader;
  if (*chain) {
    Log::debug("Enabling a shader over an existing shader. Clearing existing shader first.");
    // This has to come before the new shaders are listed, because it empties `activeShaders` as
    // well.
    clearShaders();
  }
  auto list = std::make_shared<std::vector<std::shared_ptr<PostProcess>>>();
  std::vector<BasicShader*> seen;
  list->push_back(pass);
  if (shader) {
    seen.push_back(shader);
    // shared_from_this throws unless a shared_ptr owns the shader, so shaders must be created
    // through one.
    activeShaders().push_back(shader->shared_from_this());
    BasicShader* cur = shader;
    while (cur->multipassParent) {
      BasicShader* parent = cur->multipassParent.get();
      if (std::find(seen.begin(), seen.end(), parent) != seen.end()) {
        // The links loop back: cut the one that closes the loop, so the walk
        // ends and the enabled shader still draws onto the screen.
        Log::error("Shader chain loops back on itself; the loop is cut at the enabled chain's start.");
        // The parent may have been combined with another shader since, and that newer link is
        // kept.
        if (parent->multipassTarget.lock().get() == cur) parent->multipassTarget.reset();
        // The parent was met earlier in the walk, so `activeShaders` still holds it when this link
        // goes.
        cur->multipassParent = nullptr;
        break;
      }
      seen.push_back(parent);
      activeShaders().push_back(parent->shared_from_this());
      // Parents go in at the front: with a, b and c combined and c enabled, the list grows from c
      // to b, c and then a, b, c.
      if (parent->model) list->insert(list->begin(), parent->model);
      cur = parent;
    }
  }
  *chain = list;
  if (auto* layer = shaderLayer()) {
    for (auto& s : *list) layer->addChild(s);
  }
}

void ShaderLayer::clearShaders() {
  GraphicsHooks::ShaderChain* chain = engineChain();
  if (!chain) return;
  if (auto* layer = shaderLayer()) utils::Utils::removeAllChildren(*layer);
  // With no pass left to bring a texture to the screen, drawing has to go to the back buffer
  // again.
  if (platform::gl::Renderer* r = platform::gl::Renderer::current()) r->setRenderToBackBuffer();
  *chain = std::make_shared<std::vector<std::shared_ptr<PostProcess>>>();
  activeShaders().clear();
}

void ShaderLayer::resetShaders() {
  GraphicsHooks::ShaderChain* chain = engineChain();
  if (!chain || !*chain) return;
  for (std::size_t i = 0; i < (*chain)->size(); ++i) (**chain)[i]->rebuild();
}

void registerShaderClasses(runtime::Registry& registry) {
  registry.addAll<PostProcess, Shader, BasicShader, InlineShader, ExternalShader>();
  registry.addAll<SepiaShader, GrayscaleShader, InvertShader, TintShader, HueShader, CSBShader>();
  registry.addAll<BlurShader, SharpenShader, BloomShader, GrainShader, ScanlineShader>();
}

}  // namespace zorbyne::graphics::shaders
