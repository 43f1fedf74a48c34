#include "platform/assets/AssetLibrary.h"

#include <zlib.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "platform/assets/AssetPath.h"
#include "platform/assets/Report.h"

namespace platform {
namespace fs = std::filesystem;

const char* assetTypeName(AssetType type) {
  switch (type) {
    case AssetType::Any: return "ANY";
    case AssetType::Binary: return "BINARY";
    case AssetType::Text: return "TEXT";
    case AssetType::Image: return "IMAGE";
    case AssetType::Sound: return "SOUND";
    case AssetType::Music: return "MUSIC";
    case AssetType::Font: return "FONT";
  }
  return "BINARY";
}

namespace {

std::optional<AssetType> typeFromName(std::string_view name) {
  for (AssetType t :
       {AssetType::Binary, AssetType::Text, AssetType::Image, AssetType::Sound, AssetType::Music, AssetType::Font})
    if (name == assetTypeName(t)) return t;
  return std::nullopt;
}

std::string lower(std::string_view s) {
  std::string out(s);
  for (char& c : out)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return out;
}

// Folder ids are kept with a trailing '/'; "" stands for the whole asset folder.
std::string folderKey(std::string_view folder) {
  std::string f(folder);
  while (!f.empty() && f.back() == '/') f.pop_back();
  return f.empty() ? std::string() : f + "/";
}

// Music is streamed from its own folder; other sounds are decoded whole.
AssetType soundTypeOfId(std::string_view id) {
  return id.find("/music/") != std::string_view::npos || id.rfind("music/", 0) == 0 ? AssetType::Music
                                                                                    : AssetType::Sound;
}

// Text files can be read as bytes; music and sounds are both sound data.
bool readableAs(AssetType asked, AssetType listed) {
  return asked == AssetType::Any || asked == listed || asked == AssetType::Binary ||
         (asked == AssetType::Text && listed == AssetType::Binary) ||
         ((asked == AssetType::Sound || asked == AssetType::Music) &&
          (listed == AssetType::Sound || listed == AssetType::Music));
}

std::uint32_t crc32Of(const std::vector<std::uint8_t>& bytes) {
  uLong crc = crc32(0L, Z_NULL, 0);
  for (std::size_t at = 0; at < bytes.size();) {
    const auto n = static_cast<uInt>(std::min<std::size_t>(bytes.size() - at, 1u << 30));
    crc = crc32(crc, bytes.data() + at, n);
    at += n;
  }
  return static_cast<std::uint32_t>(crc);
}

}  // namespace

std::string FileSums::mismatch(const std::vector<std::uint8_t>& bytes) const {
  if (bytes.size() != size)
    return "it holds " + std::to_string(bytes.size()) + " bytes, not the " + std::to_string(size) + " shipped";
  if (crc32Of(bytes) != crc32) return "its bytes are not those shipped";
  return {};
}

AssetType assetTypeOfPath(std::string_view path) {
  size_t dot = path.rfind('.');
  size_t slash = path.rfind('/');
  if (dot == std::string_view::npos || (slash != std::string_view::npos && dot < slash)) return AssetType::Binary;
  std::string ext = lower(path.substr(dot + 1));
  if (ext == "png" || ext == "jpg" || ext == "jpeg" || ext == "gif" || ext == "bmp") return AssetType::Image;
  if (ext == "ogg" || ext == "wav") return soundTypeOfId(path);
  if (ext == "txt" || ext == "json" || ext == "xml" || ext == "fnt" || ext == "glslx" || ext == "csv" || ext == "glsl")
    return AssetType::Text;
  if (ext == "ttf" || ext == "otf") return AssetType::Font;
  return AssetType::Binary;
}

std::shared_ptr<AssetLibrary> AssetLibrary::fromManifestFile(const std::string& manifestPath) {
  std::ifstream in(manifestPath, std::ios::binary);
  if (!in) throw std::runtime_error("Asset manifest not found: " + manifestPath);
  std::stringstream text;
  text << in.rdbuf();
  try {
    return fromManifestText(text.str(), fs::path(manifestPath).parent_path());
  } catch (const std::exception& e) {
    throw std::runtime_error("Bad asset manifest " + manifestPath + ": " + e.what());
  }
}

std::shared_ptr<AssetLibrary> AssetLibrary::fromManifestText(std::string_view json, const fs::path& manifestDir) {
  nlohmann::json doc = nlohmann::json::parse(json);  // throws on malformed text
  if (!doc.is_object()) throw std::runtime_error("the manifest is not a JSON object");
  auto lib = std::make_shared<AssetLibrary>();
  lib->name_ = doc.value("name", std::string("default"));
  std::string rootPath = doc.value("rootPath", std::string(".."));
  std::error_code ec;
  fs::path base = manifestDir.empty() ? fs::path(".") : manifestDir;
  lib->root_ = fs::canonical(base / rootPath, ec);
  if (ec) throw std::runtime_error("asset folder not found: " + (base / rootPath).string());

  FolderConfinement inside(lib->root_);
  if (doc.contains("assets")) {
    for (const auto& a : doc.at("assets")) {
      std::string id = a.at("id").get<std::string>();
      Entry e;
      e.path = a.value("path", id);
      std::string why;
      if (!inside.resolve(id, &why) || (e.path != id && !inside.resolve(e.path, &why)))
        throw std::runtime_error("asset \"" + id + "\" refused: " + why);
      if (a.contains("type")) {
        auto t = typeFromName(a.at("type").get<std::string>());
        if (!t) throw std::runtime_error("asset \"" + id + "\" has an unknown type");
        e.type = *t;
      } else {
        e.type = assetTypeOfPath(id);
      }
      if (a.contains("size") && a.contains("crc32"))
        e.sums = FileSums{a.at("size").get<std::uint64_t>(), a.at("crc32").get<std::uint32_t>()};
      lib->entries_[id] = std::move(e);
    }
  }
  if (doc.contains("folders")) {
    for (const auto& f : doc.at("folders")) {
      std::string folder = f.get<std::string>();
      std::string why;
      if (!folder.empty() && folder != "." && !inside.resolve(folder, &why))
        throw std::runtime_error("asset folder \"" + folder + "\" refused: " + why);
      lib->folders_.push_back(folder == "." ? std::string() : folderKey(folder));
    }
  }
  if (doc.contains("preload"))
    for (const auto& p : doc.at("preload")) lib->preload[p.get<std::string>()] = true;
  return lib;
}

std::shared_ptr<AssetLibrary> AssetLibrary::fromFolder(const fs::path& root, std::string name) {
  auto lib = std::make_shared<AssetLibrary>();
  lib->name_ = std::move(name);
  std::error_code ec;
  lib->root_ = fs::canonical(root, ec);
  if (ec) throw std::runtime_error("asset folder not found: " + root.string());
  lib->folders_.push_back(std::string());
  return lib;
}

std::optional<AssetLibrary::Entry> AssetLibrary::find(std::string_view id) const {
  if (auto it = entries_.find(id); it != entries_.end()) return it->second;
  for (const std::string& f : folders_) {
    if (id.size() > f.size() && id.compare(0, f.size(), f) == 0)
      return Entry{std::string(id), assetTypeOfPath(id), std::nullopt};
  }
  return std::nullopt;
}

void AssetLibrary::addFile(const std::string& id, std::vector<uint8_t> bytes, AssetType type) {
  memory_[id] = MemoryFile{std::move(bytes), type == AssetType::Any ? assetTypeOfPath(id) : type};
}

AssetType AssetLibrary::typeOf(std::string_view id) const {
  if (auto m = memory_.find(id); m != memory_.end()) return m->second.type;
  auto e = find(id);
  return e ? e->type : AssetType::Any;
}

bool AssetLibrary::exists(std::string_view id, AssetType type) const {
  if (auto m = memory_.find(id); m != memory_.end()) return readableAs(type, m->second.type);
  auto e = find(id);
  if (!e) return false;
  if (!readableAs(type, e->type)) return false;
  std::string why;
  auto p = resolveInsideFolder(root_, e->path, &why);
  std::error_code ec;
  return p && fs::is_regular_file(*p, ec);
}

std::optional<fs::path> AssetLibrary::getPath(std::string_view id) const {
  if (memory_.count(id)) return std::nullopt;
  std::string why;
  if (!resolveInsideFolder(root_, id, &why)) {
    reportOnce("Asset path refused (" + why + "): " + printableName(id));
    return std::nullopt;
  }
  auto e = find(id);
  if (!e) return std::nullopt;
  auto p = resolveInsideFolder(root_, e->path, &why);
  if (!p) {
    reportOnce("Asset path refused (" + why + "): " + printableName(id));
    return std::nullopt;
  }
  std::error_code ec;
  if (!fs::is_regular_file(*p, ec)) return std::nullopt;
  return p;
}

std::optional<std::string> AssetLibrary::listedPath(std::string_view id) const {
  if (memory_.count(id)) return std::nullopt;
  auto e = find(id);
  if (!e) return std::nullopt;
  return e->path;
}

std::optional<std::vector<uint8_t>> AssetLibrary::getBytes(std::string_view id) const {
  if (auto m = memory_.find(id); m != memory_.end()) return m->second.bytes;
  auto p = getPath(id);
  // A file the manifest lists that is not there is one of the game's that cannot be read.
  if (!p) {
    if (auto e = entries_.find(id); e != entries_.end() && !memory_.count(id))
      if (resolveInsideFolder(root_, e->second.path, nullptr))
        tellOnce("Game file " + (root_ / e->second.path).string() + " cannot be read: it is missing");
    return std::nullopt;
  }
  std::error_code ec;
  if (!fs::is_regular_file(*p, ec)) return std::nullopt;
  uint64_t size = fs::file_size(*p, ec);
  if (ec) return std::nullopt;
  if (size > kMaxFileBytes) {
    report(ReportLevel::Error, "Asset too large: " + std::string(id));
    return std::nullopt;
  }
  std::ifstream in(*p, std::ios::binary);
  if (!in) {
    tellOnce("Game file " + p->string() + " cannot be read");
    return std::nullopt;
  }
  std::vector<uint8_t> bytes(static_cast<size_t>(size));
  in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(size));
  bytes.resize(static_cast<size_t>(in.gcount()));
  if (auto sums = sumsOf(id))
    if (std::string wrong = sums->mismatch(bytes); !wrong.empty())
      tellOnce("Game file " + p->string() + " is damaged (" + wrong + "); the game may look or sound wrong");
  return bytes;
}

