/*
 * Finds the game's assets by id and gives their bytes, text or paths. A library is built from a
 * manifest, read as a stream of JSON events, or from a bare folder. Lookups by id go to the files
 * held in memory first, then to the listed entries, then to the folders, and a path must resolve
 * inside the root before its file is read. A file with a shipped length and checksum is compared
 * with them; a difference is reported once per file and the game goes on. The sets that remember
 * what was reported change even in const methods.
 */
#include "platform/assets/AssetLibrary.h"

#include <zlib.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <sstream>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "platform/JsonBounds.h"
#include "platform/WholeFile.h"
#include "platform/assets/AssetPath.h"
#include "platform/assets/Report.h"

namespace platform {
namespace fs = std::filesystem;

// These names are also what the "type" of a manifest must spell, since typeFromName() compares
// with them: a name changed here changes which manifests load.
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

// "ANY" is not among the types tried, as it is for asking and not for listing: a manifest that
// gives it is refused. Case counts.
std::optional<AssetType> typeFromName(std::string_view name) {
  for (AssetType t :
       {AssetType::Binary, AssetType::Text, AssetType::Image, AssetType::Sound, AssetType::Music, AssetType::Font})
    if (name == assetTypeName(t)) return t;
  return std::nullopt;
}

// A path as a line on the terminal may show it.
std::string shown(const fs::path& p) { return printableName(p.string()); }

// Changes ASCII letters only, whatever the locale; the bytes of other UTF-8 letters pass as they
// are.
std::string lower(std::string_view s) {
  std::string out(s);
  for (char& c : out)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return out;
}

// Folder ids are kept with a trailing '/'; "" stands for the whole asset folder.
std::string folderKey(std::string_view folder) {
  // "snd", "snd/" and "snd//" all become "snd/". The slash keeps find() from taking
  // "sndtrack/a.ogg" for a file of the folder "snd".
  std::string f(folder);
  while (!f.empty() && f.back() == '/') f.pop_back();
  return f.empty() ? std::string() : f + "/";
}

// Music is streamed from its own folder; other sounds are decoded whole.
AssetType soundTypeOfId(std::string_view id) {
  // "music/a.ogg" and "data/music/a.ogg" are music; "mymusic/a.ogg" is a sound, as the folder's
  // whole name must match.
  return id.find("/music/") != std::string_view::npos || id.rfind("music/", 0) == 0 ? AssetType::Music
                                                                                    : AssetType::Sound;
}

// Text files can be read as bytes; music and sounds are both sound data.
bool readableAs(AssetType asked, AssetType listed) {
  // Not symmetric: anything listed may be asked for as Binary, but what is listed as Binary is
  // given only to Any, Binary and Text.
  return asked == AssetType::Any || asked == listed || asked == AssetType::Binary ||
         (asked == AssetType::Text && listed == AssetType::Binary) ||
         ((asked == AssetType::Sound || asked == AssetType::Music) &&
          (listed == AssetType::Sound || listed == AssetType::Music));
}

// The CRC-32 of zlib, 0 for an empty file.
std::uint32_t crc32Of(const std::vector<std::uint8_t>& bytes) {
  uLong crc = crc32(0L, Z_NULL, 0);
  for (std::size_t at = 0; at < bytes.size();) {
    // zlib takes a length of type uInt, which a size_t may exceed, so the bytes go in pieces of at
    // most 1 GiB and the sum is carried from one to the next.
    const auto n = static_cast<uInt>(std::min<std::size_t>(bytes.size() - at, 1u << 30));
    crc = crc32(crc, bytes.data() + at, n);
    at += n;
  }
  return static_cast<std::uint32_t>(crc);
}

}  // namespace

// An empty text means the bytes are as shipped. The length is compared first: it costs nothing and
// gives the plainer reason.
std::string FileSums::mismatch(const std::vector<std::uint8_t>& bytes) const {
  if (bytes.size() != size)
    return "it holds " + std::to_string(bytes.size()) + " bytes, not the " + std::to_string(size) + " shipped";
  if (crc32Of(bytes) != crc32) return "its bytes are not those shipped";
  return {};
}

