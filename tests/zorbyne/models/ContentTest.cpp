// The fixture content set compiled with vrkc: the game model, the scene with its
// backgrounds and tiles, resources built on first use, fonts and sounds; the asset
// scale folder; and headless screenshots of the scene as its layers scroll.
#include <cstdlib>

#include <pugixml.hpp>

#include "ModelTestSupport.h"
#include "platform/app/Application.h"
#include "platform/assets/Assets.h"
#include "platform/audio/Audio.h"
#include "platform/audio/Sound.h"
#include "platform/bitmap/BitmapData.h"
#include "platform/bitmap/PNG.h"
#include "platform/bitmap/PalettePicture.h"
#include "platform/display/Stage.h"
#include "platform/gl/Renderer.h"
#include "support/screen/Pixels.h"
#include "vrk/io/VrkList.h"
#include "zorbyne/engine/Engine.h"
#include "zorbyne/graphics/fonts/Font.h"
#include "zorbyne/io/GameReader.h"
#include "zorbyne/io/Readers.h"
#include "zorbyne/io/SceneReader.h"
#include "zorbyne/models/Atlas.h"
#include "zorbyne/models/Scene.h"
#include "zorbyne/models/Sound.h"
#include "zorbyne/models/background/Backgrounds.h"
#include "zorbyne/models/scene/Layer.h"
#include "zorbyne/models/scene/Tileset.h"
#include "zorbyne/models/scene/layers/BackgroundLayer.h"

using namespace modeltest;
using namespace zorbyne::models;
using platform::bitmap::BitmapData;

namespace {

// Stands in for the data object: indexes resources.vrk and builds each resource on
// first use with the readers, in the data object's order.
class ContentData {
 public:
  ContentData() {
    reader = std::make_shared<vrk::io::VrkReader>(zorbyne::io::vrk::Typedefs::get(), false, false);
    reader->readData(*platform::Assets::getBytes("assets/data/resources.vrk"));
    root = reader->getRoot();
    auto* list = root.as<vrk::io::VrkDynamicList>();
    for (int i = 0; i < list->length(); ++i) {
      auto v = list->readObject();
      if (auto* r = v.as<zorbyne::io::vrk::VrkResource>()) records[r->getId()] = v;
    }
    readers.push_back(std::make_unique<zorbyne::io::BackgroundReader>());
    readers.push_back(std::make_unique<zorbyne::io::SoundReader>());
    readers.push_back(std::make_unique<zorbyne::io::TilesetReader>());
    readers.push_back(std::make_unique<zorbyne::io::FontReader>());
  }
  std::shared_ptr<Resource> get(std::int32_t id) {
    if (auto it = cache.find(id); it != cache.end() && it->second) return it->second;
    auto it = records.find(id);
    if (it == records.end()) return nullptr;
    auto* view = it->second.asView().get();
    auto made = zorbyne::io::readResource(readers, view->getVrkType()->getName(), view);
    cache[id] = made;
    return made;
  }
  std::shared_ptr<vrk::io::VrkReader> reader;
  vrk::io::VrkValue root;
  std::map<std::int32_t, vrk::io::VrkValue> records;
  std::map<std::int32_t, std::shared_ptr<Resource>> cache;
  std::vector<std::unique_ptr<zorbyne::io::AbstractReader>> readers;
};

// A bitmap font that knows only its line height, read from the descriptor.
class LineHeightFace : public FontFace {
 public:
  explicit LineHeightFace(int h) : lineHeight(h) {}
  std::int32_t getFontHeight(double scale) const override { return static_cast<std::int32_t>(lineHeight * scale); }
  std::int32_t getTextWidth(const std::string& text, double scale) const override {
    return static_cast<std::int32_t>((7 + xSpacing) * static_cast<double>(text.size()) * scale);
  }
  bool hasGlyph(std::int32_t) const override { return true; }
  int lineHeight;
};

class ContentTest : public ModelTest {
 protected:
  void SetUp() override {
    ModelTest::SetUp();
    platform::Assets::registerLibrary("default", platform::AssetLibrary::fromFolder(MODEL_CONTENT_DIR));
    Font::loadAngelCode = [](const platform::bitmap::HeldPicture& page,
                             const std::string& xml) -> std::shared_ptr<FontFace> {
      pugi::xml_document doc;
      if (!page || !doc.load_string(xml.c_str())) return nullptr;
      return std::make_shared<LineHeightFace>(doc.child("font").child("common").attribute("lineHeight").as_int());
    };
    zorbyne::EngineStatics::SCALE = 1;
    zorbyne::EngineStatics::screenWidth = 128;
    zorbyne::EngineStatics::screenHeight = 64;
    ActorEngine::gameVrk = readerOver("assets/data/game.vrk");
    ActorEngine::sceneListVrk = readerOver("assets/data/scenes.vrk");
    model = zorbyne::io::GameReader::get();
    data = std::make_unique<ContentData>();
    ActorEngine::resources = [this](std::int32_t id) { return data->get(id); };
    zorbyne::io::GameReader::loadScenes(*model);
    scene = model->scenes.at(1);
    zorbyne::io::SceneReader(*scene).load();
    zorbyne::EngineStatics::sceneWidth = scene->sceneWidth;
    zorbyne::EngineStatics::sceneHeight = scene->sceneHeight;
    ActorEngine::tileWidth = scene->tileWidth;
    ActorEngine::tileHeight = scene->tileHeight;
  }
  void TearDown() override {
    Font::loadAngelCode = nullptr;
    Font::resetStatics();
    scene.reset();
    data.reset();
    platform::Assets::unloadLibrary("default");
    ModelTest::TearDown();
  }
  static std::shared_ptr<vrk::io::VrkReader> readerOver(const std::string& path) {
    auto r = std::make_shared<vrk::io::VrkReader>(zorbyne::io::vrk::Typedefs::get(), false, true);
    r->readData(*platform::Assets::getBytes(path));
    return r;
  }
  std::shared_ptr<scene::Layer> mainLayer() const {
    return std::dynamic_pointer_cast<scene::Layer>(scene->layers->at(12));
  }

