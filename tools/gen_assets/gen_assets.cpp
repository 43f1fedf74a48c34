// gen_assets --content DIR --work DIR --game DIR [--texts DIR --unifont FILE]
// gen_assets --sums DIR
//
// Turns the content sources into the game's asset folder: draws the images of
// sprites, tilesets, backgrounds and fonts at every asset scale the configuration
// ships, synthesises the sounds, writes the record descriptions that vrkc compiles
// (game, scenes, resources, behaviors, one scene and one tile stream per scene)
// and the asset manifest. The behaviour pack's data files go to assets/data/: the
// files of content/data/ as they are, and the pictures of the art's "dataImages"
// (masks, window pieces) drawn by code at their own size. A font marked "unicode"
// also gets, from Unifont, every character beyond ASCII that the game's texts (the
// scripts under --texts and the content's own JSON) use; one marked "typed" as well
// those that keyboards type (gen::typedCharacters). Descriptions and the manifest are
// only rewritten when they change, so unchanged record files are not compiled again.
// Once the record files are compiled, --sums writes into the manifest of the game
// folder DIR the length and CRC-32 of every asset's file, by which the game tells a
// damaged file from the one shipped.
#include <zlib.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <iostream>
#include <iterator>
#include <map>
#include <set>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "Describe.h"
#include "Image.h"
#include "Looks.h"
#include "PixelFont.h"
#include "Sources.h"
#include "Synth.h"
#include "Unifont.h"

namespace fs = std::filesystem;
using Json = nlohmann::ordered_json;

namespace {

void writeIfChanged(const fs::path& p, const std::string& text) {
  std::ifstream in(p, std::ios::binary);
  if (in) {
    std::stringstream old;
    old << in.rdbuf();
    if (old.str() == text) return;
  }
  fs::create_directories(p.parent_path());
  std::ofstream out(p, std::ios::binary);
  out << text;
  if (!out) throw std::runtime_error("can't write " + p.string());
}

std::string scaleWord(double s) {
  std::ostringstream o;
  o << s << "x";
  return o.str();
}

double scaleOfWord(const std::string& w) {
  if (w == "1x") return 1.0;
  if (w == "1.5x") return 1.5;
  if (w == "2x") return 2.0;
  if (w == "3x") return 3.0;
  if (w == "4x") return 4.0;
  throw std::runtime_error("unknown asset scale \"" + w + "\"");
}

class Generator {
 public:
  Generator(fs::path content, fs::path work, fs::path game, fs::path texts, fs::path unifont)
      : content_(std::move(content)), work_(std::move(work)), game_(std::move(game)), texts_(std::move(texts)),
        unifont_(std::move(unifont)) {}

  void run() {
    Json config = gen::readJson(content_ / "config" / "game-config.json");
    for (const auto& w : config.at("config-desktop").at("scales")) scales_.push_back(scaleOfWord(w));
    gen::ContentSources sources = gen::readSources(content_);
    art_ = sources.art;
    for (const Json& scene : sources.scenes) sceneIds_.push_back(scene.at("id"));
    gen::Descriptions d = gen::describe(sources);
    writeImages();
    writeSounds();
    writeFonts();
    writeDataFiles();

    writeDescription("behaviors.json", d.behaviors);
    writeDescription("resources.json", d.resources);
    writeDescription("scenes.json", d.scenes);
    writeDescription("game.json", d.game);
    for (const auto& scene : d.sceneFiles) {
      const std::string stem = "scene-" + std::to_string(scene.id);
      writeDescription(stem + ".json", scene.record);
      writeDescription(stem + ".scn.json", scene.stream);
    }
    writeManifest();
  }

 private:
  // ---- pictures, fonts, sounds ----

  void writeScaled(const gen::Image& image, const std::string& name) {
    for (double s : scales_) {
      std::string id = "assets/graphics/" + scaleWord(s) + "/" + name;
      writeAsset(id, [&](const fs::path& p) { gen::writePng(image.scaled(s), p.string()); });
    }
  }

  template <class F>
  void writeAsset(const std::string& id, F write) {
    fs::path p = game_ / id;
    fs::create_directories(p.parent_path());
    write(p);
    assets_.push_back(id);
  }