// Judges by the extension alone, in either case of letters, and never gives Any; an unknown
// extension is Binary.
AssetType assetTypeOfPath(std::string_view path) {
  size_t dot = path.rfind('.');
  size_t slash = path.rfind('/');
  // A dot before the last slash belongs to a folder: in "pack.v2/readme" the dot is at 4 and the
  // slash at 7, so the file has no extension.
  if (dot == std::string_view::npos || (slash != std::string_view::npos && dot < slash)) return AssetType::Binary;
  std::string ext = lower(path.substr(dot + 1));
  if (ext == "png" || ext == "jpg" || ext == "jpeg" || ext == "gif" || ext == "bmp") return AssetType::Image;
  if (ext == "ogg" || ext == "wav") return soundTypeOfId(path);
  if (ext == "txt" || ext == "json" || ext == "xml" || ext == "fnt" || ext == "glslx" || ext == "csv" || ext == "glsl")
    return AssetType::Text;
  if (ext == "ttf" || ext == "otf") return AssetType::Font;
  return AssetType::Binary;
}

// Gives a library or throws, with the manifest's path in the message. The length is bounded before
// anything is parsed.
std::shared_ptr<AssetLibrary> AssetLibrary::fromManifestFile(const std::string& manifestPath) {
  WholeFileFault fault;
  const auto bytes = readWholeFile(manifestPath, kMaxManifestBytes, &fault);
  if (!bytes) {
    if (fault.kind == WholeFileFault::Kind::Missing)
      throw std::runtime_error("Asset manifest not found: " + manifestPath);
    if (fault.kind == WholeFileFault::Kind::TooLarge)
      throw std::runtime_error("Bad asset manifest " + manifestPath + ": it holds " + std::to_string(fault.size) +
                               " bytes, more than the " + std::to_string(kMaxManifestBytes >> 20) +
                               " MiB a manifest may hold");
    throw std::runtime_error("Asset manifest " + manifestPath + " cannot be read: " + fault.why);
  }
  try {
    // The manifest's own folder goes along because "rootPath" is relative to it: with the default
    // "..", "game/lists/main.json" has its assets in "game".
    return fromManifestText(std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()),
                            fs::path(manifestPath).parent_path());
  } catch (const std::exception& e) {
    throw std::runtime_error("Bad asset manifest " + manifestPath + ": " + e.what());
  }
}

namespace {

// The exception passes through the parser to whoever called it, so the reason is not lost. A
// handler that returns at all therefore returns true, and the parsing goes on.
[[noreturn]] void refuse(const std::string& why) { throw std::runtime_error(why); }

// A listed asset as the manifest gives it.
struct ListedAsset {
  std::string id;
  // A path left out means that the id is the path; a type left out is judged from the id.
  std::optional<std::string> path;
  std::optional<std::string> type;
  // Length and checksum count only together: with one of them missing, the file is not checked.
  std::optional<std::uint64_t> size;
  std::optional<std::uint32_t> crc32;
};

// What a manifest holds, handed over as it is read.
struct ManifestParts {
  std::string name = "default";
  std::string rootPath = "..";
  // Assets go to the owner one by one through these two calls, which must both be set before the
  // reader runs.
  std::function<void()> clearAssets;
  std::function<void(ListedAsset&&)> addAsset;
  std::vector<std::string> folders;
  std::map<std::string, bool> preload;
};

// Reads a manifest's text straight into its parts, with no tree of the whole text
// between: what it holds beside the parts is one asset's fields and a depth count.
// Keys it does not know are skipped, whatever they hold, to kMaxJsonDepth.
class ManifestReader : public nlohmann::json_sax<nlohmann::json> {
 public:
  explicit ManifestReader(ManifestParts& parts) : parts_(parts) {}