  GameModel* model = nullptr;
  std::unique_ptr<ContentData> data;
  std::shared_ptr<Scene> scene;
};

TEST_F(ContentTest, GameModelAndSceneLoad) {
  ASSERT_EQ(model->groups.size(), 6u);
  EXPECT_EQ(model->groups[0].name, "Enemies");
  EXPECT_TRUE(GameModel::collides(0, 4));
  EXPECT_TRUE(GameModel::collides(1, 0));
  EXPECT_FALSE(GameModel::collides(4, 1));
  EXPECT_TRUE(model->atlases.at(0)->active);
  EXPECT_EQ(model->autotileFormats.at(0)->autotileArrayLength, 2);
  EXPECT_EQ(model->gameAttributes->get("Language").getString(), "English");

  auto bg = std::dynamic_pointer_cast<background::ColorBackground>(scene->colorBackground);
  ASSERT_NE(bg, nullptr);
  EXPECT_EQ(bg->bgColor, 0x203040);
  EXPECT_EQ(scene->atlases, (std::vector<int>{1}));
  ASSERT_EQ(scene->layers->size(), 3u);
  auto main = mainLayer();
  ASSERT_NE(main, nullptr);
  auto& tl = *main->tiles;
  EXPECT_EQ(tl.numCols, 8);
  EXPECT_EQ(tl.numRows, 4);
  auto ts = std::dynamic_pointer_cast<scene::Tileset>(data->get(8));
  ASSERT_NE(ts, nullptr);
  EXPECT_TRUE(ts->graphicsLoaded);  // its atlas is active from the start
  ASSERT_NE(ts->flTileset, nullptr);
  EXPECT_EQ(ts->flTileset->bitmapData->width(), 36);  // 32 + 2 x 2 tiles of padding
  EXPECT_EQ(tl.getTileAt(3, 0), ts->tileAt(0));
  EXPECT_EQ(tl.getTileAt(1, 1), ts->tileAt(1));
  EXPECT_EQ(tl.autotileData[2][5], 0);
  EXPECT_EQ(tl.autotileData[1][4], 1);
  EXPECT_TRUE(tl.grid->getTile(0, 3));
  EXPECT_FALSE(tl.grid->getTile(1, 1));
  ASSERT_EQ(scene->animatedTiles->size(), 1u);
  // The stored autotile values agree with the neighbourhood rule.
  EXPECT_EQ(tl.autotileIndexAt(2, 5, *ts->tileAt(2)), 0);
  EXPECT_EQ(tl.autotileIndexAt(1, 4, *ts->tileAt(2)), 1);
  // Autotile variants have their composed strips: variant 0 the inner yellow.
  auto at = ts->tileAt(2);
  ASSERT_EQ(at->autotiles.size(), 2u);
  ASSERT_NE(at->autotiles[0]->pixels, nullptr);
  EXPECT_EQ(at->autotiles[0]->pixels->getPixel32(0, 0), 0xFFFFCC00u);
  EXPECT_EQ(at->autotiles[1]->pixels->getPixel32(15, 15), 0xFFCC0000u);

  auto sky = std::dynamic_pointer_cast<scene::layers::BackgroundLayer>(scene->layers->at(10));
  ASSERT_NE(sky, nullptr);
  ASSERT_NE(sky->model, nullptr);
  ASSERT_NE(sky->model->img, nullptr);
  EXPECT_EQ(sky->model->img->width(), 64);
  auto clouds = std::dynamic_pointer_cast<background::ScrollingBackground>(data->get(21));
  ASSERT_NE(clouds, nullptr);
  // Repeated while loading (128 rounded up past a multiple of 32); the constructor
  // clears the flag afterwards, and the layer's load finds the image wide enough.
  EXPECT_EQ(clouds->img->width(), 160);
  EXPECT_EQ(clouds->img->height(), 80);

  auto font = std::dynamic_pointer_cast<Font>(data->get(30));
  ASSERT_NE(font, nullptr);
  EXPECT_EQ(font->getHeight(), 9);
  EXPECT_EQ(font->getTextWidth("AA"), 14);
  EXPECT_TRUE(font->isBitmapFont());
  EXPECT_FALSE(font->isBitmapFont(std::string("<font><info face=\"x\"/></font>")));
  font->unloadGraphics();
  EXPECT_EQ(font->getHeight(), std::nullopt);  // no default font loaded

  auto beep = std::dynamic_pointer_cast<Sound>(data->get(40));
  ASSERT_NE(beep, nullptr);
  EXPECT_EQ(beep->src, nullptr);  // the content set ships no sound file
  EXPECT_EQ(beep->play(), nullptr);
  EXPECT_TRUE(logged("Trying to play uninitialized sound: Beep - 40"));
}

// Images load from "assets/graphics/" + the asset-scale word; an empty word (before
// the screen is set up) means "1x". A scale whose folder the content lacks loads no
// images, and the resources draw nothing until the word changes back.
TEST_F(ContentTest, AssetScaleFolderChoice) {
  EXPECT_EQ(ActorEngine::imgBase(), "1x");
  auto ts = std::dynamic_pointer_cast<scene::Tileset>(data->get(8));
  ASSERT_NE(ts->flTileset, nullptr);
  bool tilesChanged = false;
  ActorEngine::tilesChanged = [&] { tilesChanged = true; };
  zorbyne::EngineStatics::IMG_BASE = "2x";
  ts->reloadGraphics(-1);
  EXPECT_EQ(ts->pixels, nullptr);
  EXPECT_EQ(ts->flTileset, nullptr);
  EXPECT_TRUE(tilesChanged);
  zorbyne::EngineStatics::IMG_BASE = "1x";
  ts->reloadGraphics(-1);
  EXPECT_NE(ts->flTileset, nullptr);
  auto font = std::dynamic_pointer_cast<Font>(data->get(30));
  EXPECT_EQ(font->descriptorPath(), "assets/graphics/1x/font-30.fnt");
  Font def(-1, 0, "", true);
  EXPECT_EQ(def.descriptorPath(), "assets/graphics/default-font.fnt");
}

TEST_F(ContentTest, DefaultFontFallbackAndBackgroundReloads) {
  zorbyne::EngineStatics::SCALE = 3;
  Font def(-1, 0, "", true);  // atlas 0 is active: loads at once
  ASSERT_TRUE(def.graphicsLoaded);
  EXPECT_EQ(def.getHeight(), 24);    // line height 8 at the engine scale
  EXPECT_FALSE(def.isBitmapFont());  // its info element has no lspace
  auto font = std::dynamic_pointer_cast<Font>(data->get(30));
  EXPECT_EQ(font->getHeight(), 9);  // loaded at scale 3 before: its own files, scale 1
  font->unloadGraphics();
  EXPECT_EQ(font->getHeight(), 8);  // the default font, unscaled
  font->set_letterSpacing(2);
  EXPECT_EQ(def.get_letterSpacing(), 2);  // one bitmap font shared by both
  EXPECT_EQ(def.getTextWidth("A"), 27);   // (7 + 2) x 3
  def.unloadGraphics();
  EXPECT_EQ(def.getHeight(), 8);  // its own font through the fallback, at scale 1
  font->reloadGraphics(-1);
  EXPECT_EQ(font->getHeight(), 9);

  auto hills = std::dynamic_pointer_cast<background::ImageBackground>(data->get(20));
  ASSERT_TRUE(hills->graphicsLoaded);
  hills->unloadGraphics();
  EXPECT_EQ(hills->img->width(), 1);
  EXPECT_EQ(hills->frameCount(), 1);
  hills->unloadGraphics();  // a second unload does nothing
  hills->loadGraphics();
  EXPECT_EQ(hills->img->width(), 64);
}

// A preloaded sound decodes from assets/sfx with its atlas; music opens from
// assets/music only when first played. Both files hold 100 ms of a tone.
TEST_F(ContentTest, SoundsFromTheirFolders) {
  double now = 0;
  platform::Audio::openNull([&now] { return now; });
  auto chime = std::dynamic_pointer_cast<Sound>(data->get(41));
  ASSERT_NE(chime, nullptr);
  ASSERT_NE(chime->src, nullptr);
  EXPECT_NEAR(chime->src->length(), 100, 1);
  auto played = chime->play();
  ASSERT_NE(played, nullptr);
  chime->unloadGraphics();
  EXPECT_EQ(chime->src, nullptr);
  chime->loadGraphics();
  EXPECT_NE(chime->src, nullptr);

  auto tune = std::dynamic_pointer_cast<Sound>(data->get(42));
  ASSERT_NE(tune, nullptr);
  EXPECT_TRUE(tune->streaming);
  EXPECT_TRUE(tune->looping);
  EXPECT_EQ(tune->src, nullptr);
  EXPECT_NE(tune->loop(), nullptr);
  ASSERT_NE(tune->src, nullptr);
  EXPECT_NEAR(tune->src->length(), 100, 1);
  tune->unloadGraphics();  // streamed music is not the atlas's to drop
  EXPECT_NE(tune->src, nullptr);
  platform::Audio::close();
}

// ---- headless screenshots

class ContentScreenshotTest : public ContentTest {
 protected:
  static void SetUpTestSuite() {
    if (app) return;
    app = new platform::app::Application();
    platform::app::WindowAttributes a;
    a.width = 128;
    a.height = 64;
    a.title = "model test";
    a.resizable = false;
    a.context.vsync = false;
    window = app->createWindow(a);
  }
  void SetUp() override {
    ContentTest::SetUp();
    if (!window || !window->renderer()) GTEST_SKIP() << "no GL context";
    auto stage = window->stage();
    while (stage->numChildren() > 0) stage->removeChildAt(0);
    // The engine's order: the colour layer under the scene's layers, bottom to top.
    colour = std::make_shared<platform::display::Sprite>();
    stage->addChild(colour);
    std::dynamic_pointer_cast<Background>(scene->colorBackground)
        ->draw(colour->graphics(), 0, 0, ActorEngine::scaledScreenWidth(), ActorEngine::scaledScreenHeight());
    for (auto& l : scene->layerStack()) {
      if (auto* b = dynamic_cast<scene::layers::BackgroundLayer*>(l.get())) b->load();
      stage->addChild(l);
    }
  }
  // One update step at camera (x, y), then the frame's tile drawing.
  void step(double x, double y) {
    bool tileUpdated = false;
    for (auto& t : *scene->animatedTiles) {
      t->update(10);
      if (t->updateSource) tileUpdated = true;
    }
    for (auto& l : scene->layerStack()) l->updatePosition(x, y, 10);
    for (auto& l : scene->layerStack())
      if (auto* m = dynamic_cast<scene::Layer*>(l.get())) m->drawTiles(x, y, tileUpdated);
  }
  std::shared_ptr<BitmapData> shot() { return window->captureFrame(); }
  void golden(const BitmapData& frame, const std::string& name) {
    testsupport::GoldenSlack exact;
    exact.channel = exact.edgeChannel = 0;
    EXPECT_TRUE(testsupport::matchesGolden(frame, std::string(SKV_FIXTURES) + "/model/" + name, exact));
  }
  std::shared_ptr<platform::display::Sprite> colour;
  static inline platform::app::Application* app = nullptr;
  static inline platform::app::Window* window = nullptr;
};

constexpr std::uint32_t kBackground = 0xFF203040, kHills = 0xFF336633, kCloud = 0xFFEEEEEE;
constexpr std::uint32_t kGround = 0xFF00AA00, kBlue = 0xFF0000FF, kCyan = 0xFF00FFFF;
constexpr std::uint32_t kRed = 0xFFCC0000, kYellow = 0xFFFFCC00;

TEST_F(ContentScreenshotTest, SceneAtTheOriginThenScrolled) {
  step(0, 0);
  auto a = shot();
  ASSERT_TRUE(a);
  // Worked out from the content: 16-pixel cells, hills 64 x 32 at the origin,
  // cloud stripes on rows 0..3 of every 16, the sky colour elsewhere.
  EXPECT_EQ(a->getPixel32(40, 40), kBackground);  // empty cell, below the hills
  EXPECT_EQ(a->getPixel32(40, 20), kHills);
  EXPECT_EQ(a->getPixel32(40, 17), kCloud);
  EXPECT_EQ(a->getPixel32(100, 2), kCloud);
  EXPECT_EQ(a->getPixel32(100, 4), kBackground);
  EXPECT_EQ(a->getPixel32(8, 56), kGround);   // row 3, column 0
  EXPECT_EQ(a->getPixel32(24, 24), kBlue);    // the animated tile, frame 0
  EXPECT_EQ(a->getPixel32(88, 40), kYellow);  // the surrounded autotile
  EXPECT_EQ(a->getPixel32(100, 40), kRed);    // its neighbour
  EXPECT_EQ(a->getPixel32(120, 56), kGround);
  golden(*a, "scene_origin.png");

  // Ten more steps: the animated tile has spent 110 ms and shows frame 1.
  for (int i = 0; i < 10; ++i) step(0, 0);
  auto b = shot();
  EXPECT_EQ(b->getPixel32(24, 24), kCyan);

  // Camera at x 32: the main layer moves 32, the hills (scroll factor 0.5) 16.
  step(32, 0);
  auto c = shot();
  EXPECT_EQ(c->getPixel32(8, 56), kGround);        // world x 40
  EXPECT_EQ(c->getPixel32(56, 40), kYellow);       // world x 88
  EXPECT_EQ(c->getPixel32(68, 40), kRed);          // world x 100
  EXPECT_EQ(c->getPixel32(47, 8), kHills);         // image x 63, above the tiles
  EXPECT_EQ(c->getPixel32(48, 8), kBackground);    // past the hills
  EXPECT_EQ(c->getPixel32(100, 56), kBackground);  // world x 132: past the scene's last column
  golden(*c, "scene_scrolled.png");
}

}  // namespace
