#pragma once
// One asset library: a folder of asset files and the manifest that lists them.
//
// Manifest format (JSON), e.g. manifest/default.json:
//   {
//     "name": "default",
//     "rootPath": "..",              // asset folder, relative to the manifest's folder
//     "assets": [                    // listed assets; "path" defaults to "id",
//       {"id": "assets/data/game.vrk", "type": "BINARY"},   // "type" to one by extension
//       {"id": "assets/sfx/sound-7.ogg", "path": "sfx/7.ogg", "type": "SOUND",
//        "size": 25672, "crc32": 3735928559}          // the file as it was shipped
//     ],
//     "folders": ["assets"],          // every file below these folders is an asset too
//     "preload": ["assets/data/game.vrk"]
//   }
// Asset ids and paths are relative, '/'-separated, and stay inside the asset folder.
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/WholeFile.h"

namespace platform {

enum class AssetType { Any, Binary, Text, Image, Sound, Music, Font };

// The length and CRC-32 of a file as the build wrote it, by which a damaged copy is
// told apart.
struct FileSums {
  std::uint64_t size = 0;
  std::uint32_t crc32 = 0;
  // Empty when the bytes are those shipped, else what is wrong with them.
  std::string mismatch(const std::vector<std::uint8_t>& bytes) const;
};

const char* assetTypeName(AssetType type);
// The type a file of this name is listed as when the manifest does not say.
AssetType assetTypeOfPath(std::string_view path);

class AssetLibrary {
 public:
  // Reads a manifest; throws std::runtime_error naming the file when it is missing or malformed.
  static std::shared_ptr<AssetLibrary> fromManifestFile(const std::string& manifestPath);
  // Parses manifest text; `manifestDir` is the folder "rootPath" is relative to. It is
  // read straight into the library, keys it does not know skipped, so that on any text
  // it holds at most kJsonHeapPerByte bytes of the heap per byte; lists and maps nested
  // past kMaxJsonDepth are refused.
  static std::shared_ptr<AssetLibrary> fromManifestText(std::string_view json,
                                                        const std::filesystem::path& manifestDir);
  // Every file below `root` is an asset, its id the path relative to `root`.
  static std::shared_ptr<AssetLibrary> fromFolder(const std::filesystem::path& root, std::string name = "default");

  const std::string& name() const { return name_; }
  const std::filesystem::path& root() const { return root_; }

  // True when the id names an asset of the type (Any: of any type) whose file exists;
  // a listed file that does not is told missing, once.
  bool exists(std::string_view id, AssetType type = AssetType::Any) const;
  // The file of the asset, or null when it has none; a refused id is reported, once.
  std::optional<std::filesystem::path> getPath(std::string_view id) const;
  // No bytes for a file that cannot be read, with what is wrong said after its name
  // in `unread` when given ("is not read: it holds ..."); told once all the same.
  std::optional<std::vector<uint8_t>> getBytes(std::string_view id, std::string* unread = nullptr) const;
  // The path in the folder the id's file is listed at, as the manifest or folder gives
  // it, not yet confined; null for an unknown id or one held in memory. Says nothing.
  std::optional<std::string> listedPath(std::string_view id) const;
  std::optional<std::string> getText(std::string_view id) const;
  // What the manifest says of the listed file, when it says it.
  std::optional<FileSums> sumsOf(std::string_view id) const;
  // Reads a listed file in pieces only to hold it against its sums (a file streamed
  // rather than read by getBytes), its length first; tells once when it is damaged,
  // missing or cannot be read.
  void verify(std::string_view id) const;
  // Tells once, as a file not as shipped is told, that the file of the id is damaged,
  // with `why` (its bytes are not a picture, say): for the readers that find out. A
  // file is told once of all that may be wrong with it.
  void tellDamaged(std::string_view id, const std::string& why) const;
  AssetType typeOf(std::string_view id) const;
  // Ids of the listed assets of a type, sorted.
  std::vector<std::string> list(AssetType type = AssetType::Any) const;

  // An asset held in memory under the id, in place of any file of that id (content
  // that tools and tests build on the fly). It has no path; its type follows the id's
  // extension unless given.
  void addFile(const std::string& id, std::vector<uint8_t> bytes, AssetType type = AssetType::Any);

  // Asset id -> true for the assets to load first.
  std::map<std::string, bool> preload;

  // Largest file read whole; bigger files are refused, unread. A listed file is never
  // read past the length it was shipped with.
  static constexpr uint64_t kMaxFileBytes = kMaxWholeFileBytes;
  // Largest manifest read (the game's holds about 300 KB).
  static constexpr uint64_t kMaxManifestBytes = 16ull * 1024 * 1024;

 private:
  struct Entry {
    std::string path;
    AssetType type = AssetType::Binary;
    std::optional<FileSums> sums;
  };
  // An unknown id in a listed folder resolves through the folder.
  std::optional<Entry> find(std::string_view id) const;
  // Tells, once a run for each file whatever the text, that a file of the game is
  // damaged or unreadable.
  void tellFileOnce(const std::filesystem::path& file, const std::string& text) const;
  void tellDamagedFile(const std::filesystem::path& file, const std::string& why) const;
  // Tells that a listed file is missing, when it is listed.
  void tellIfMissing(std::string_view id) const;
  // Why a file was not read, said after its name.
  static std::string unreadFault(const std::optional<FileSums>& sums, const WholeFileFault& fault);
  // Reports a refused id once a run: a script may ask for it every frame.
  void reportOnce(const std::string& text) const;

  std::string name_;
  std::filesystem::path root_;  // canonical
  std::map<std::string, Entry, std::less<>> entries_;
  std::vector<std::string> folders_;  // ids below these are files of the folder
  struct MemoryFile {
    std::vector<uint8_t> bytes;
    AssetType type = AssetType::Binary;
  };
  std::map<std::string, MemoryFile, std::less<>> memory_;
  mutable std::set<std::string, std::less<>> told_;
  mutable std::set<std::string, std::less<>> toldFiles_;
};

}  // namespace platform