  bool null() override { return scalar("null"); }
  bool boolean(bool) override { return scalar("true or false"); }
  bool number_integer(number_integer_t) override { return scalar("a negative number"); }
  bool number_unsigned(number_unsigned_t n) override {
    // The top map is depth 1, the "assets" list 2 and an asset's map 3. A "size" in a map nested
    // inside an asset stands at depth 4 and is skipped.
    if (depth_ == 3 && where_ == Where::Asset && (key_ == "size" || key_ == "crc32")) {
      if (key_ == "size") asset_.size = n;
      else if (n <= 0xFFFFFFFFu) asset_.crc32 = static_cast<std::uint32_t>(n);
      else refuse("the \"crc32\" of an asset is past 32 bits");
      return true;
    }
    return scalar("a number");
  }
  bool number_float(number_float_t, const string_t&) override { return scalar("a number with a fraction"); }
  bool binary(binary_t&) override { return scalar("binary data"); }
  // The place decides, not the key alone. For {"assets":[{"id":"a.png"}]} the list sets Assets at
  // depth 2, the map sets Asset at depth 3, and the text then lands in the asset's id.
  bool string(string_t& text) override {
    if (depth_ == 1 && key_ == "name") parts_.name = std::move(text);
    else if (depth_ == 1 && key_ == "rootPath") parts_.rootPath = std::move(text);
    else if (depth_ == 2 && where_ == Where::Folders) parts_.folders.push_back(std::move(text));
    else if (depth_ == 2 && where_ == Where::Preload) parts_.preload[std::move(text)] = true;
    else if (depth_ == 3 && where_ == Where::Asset && key_ == "id") asset_.id = std::move(text);
    else if (depth_ == 3 && where_ == Where::Asset && key_ == "path") asset_.path = std::move(text);
    else if (depth_ == 3 && where_ == Where::Asset && key_ == "type") asset_.type = std::move(text);
    else return scalar("a text");
    return true;
  }

  bool start_object(std::size_t) override {
    // Counted before the place is looked at, so the depth here includes the map being opened.
    open();
    if (depth_ == 1) return true;
    if (depth_ == 3 && where_ == Where::Assets) {
      where_ = Where::Asset;
      // A fresh record, so that no field of the asset before carries over to one that leaves it
      // out.
      asset_ = ListedAsset{};
      return true;
    }
    return container("a map");
  }
  bool end_object() override {
    // The depth still counts the map being closed, so a map nested in an asset (4 or more) does
    // not end the asset. Handing over only at the end lets the fields come in any order.
    if (depth_ == 3 && where_ == Where::Asset) {
      if (asset_.id.empty()) refuse("an asset of \"assets\" has no \"id\"");
      parts_.addAsset(std::move(asset_));
      // Back to the list, or the next map in it would not be taken for an asset.
      where_ = Where::Assets;
    } else if (depth_ == 1) {
      where_ = Where::Top;
    }
    close();
    return true;
  }
  bool start_array(std::size_t) override {
    open();
    if (depth_ == 2 && where_ == Where::Top) {
      if (key_ == "assets") {
        where_ = Where::Assets;
        parts_.clearAssets();  // a key given twice counts as its last
      } else if (key_ == "folders") {
        where_ = Where::Folders;
        parts_.folders.clear();
      } else if (key_ == "preload") {
        where_ = Where::Preload;
        parts_.preload.clear();
      }
      // A list under an unknown key leaves the place at Top, so its items match no part and are
      // skipped.
      if (where_ != Where::Top) return true;
    }
    return container("a list");
  }
  bool end_array() override {
    // Only the end of the part's own list leaves the part; a list skipped inside an asset closes
    // at a greater depth.
    if (depth_ == 2 && where_ != Where::Top) where_ = Where::Top;
    close();
    return true;
  }
  bool key(string_t& name) override {
    // Deeper keys are compared with nothing, and leaving them out keeps the asset's own key while
    // a nested value is skipped.
    if (depth_ <= 3) key_ = std::move(name);
    return true;
  }
  bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& e) override { refuse(e.what()); }