std::optional<FileSums> AssetLibrary::sumsOf(std::string_view id) const {
  if (memory_.count(id)) return std::nullopt;
  auto e = entries_.find(id);
  return e == entries_.end() ? std::nullopt : e->second.sums;
}

void AssetLibrary::verify(std::string_view id) const {
  if (sumsOf(id)) getBytes(id);
}

void AssetLibrary::tellOnce(const std::string& text) const {
  if (told_.insert(text).second) tell(ReportLevel::Error, text);
}

void AssetLibrary::reportOnce(const std::string& text) const {
  if (told_.insert(text).second) report(ReportLevel::Error, text);
}

std::optional<std::string> AssetLibrary::getText(std::string_view id) const {
  auto bytes = getBytes(id);
  if (!bytes) return std::nullopt;
  return std::string(bytes->begin(), bytes->end());
}

std::vector<std::string> AssetLibrary::list(AssetType type) const {
  std::vector<std::string> out;
  for (const auto& [id, e] : entries_)
    if (type == AssetType::Any || e.type == type) out.push_back(id);
  for (const auto& [id, m] : memory_)
    if (type == AssetType::Any || m.type == type) out.push_back(id);
  for (const std::string& f : folders_) {
    std::error_code ec;
    fs::path dir = f.empty() ? root_ : root_ / f;
    if (!fs::is_directory(dir, ec)) continue;
    for (auto it = fs::recursive_directory_iterator(dir, ec); !ec && it != fs::end(it); it.increment(ec)) {
      if (!it->is_regular_file(ec)) continue;
      std::string id = fs::relative(it->path(), root_, ec).generic_string();
      if (ec || id.rfind("..", 0) == 0) continue;
      if (type == AssetType::Any || assetTypeOfPath(id) == type) out.push_back(id);
    }
  }
  std::sort(out.begin(), out.end());
  out.erase(std::unique(out.begin(), out.end()), out.end());
  return out;
}

}  // namespace platform
