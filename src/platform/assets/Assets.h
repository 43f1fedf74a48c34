#pragma once
// The asset store: asset libraries by name, and bytes, text, images and sounds
// by asset id. An id is "path" in the library "default" or "library:path".
// Every lookup stays inside its library's folder (see AssetLibrary).
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/assets/AssetLibrary.h"

namespace platform {

namespace bitmap {
class BitmapData;
struct HeldPicture;
}
class Sound;

class Assets {
 public:
  // Manifest path by library name, read by loadLibrary.
  static std::map<std::string, std::string> libraryPaths;

  // The loaded library of that name, or null.
  static std::shared_ptr<AssetLibrary> getLibrary(const std::string& name);
  // Loads the library from its manifest path (libraryPaths) and registers it;
  // null, with a report, when it has no path or its manifest cannot be read.
  static std::shared_ptr<AssetLibrary> loadLibrary(const std::string& name);
  static void registerLibrary(const std::string& name, std::shared_ptr<AssetLibrary> library);
  static void unloadLibrary(const std::string& name);

  static bool exists(std::string_view id, AssetType type = AssetType::Any);
  // The asset's file path, or null.
  static std::optional<std::string> getPath(std::string_view id);
  // No bytes for a file that cannot be read, with what is wrong said after its name in
  // `unread` when given (AssetLibrary::getBytes).
  static std::optional<std::vector<uint8_t>> getBytes(std::string_view id, std::string* unread = nullptr);
  static std::optional<std::string> getText(std::string_view id);
  // A reader found the file of the id not to be what it holds (a picture that is not
  // one, a scene's tiles that do not fit the scene): told once, naming the file, as a
  // file not as shipped is (AssetLibrary::tellDamaged).
  static void tellDamaged(std::string_view id, const std::string& why);
  // A PNG image asset decoded to a new bitmap, or the cached one; null
  // (reported) for a missing or unreadable image (one that does not decode told
  // once as damaged), and for one that would take the
  // pictures decoded since the scene began past bitmap::kMaxScenePixels (told once).
  static std::shared_ptr<bitmap::BitmapData> getBitmapData(std::string_view id, bool useCache = true);
  // The same picture held as its file's palette indices where it is a palette picture
  // (a font's page, whose pixels are made a glyph at a time where it is drawn), else
  // as getBitmapData hands it over (its `pixels`); neither for getBitmapData's null.
  static bitmap::HeldPicture getPalettePicture(std::string_view id, bool useCache = true);
  // A scene begins to load: the pictures decoded before count no more.
  static void beginScenePictures();
  // Starts decoding these image assets on worker threads, so that getBitmapData of
  // one of them takes it decoded instead of decoding it then. Ids already cached,
  // unknown or held in memory are left to getBitmapData, and whatever cannot be read
  // or decoded there is read again by getBitmapData, which says why as it always does.
  // Those of `mayNeverShow` are handed over holding only their file's bytes (decoded
  // again when drawn or read), so that pictures perhaps never shown take no memory.
  static void decodeAhead(const std::vector<std::string>& ids, const std::vector<std::string>& mayNeverShow = {});
  // While set (a run whose frames are not drawn), every picture decoded here lets go
  // of its pixels at once and holds only its file's bytes, decoded again when drawn or
  // read, so that the pictures of a scene take no memory until the one frame drawn.
  static void setPicturesWaitToShow(bool wait);
  static bool picturesWaitToShow();
  // Forgets the images decoded ahead and not taken (the scene they were for has loaded).
  static void dropDecodedAhead();
  // Waits until every image asked for ahead is decoded; the number decoded or failed
  // and not yet taken.
  static std::size_t settleDecodedAhead();
  // A sound decoded whole; null (reported) for a missing or unreadable one, one that
  // does not decode told once as damaged.
  static std::shared_ptr<Sound> getSound(std::string_view id, bool useCache = true);
  // A sound decoded while it plays (Ogg Vorbis only); null when missing or unreadable,
  // one that does not open told once as damaged.
  static std::shared_ptr<Sound> getMusic(std::string_view id);

  // Built-in named texts (the program's embedded resources such as
  // "config/game-config.json"). The program supplies the source at start-up.
  using BuiltinTextSource = std::function<std::optional<std::string>(std::string_view name)>;
  static void setBuiltinTextSource(BuiltinTextSource source);
  // Null when no source is set or it has no text of that name.
  static std::optional<std::string> getBuiltinText(std::string_view name);

  // Drops cached images and sounds.
  static void clearCache();
  // Unloads every library and clears paths, caches, the built-in source and whether
  // pictures wait to show.
  static void resetStatics();
};

}  // namespace platform