 private:
  // Where the value being read stands: its depth (1 for the top map's) and this.
  enum class Where { Top, Assets, Asset, Folders, Preload };

  void open() {
    // Skipped values count too, so an unknown key cannot nest past the bound either.
    if (++depth_ > kMaxJsonDepth) refuse("the manifest nests deeper than " + std::to_string(kMaxJsonDepth) + " levels");
  }
  void close() { --depth_; }
  // A value in a place the manifest gives none of its parts: skipped, unless it stands
  // where a part must be.
  bool scalar(const char* kind) {
    // The whole text is a bare value, such as 5.
    if (depth_ == 0) refuse("the manifest is not a JSON object");
    misplaced(kind);
    return true;
  }
  bool container(const char* kind) {
    // Only a list gets here at depth 1, since start_object() has already accepted a map there.
    if (depth_ == 1) refuse("the manifest is not a JSON object");
    // The container is judged by where it stands, one level outside itself: for "name": {} the
    // depth is 2, but the key belongs to depth 1. The count goes back up because the end of the
    // container will still call close().
    --depth_;
    misplaced(kind);
    ++depth_;
    return true;
  }
  // Throws where a part of the manifest must stand and returns quietly elsewhere, which is how
  // unknown keys come to be skipped. `kind` is worded to fit into the message.
  void misplaced(const char* kind) const {
    const auto in = [&](const char* part) { return "\"" + std::string(part) + "\" holds " + kind; };
    if (depth_ == 1 && (key_ == "name" || key_ == "rootPath")) refuse(in(key_.c_str()) + ", not a text");
    if (depth_ == 1 && (key_ == "assets" || key_ == "folders" || key_ == "preload"))
      refuse(in(key_.c_str()) + ", not a list");
    if (depth_ == 2 && where_ == Where::Assets) refuse(in("assets") + " in place of an asset");
    if (depth_ == 2 && where_ == Where::Folders) refuse(in("folders") + " in place of a folder");
    if (depth_ == 2 && where_ == Where::Preload) refuse(in("preload") + " in place of an asset id");
    if (depth_ == 3 && where_ == Where::Asset && (key_ == "id" || key_ == "path" || key_ == "type"))
      refuse("the \"" + key_ + "\" of an asset is " + kind + ", not a text");
    if (depth_ == 3 && where_ == Where::Asset && (key_ == "size" || key_ == "crc32"))
      refuse("the \"" + key_ + "\" of an asset is " + kind + ", not a whole number from 0");
  }

  ManifestParts& parts_;
  int depth_ = 0;  // of the lists and maps open
  Where where_ = Where::Top;
  std::string key_;  // the last key at depth 1 to 3
  ListedAsset asset_;
};

}  // namespace