  void writeImages() {
    for (const auto& s : art_.at("sprites")) {
      for (const auto& a : s.at("animations")) {
        const Json& frame = a.contains("frame") ? a.at("frame") : s.at("frame");
        const int w = frame.at(0), h = frame.at(1);
        int frames = a.at("frames");
        gen::Image sheet(w * frames, h);
        for (int f = 0; f < frames; ++f) sheet.blit(gen::drawFrame(a.at("look"), f, w, h), f * w, 0);
        writeScaled(sheet, "sprite-" + s.at("id").dump() + "-" + a.at("id").dump() + ".png");
      }
    }
    for (const auto& ts : art_.at("tilesets")) {
      int tw = ts.at("tile").at(0), th = ts.at("tile").at(1), across = ts.at("across");
      gen::Image sheet(tw * across, th * ts.at("down").get<int>());
      for (const auto& tile : ts.at("tiles")) {
        int id = tile.at("id");
        sheet.blit(gen::drawTile(tile.at("look"), 0, tw, th), (id % across) * tw, (id / across) * th);
        if (tile.contains("durations") && tile.at("durations").size() > 1) {
          int frames = int(tile.at("durations").size());
          gen::Image strip(tw * frames, th);
          for (int f = 0; f < frames; ++f) strip.blit(gen::drawTile(tile.at("look"), f, tw, th), f * tw, 0);
          writeScaled(strip, "tileset-" + ts.at("id").dump() + "-" + std::to_string(id) + ".png");
        }
      }
      writeScaled(sheet, "tileset-" + ts.at("id").dump() + ".png");
    }
    for (const auto& b : art_.at("backgrounds"))
      writeScaled(gen::drawBackground(b.at("look"), b.at("size").at(0), b.at("size").at(1)),
                  "background-" + b.at("id").dump() + "-0.png");
  }

  // The glyphs of every character beyond ASCII in the game's texts, and with them those of
  // the characters keyboards type, each read once.
  const gen::GlyphTable& wideGlyphs(bool typed) {
    if (!wideRead_) {
      wideRead_ = true;
      if (texts_.empty() || unifont_.empty())
        throw std::runtime_error("a font marked \"unicode\" needs --texts and --unifont");
      std::set<char32_t> used;
      gen::collectWideCharactersIn(texts_, {".cpp", ".h"}, used);
      gen::collectWideCharactersIn(content_, {".json"}, used);
      std::set<char32_t> all = gen::typedCharacters();
      all.insert(used.begin(), used.end());
      typed_ = gen::readUnifont(unifont_, all);
      for (const auto& [code, glyph] : typed_)
        if (used.count(code)) wide_.emplace(code, glyph);
    }
    return typed ? typed_ : wide_;
  }

  void writeFonts() {
    for (const auto& f : art_.at("fonts")) {
      static const gen::GlyphTable none;
      const bool typed = f.value("typed", false);
      if (typed && !f.value("unicode", false))
        throw std::runtime_error("font " + f.at("id").dump() + " is \"typed\" but not \"unicode\"");
      const gen::GlyphTable& wide = f.value("unicode", false) ? wideGlyphs(typed) : none;
      for (double s : scales_) {
        const uint32_t colour = f.contains("colour") ? uint32_t(gen::parseColour(f.at("colour"))) : 0xFFFFFFFFu;
        gen::FontPage page = f.value("small", false)
                                 ? gen::makeSmallFontPage(s, colour, f.at("name"))
                                 : gen::makeFontPage(s, colour, f.at("name"), wide, f.value("wideGap", 0));
        std::string base = "assets/graphics/" + scaleWord(s) + "/font-" + f.at("id").dump();
        writeAsset(base + ".png", [&](const fs::path& p) { gen::writePalettePng(page.page, p.string()); });
        writeAsset(base + ".fnt", [&](const fs::path& p) { writeIfChanged(p, page.descriptor); });
      }
    }
    // The engine's own font, stored once at unscaled size.
    gen::FontPage page = gen::makeFontPage(1.0, 0xFFFFFFFF, "Default");
    writeAsset("assets/graphics/default-font.png", [&](const fs::path& p) { gen::writePng(page.page, p.string()); });
    writeAsset("assets/graphics/default-font.fnt", [&](const fs::path& p) { writeIfChanged(p, page.descriptor); });
  }

  void writeSounds() {
    for (const auto& s : art_.at("sounds")) {
      std::string folder = s.value("stream", false) ? "music" : "sfx";
      std::string id = "assets/" + folder + "/sound-" + s.at("id").dump() + ".ogg";
      writeAsset(id, [&](const fs::path& p) { gen::writeOgg(gen::synthesise(s.at("synth")), p.string()); });
    }
  }

  // ---- the pack's data files ----

  // Read by name at run time ("assets/data/" + name), so they are neither scaled nor
  // renamed.
  void writeDataFiles() {
    const fs::path folder = content_ / "data";
    if (fs::is_directory(folder)) {
      std::vector<fs::path> files;
      for (const auto& e : fs::recursive_directory_iterator(folder))
        if (e.is_regular_file()) files.push_back(e.path());
      std::sort(files.begin(), files.end());
      for (const fs::path& f : files) {
        std::ifstream in(f, std::ios::binary);
        std::stringstream bytes;
        bytes << in.rdbuf();
        const std::string id = "assets/data/" + fs::relative(f, folder).generic_string();
        writeAsset(id, [&](const fs::path& p) { writeIfChanged(p, bytes.str()); });
      }
    }
    if (!art_.contains("dataImages")) return;
    for (const auto& d : art_.at("dataImages")) {
      const std::string id = "assets/data/" + d.at("file").get<std::string>();
      writeAsset(id, [&](const fs::path& p) {
        gen::writePng(gen::drawFrame(d.at("look"), 0, d.at("size").at(0), d.at("size").at(1)), p.string());
      });
    }
  }

