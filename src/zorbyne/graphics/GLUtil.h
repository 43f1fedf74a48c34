// GL texture helpers: the GL objects of the window, the texture size limit, and
// uploading, emptying and making GPU-only bitmaps. All through the platform's
// renderer; without one, uploads keep the pixels on the CPU.
#pragma once

#include <cstdint>
#include <memory>

#include "platform/bitmap/BitmapData.h"
#include "runtime/Object.h"

namespace platform::gl {
class GLContext;
class Renderer;
}  // namespace platform::gl

namespace zorbyne::graphics {

class GLUtil {
  SKV_STATIC_CLASS(GLUtil, "com.zorbyne.graphics.GLUtil")

  // The window's GL context in its WebGL-style face; null until initialize.
  static inline platform::gl::GLContext* gl = nullptr;
  // The stage's renderer, which also stands for the render and 3D contexts.
  static inline platform::gl::Renderer* renderer = nullptr;
  static inline platform::gl::Renderer* context = nullptr;
  static inline platform::gl::Renderer* context3D = nullptr;

  // Once: fetch the GL objects, log the texture size limit and settle the
  // texture format.
  static void initialize();
  SKV_STATIC(initialize);
  static void uploadTexture(platform::bitmap::BitmapData& image, bool disposeSoftware);
  static void disposeSoftwareBuffer(platform::bitmap::BitmapData& image);
  // Null without a renderer.
  static std::shared_ptr<platform::bitmap::BitmapData> createNewTexture(std::int32_t size);
  static void clearTexture(platform::bitmap::BitmapData& image);
  // Forgets the GL objects (tests, a new window).
  static void resetStatics();
};

}  // namespace zorbyne::graphics