// Fills the library's entries while the text is read, then finds the root, then checks the paths.
// Any failure throws, so no half-built library is handed out.
std::shared_ptr<AssetLibrary> AssetLibrary::fromManifestText(std::string_view json, const fs::path& manifestDir) {
  auto lib = std::make_shared<AssetLibrary>();
  ManifestParts parts;
  // Drops the assets of an earlier "assets" list when the key comes again.
  parts.clearAssets = [&] { lib->entries_.clear(); };
  parts.addAsset = [&](ListedAsset&& a) {
    Entry e;
    e.path = a.path ? std::move(*a.path) : a.id;
    // The id's extension decides, even where the path differs: id "logo.png" with path
    // "store/0001.bin" is an Image.
    if (!a.type) e.type = assetTypeOfPath(a.id);
    else if (std::optional<AssetType> t = typeFromName(*a.type)) e.type = *t;
    else throw std::runtime_error("asset \"" + a.id + "\" has an unknown type");
    if (a.size && a.crc32) e.sums = FileSums{*a.size, *a.crc32};
    // An id listed twice keeps its last entry.
    lib->entries_[std::move(a.id)] = std::move(e);
  };
  ManifestReader reader(parts);
  // The result can be left aside: the reader throws on a parse error and never stops the parser by
  // returning false.
  nlohmann::json::sax_parse(json.begin(), json.end(), &reader);
  lib->name_ = std::move(parts.name);
  std::error_code ec;
  fs::path base = manifestDir.empty() ? fs::path(".") : manifestDir;
  // Needs the folder to exist, and gives it absolute with its links resolved.
  lib->root_ = fs::canonical(base / parts.rootPath, ec);
  if (ec) throw std::runtime_error("asset folder not found: " + (base / parts.rootPath).string());

  // The paths are checked only now because "rootPath" may stand after "assets" in the text.
  FolderConfinement inside(lib->root_);
  for (const auto& [id, e] : lib->entries_) {
    std::string why;
    // The id is checked besides the path because getPath() resolves both. One refused entry
    // refuses the whole manifest.
    if (!inside.resolve(id, &why) || (e.path != id && !inside.resolve(e.path, &why)))
      throw std::runtime_error("asset \"" + id + "\" refused: " + why);
  }
  for (const std::string& folder : parts.folders) {
    std::string why;
    // "" and "." both name the whole root, which needs no check; both are kept as "".
    if (!folder.empty() && folder != "." && !inside.resolve(folder, &why))
      throw std::runtime_error("asset folder \"" + folder + "\" refused: " + why);
    lib->folders_.push_back(folder == "." ? std::string() : folderKey(folder));
  }
  lib->preload = std::move(parts.preload);
  return lib;
}

std::shared_ptr<AssetLibrary> AssetLibrary::fromFolder(const fs::path& root, std::string name) {
  auto lib = std::make_shared<AssetLibrary>();
  lib->name_ = std::move(name);
  std::error_code ec;
  lib->root_ = fs::canonical(root, ec);
  if (ec) throw std::runtime_error("asset folder not found: " + root.string());
  // The empty prefix lets find() match any id that is not empty. Nothing is listed, so no file has
  // shipped sums to be checked against.
  lib->folders_.push_back(std::string());
  return lib;
}

// The listed entries come first, so their path, type and sums win over what a folder would give.
std::optional<AssetLibrary::Entry> AssetLibrary::find(std::string_view id) const {
  if (auto it = entries_.find(id); it != entries_.end()) return it->second;
  // A match here is by name only and does not say that the file exists; exists() and getPath()
  // look on the disk. The longer-than test keeps the folder's own id "img/" and, for the whole
  // root, the empty id from matching.
  for (const std::string& f : folders_) {
    if (id.size() > f.size() && id.compare(0, f.size(), f) == 0)
      return Entry{std::string(id), assetTypeOfPath(id), std::nullopt};
  }
  return std::nullopt;
}

// Takes the place of a file added earlier under the id, and hides a listed one from the lookups by
// id. Any is replaced by the type of the extension, so it is never stored.
void AssetLibrary::addFile(const std::string& id, std::vector<uint8_t> bytes, AssetType type) {
  memory_[id] = MemoryFile{std::move(bytes), type == AssetType::Any ? assetTypeOfPath(id) : type};
}

// Any stands for an unknown id, as neither an entry nor a file in memory is kept with that type.
AssetType AssetLibrary::typeOf(std::string_view id) const {
  if (auto m = memory_.find(id); m != memory_.end()) return m->second.type;
  auto e = find(id);
  return e ? e->type : AssetType::Any;
}

bool AssetLibrary::exists(std::string_view id, AssetType type) const {
  if (auto m = memory_.find(id); m != memory_.end()) return readableAs(type, m->second.type);
  auto e = find(id);
  if (!e) return false;
  // A file of another type is a quiet no; only one missing from the disk is told.
  if (!readableAs(type, e->type)) return false;
  std::string why;
  auto p = resolveInsideFolder(root_, e->path, &why);
  std::error_code ec;
  if (p && fs::is_regular_file(*p, ec)) return true;
  // Looked for and not there: a file the game shipped is missing, whoever asks.
  tellIfMissing(id);
  return false;
}

