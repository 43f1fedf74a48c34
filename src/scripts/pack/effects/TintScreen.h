// The pack's "Tint Screen": tint layers over the whole view, each one opaque picture of
// one colour a little larger than the screen, shown on the HUD or on a scene layer at
// an opacity with a blend mode, faded a hundredth of a second per step; and the mask
// sources that lights cut out of the layers or draw onto them (TintScreenMasks.cpp).
//
// Layers are numbered by tint index; the four lists are parallel and grow with nulls,
// and an index holds a layer exactly when its "Screen Colors" entry is not null. The
// layer pictures are refilled and masked only in a frame after a change ("Update" off).
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "scripts/pack/PackToolkit.h"
#include "scripts/support/Recolour.h"
#include "zorbyne/graphics/BitmapWrapper.h"
#include "zorbyne/graphics/G.h"

namespace scripts {

class Design_682_682_TintScreen : public PackSceneBehavior {
  PACK_SCENE_BEHAVIOR(Design_682_682_TintScreen)
  SKV_SCRIPT_ATTRIBUTE(runtime::MapRef, _BehaviorSplitValues, "Behavior Split Values", nullptr);
  SKV_SCRIPT_ATTRIBUTE(runtime::MapRef, _DummyMap, "Dummy Map", nullptr);
  SKV_SCRIPT_ATTRIBUTE(bool, _Activate, "Activate", true);
  SKV_SCRIPT_ATTRIBUTE(Image, _Canvas, "Canvas", nullptr);
  SKV_SCRIPT_ATTRIBUTE(pack::Instance, _ImageInstance, "Image Instance", nullptr);
  SKV_SCRIPT_ATTRIBUTE(Text, _LightAnimation, "Light Animation", "");
  SKV_SCRIPT_ATTRIBUTE(Image, _MaskImage, "Mask Image", nullptr);
  SKV_SCRIPT_ATTRIBUTE(bool, _Update, "Update", false);
  SKV_SCRIPT_ATTRIBUTE(runtime::ArrayRef, _ImageInstancesList, "Image Instances List", nullptr);
  SKV_SCRIPT_ATTRIBUTE(runtime::ArrayRef, _TintLayers, "Tint Layers", defaultTintLayers());
  SKV_SCRIPT_ATTRIBUTE(runtime::ArrayRef, _CanvasesList, "Canvases List", nullptr);
  SKV_SCRIPT_ATTRIBUTE(runtime::ArrayRef, _ScreenColors, "Screen Colors", nullptr);
  SKV_SCRIPT_ATTRIBUTE(runtime::ArrayRef, _TintSceneLayers, "Tint Scene Layers", nullptr);
  SKV_SCRIPT_ATTRIBUTE(runtime::MapRef, _TintIndexSettings, "Tint Index Settings", nullptr);
  SKV_SCRIPT_ATTRIBUTE(Text, _UnpausableTintIndexes, "Unpausable Tint Indexes", "");
  SKV_SCRIPT_ATTRIBUTE(double, _OldCameraX, "Old Camera X", 0);
  SKV_SCRIPT_ATTRIBUTE(double, _OldCameraY, "Old Camera Y", 0);
  SKV_SCRIPT_ATTRIBUTE(runtime::MapRef, _MaskSourcesMap, "Mask Sources Map", nullptr);
  SKV_SCRIPT_ATTRIBUTE(runtime::MapRef, _MaskSourceInstancesMap, "Mask Source Instances Map", nullptr);

  static runtime::ArrayRef defaultTintLayers();

  void init() override;

  void _event_Updating(double elapsedTime);
  SKV_METHOD(_event_Updating);
  void _event_Drawing(GRef g, double x, double y);
  SKV_METHOD(_event_Drawing);

  void _customBlock_TintFullScreen(std::int32_t colour, double opacity, const Text& blendMode, const Text& layer,
                                   double index, double fadeTime);
  SKV_METHOD(_customBlock_TintFullScreen);
  void _customBlock_RemoveTint(double fadeTime, const Text& index);
  SKV_METHOD(_customBlock_RemoveTint);

  // Mask sources (TintScreenMasks.cpp).
  void _customBlock_CreateMaskSource(const Text& id, const Text& type, const Text& imageName, double x, double y,
                                     double width, double height, const Text& index, const Text& blendMode);
  SKV_METHOD(_customBlock_CreateMaskSource);
  void _customBlock_MoveMaskSource(const Text& id, double x, double y);
  SKV_METHOD(_customBlock_MoveMaskSource);
  void _customBlock_ResizeMaskSource(const Text& id, double width, double height);
  SKV_METHOD(_customBlock_ResizeMaskSource);
  void _customBlock_RemoveMaskSource(const Text& id);
  SKV_METHOD(_customBlock_RemoveMaskSource);

 private:
  // Index i is skipped when it holds no layer, or while the engine is paused unless
  // it is unpausable.
  bool skipped(std::size_t i) const;
  // "Canvas" and "Image Instance" take layer i's picture and instance.
  void workOn(std::size_t i);
  // A layer's picture, filled with the colour, and an instance showing it at `alpha`,
  // written at index i of the picture and instance lists.
  void makeLayer(std::size_t i, std::int32_t colour, double alpha);
  // On the HUD for "Screen", else on the scene layer of that id, half a tile beyond the
  // view's top-left corner.
  void attachLayer(const pack::Instance& instance, const std::string& layer);
  void fileFade(const std::string& key, double target, double initial, double fadeTime);
  // One frame's opacity of the layer being worked on from its fade record.
  void fadeStep(const std::string& key);
  void removeMarkedLayers();
  void clearIndex(std::size_t i);
  // Draws every mask source of index i into the layer picture being worked on.
  void applyMaskSources(std::size_t i);
  std::shared_ptr<platform::bitmap::BitmapData> maskFile(const std::string& name);
  // The source resized by (sx, sy), made again only when the source, its version or the
  // scales change or the resized picture was drawn on since.
  std::shared_ptr<platform::bitmap::BitmapData> resizedMask(const std::shared_ptr<platform::bitmap::BitmapData>& source,
                                                            double sx, double sy);
  // A point of the scene in the layer pictures' coordinates.
  double layerX(double x) const;
  double layerY(double y) const;

  // Mask files already reported missing.
  std::set<std::string> reportedFiles_;
  struct ResizedMask {
    std::shared_ptr<platform::bitmap::BitmapData> source;
    std::uint64_t sourceVersion;
    double sx, sy;
    std::shared_ptr<platform::bitmap::BitmapData> made;
    std::uint64_t madeVersion;
  };
  // The masks resized lately, oldest first.
  std::vector<ResizedMask> resizedMasks_;
};

}  // namespace scripts