  // ---- scenes ----

  // ---- game file and manifest ----

  void writeDescription(const std::string& name, const Json& description) {
    writeIfChanged(work_ / name, description.dump(1) + "\n");
  }

  void writeManifest() {
    std::vector<std::string> data = {"assets/data/game.vrk", "assets/data/scenes.vrk", "assets/data/resources.vrk",
                                     "assets/data/behaviors.vrk"};
    for (int id : sceneIds_) {
      data.push_back("assets/data/scene-" + std::to_string(id) + ".vrk");
      data.push_back("assets/data/scene-" + std::to_string(id) + ".scn");
    }
    Json assets = Json::array();
    for (const auto& id : data) assets.push_back(Json{{"id", id}, {"type", "BINARY"}});
    std::vector<std::string> rest = assets_;
    std::sort(rest.begin(), rest.end());
    for (const auto& id : rest) assets.push_back(Json{{"id", id}, {"type", typeOf(id)}});
    Json manifest = {{"name", "default"}, {"rootPath", ".."}, {"assets", assets}, {"preload", Json::array()}};
    writeIfChanged(game_ / "manifest" / "default.json", manifest.dump(1) + "\n");
  }

  // The manifest's type of an asset, by its folder and the end of its name, as the
  // asset store reads them: a text file must be typed as text to be read as one.
  static std::string typeOf(const std::string& id) {
    auto endsWith = [&](std::initializer_list<const char*> ends) {
      for (const char* e : ends)
        if (id.ends_with(e)) return true;
      return false;
    };
    if (endsWith({".png"})) return "IMAGE";
    if (endsWith({".fnt", ".txt", ".json", ".xml", ".csv"})) return "TEXT";
    if (id.rfind("assets/music/", 0) == 0) return "MUSIC";
    if (id.rfind("assets/sfx/", 0) == 0) return "SOUND";
    return "BINARY";
  }

  fs::path content_, work_, game_, texts_, unifont_;
  gen::GlyphTable wide_, typed_;
  bool wideRead_ = false;
  std::vector<double> scales_;
  Json art_;
  std::vector<std::string> assets_;
  std::vector<int> sceneIds_;
};

// Every asset of the manifest with its file's length and CRC-32.
void writeSums(const fs::path& game) {
  const fs::path file = game / "manifest" / "default.json";
  std::ifstream in(file, std::ios::binary);
  if (!in) throw std::runtime_error("can't read " + file.string());
  Json manifest = Json::parse(in);
  const fs::path root = game / "manifest" / manifest.value("rootPath", std::string(".."));
  for (auto& asset : manifest.at("assets")) {
    const fs::path p = root / asset.value("path", asset.at("id").get<std::string>());
    std::ifstream f(p, std::ios::binary);
    if (!f) throw std::runtime_error("can't read " + p.string());
    const std::string bytes((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
    uLong crc = crc32(0L, Z_NULL, 0);
    for (std::size_t at = 0; at < bytes.size();) {
      const auto n = static_cast<uInt>(std::min<std::size_t>(bytes.size() - at, 1u << 30));
      crc = crc32(crc, reinterpret_cast<const Bytef*>(bytes.data() + at), n);
      at += n;
    }
    asset["size"] = bytes.size();
    asset["crc32"] = static_cast<std::uint32_t>(crc);
  }
  writeIfChanged(file, manifest.dump(1) + "\n");
}

}  // namespace

int main(int argc, char** argv) {
  std::map<std::string, std::string> args;
  for (int i = 1; i + 1 < argc; i += 2) args[argv[i]] = argv[i + 1];
  if (argc == 3 && args.count("--sums")) {
    try {
      writeSums(args["--sums"]);
    } catch (const std::exception& e) {
      std::cerr << "gen_assets: " << e.what() << "\n";
      return 1;
    }
    return 0;
  }
  if ((argc != 7 && argc != 11) || !args.count("--content") || !args.count("--work") || !args.count("--game") ||
      (argc == 11 && (!args.count("--texts") || !args.count("--unifont")))) {
    std::cerr << "usage: gen_assets --content DIR --work DIR --game DIR [--texts DIR --unifont FILE]\n"
                 "       gen_assets --sums DIR\n";
    return 2;
  }
  try {
    Generator(args["--content"], args["--work"], args["--game"], args["--texts"], args["--unifont"]).run();
  } catch (const std::exception& e) {
    std::cerr << "gen_assets: " << e.what() << "\n";
    return 1;
  }
  return 0;
}