// Gives a path only when a regular file is there. A refused path is reported here, but a missing
// file is not: getBytes() and verify() tell that themselves.
std::optional<fs::path> AssetLibrary::getPath(std::string_view id) const {
  // A file in memory has no path, and the listed file it hides must not be given in its place.
  if (memory_.count(id)) return std::nullopt;
  std::string why;
  // The id must resolve inside the root even when its entry leads to another path.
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

// The path as listed, relative to the root, neither resolved nor looked for on the disk; whoever
// opens it must confine it again.
std::optional<std::string> AssetLibrary::listedPath(std::string_view id) const {
  if (memory_.count(id)) return std::nullopt;
  auto e = find(id);
  if (!e) return std::nullopt;
  return e->path;
}

// `unread` is written only when nothing is returned. Bytes that differ from those shipped are
// still returned, after a report.
std::optional<std::vector<uint8_t>> AssetLibrary::getBytes(std::string_view id, std::string* unread) const {
  if (auto m = memory_.find(id); m != memory_.end()) return m->second.bytes;
  auto p = getPath(id);
  if (!p) {
    tellIfMissing(id);
    if (unread) *unread = find(id) ? "cannot be read: it is missing" : "is not one of the game's files";
    return std::nullopt;
  }
  // The length first, from the file's size: a file longer than shipped, or past the
  // bound of any file, is never read.
  const std::optional<FileSums> sums = sumsOf(id);
  WholeFileFault fault;
  // With 100 bytes shipped, a file of 120 passes the bound and is not read; one of 80 is read,
  // told as damaged by the comparison below and still returned.
  auto bytes = readWholeFile(*p, sums ? std::min(sums->size, kMaxFileBytes) : kMaxFileBytes, &fault);
  if (!bytes) {
    const std::string why = unreadFault(sums, fault);
    tellFileOnce(*p, "Game file " + shown(*p) + " " + why);
    if (unread) *unread = why;
    return std::nullopt;
  }
  if (sums)
    if (std::string wrong = sums->mismatch(*bytes); !wrong.empty()) tellDamagedFile(*p, wrong);
  return bytes;
}

// Looks at the listed entries only: a folder does not promise which files it holds, so an id
// matched by one is not told as missing.
void AssetLibrary::tellIfMissing(std::string_view id) const {
  // A file the manifest lists that is not there is one of the game's that cannot be read.
  if (auto e = entries_.find(id); e != entries_.end() && !memory_.count(id))
    if (auto p = resolveInsideFolder(root_, e->second.path, nullptr))
      tellFileOnce(*p, "Game file " + shown(root_ / e->second.path) + " cannot be read: it is missing");
}

std::string AssetLibrary::unreadFault(const std::optional<FileSums>& sums, const WholeFileFault& fault) {
  switch (fault.kind) {
    case WholeFileFault::Kind::None:
    case WholeFileFault::Kind::Missing: return "cannot be read: it is missing";
    // The bound may have been the shipped length or the general one. A length other than the
    // shipped one is told as damage; the general bound is named when there are no sums or the file
    // is as long as shipped.
    case WholeFileFault::Kind::TooLarge:
      if (sums && fault.size != sums->size)
        return "is damaged (it holds " + std::to_string(fault.size) + " bytes, not the " + std::to_string(sums->size) +
               " shipped); it is not read";
      return "is not read: it holds " + std::to_string(fault.size) + " bytes, more than the " +
             std::to_string(kMaxFileBytes >> 20) + " MiB a file of the game may hold";
    case WholeFileFault::Kind::Unreadable: return "cannot be read: " + fault.why;
  }
  return "cannot be read";
}

// Bytes in memory are not the shipped file, so they have no sums even under a listed id.
std::optional<FileSums> AssetLibrary::sumsOf(std::string_view id) const {
  if (memory_.count(id)) return std::nullopt;
  auto e = entries_.find(id);
  return e == entries_.end() ? std::nullopt : e->second.sums;
}

// Reports and returns nothing; a file without sums is passed over.
void AssetLibrary::verify(std::string_view id) const {
  const std::optional<FileSums> sums = sumsOf(id);
  if (!sums) return;
  auto p = getPath(id);
  if (!p) {
    tellIfMissing(id);
    return;
  }
  // In pieces: a streamed file is never held whole, and its length comes first.
  std::error_code ec;
  const std::uint64_t size = fs::file_size(*p, ec);
  // The digest is left out when the length already tells the answer, which spares reading the
  // file. It is then empty for a reason other than a failed read, so the tests below must keep
  // their order.
  const std::optional<FileDigest> digest = ec || size != sums->size ? std::nullopt : digestOfFile(*p);
  std::string wrong;
  if (ec) wrong = "its size cannot be read";
  else if (size != sums->size)
    wrong = "it holds " + std::to_string(size) + " bytes, not the " + std::to_string(sums->size) + " shipped";
  else if (!digest) wrong = "it cannot be read";
  else if (digest->size != sums->size || digest->crc32 != sums->crc32) wrong = "its bytes are not those shipped";
  if (!wrong.empty()) tellDamagedFile(*p, wrong);
}

void AssetLibrary::tellDamaged(std::string_view id, const std::string& why) const {
  // One held in memory is named by its id.
  if (memory_.count(id)) return tellDamagedFile(fs::path(id), why);
  auto e = find(id);
  std::optional<fs::path> p = e ? resolveInsideFolder(root_, e->path, nullptr) : std::nullopt;
  // For an id that is unknown or refused, the joined path only names the file in the message;
  // nothing is opened.
  tellDamagedFile(p ? *p : root_ / std::string(id), why);
}

void AssetLibrary::tellDamagedFile(const fs::path& file, const std::string& why) const {
  tellFileOnce(file, "Game file " + shown(file) + " is damaged (" + why + "); the game may look or sound wrong");
}

// Remembered by file and not by text: two ids with one path, or a second fault of the same file,
// add no further message.
void AssetLibrary::tellFileOnce(const fs::path& file, const std::string& text) const {
  if (toldFiles_.insert(file.string()).second) tell(ReportLevel::Error, text);
}

// Remembered by the whole text, so the same id refused for another reason is reported again.
void AssetLibrary::reportOnce(const std::string& text) const {
  if (told_.insert(text).second) report(ReportLevel::Error, text);
}

// The bytes as they are, with no change of encoding and zero bytes kept.
std::optional<std::string> AssetLibrary::getText(std::string_view id) const {
  auto bytes = getBytes(id);
  if (!bytes) return std::nullopt;
  return std::string(bytes->begin(), bytes->end());
}

// Compares types exactly, unlike exists(): asking for Sound does not list Music. Listed ids come
// without a look at the disk.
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
    // The error code is tested at each step, so a failure ends the walk of this folder without an
    // exception and what was found stays.
    for (auto it = fs::recursive_directory_iterator(dir, ec); !ec && it != fs::end(it); it.increment(ec)) {
      if (!it->is_regular_file(ec)) continue;
      // Relative to the root with '/' between the parts, the form listed ids have, so that doubles
      // are recognised below.
      std::string id = fs::relative(it->path(), root_, ec).generic_string();
      // fs::relative follows links, so a link to a file outside the root gives an id starting with
      // ".." and is left out.
      if (ec || id.rfind("..", 0) == 0) continue;
      if (type == AssetType::Any || assetTypeOfPath(id) == type) out.push_back(id);
    }
  }
  // Sorted first, because unique drops equal neighbours only. An id comes twice when it is listed
  // and also lies in a folder, or when one folder holds another.
  std::sort(out.begin(), out.end());
  out.erase(std::unique(out.begin(), out.end()), out.end());
  return out;
}

}  // namespace platform
