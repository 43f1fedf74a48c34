// The base of engine extensions: objects the engine tells at start, at each scene
// load, before every update step, at each scene clean-up and at a game reload.
// Every hook of the base does nothing.
#pragma once

#include "runtime/Object.h"

namespace zorbyne {

namespace models {
class Scene;
}

class Extension : public runtime::Object {
  SKV_CLASS_EXTERN(Extension, runtime::Object, "com.zorbyne.Extension")

  Extension() = default;

  virtual void initialize() {}
  SKV_METHOD(initialize);
  virtual void loadScene(models::Scene* scene) { (void)scene; }
  SKV_METHOD(loadScene);
  virtual void preSceneUpdate() {}
  SKV_METHOD(preSceneUpdate);
  virtual void cleanupScene() {}
  SKV_METHOD(cleanupScene);
  virtual void reloadGame() {}
  SKV_METHOD(reloadGame);
};

}  // namespace zorbyne
