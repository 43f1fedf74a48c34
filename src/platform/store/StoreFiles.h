#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/files/FileError.h"
#include "platform/files/OpenFolder.h"
#include "platform/store/KeptCopies.h"

namespace platform::store {

// What the store refuses for reasons of its own (a save text that cannot be read or
// written, a data folder this game does not hold); the folders and files under it
// fail with files::FileError.
class StoreError : public files::FileError {
 public:
  using files::FileError::FileError;
};

// A store text past the size a store may read back (StoreCodec::kMaxBytes).
class StoreTooLarge : public StoreError {
 public:
  using StoreError::StoreError;
};

// The file side of the shared-object store: where a store's file lies, reading
// it, writing it so that a crash mid-save keeps the previous save, and setting
// an unreadable one aside.
class StoreFiles {
 public:
  StoreFiles() = delete;

  // The folder of all stores: the one set with setDataFolder, else
  // $SKARNVEIL_DATA_DIR, else $XDG_DATA_HOME/skarnveil, else ~/.local/share/skarnveil.
  static std::filesystem::path dataFolder();
  // An empty path goes back to the default. The folder's lock (dataFolderHold) is tried
  // anew at its next use.
  static void setDataFolder(const std::filesystem::path& folder);

  // A store name made into one file-name component: letters, digits, '_' and
  // '-' stay, every other byte becomes %XX (so no separator, no "..", no
  // leading dot), and a long name is cut and tagged with a hash of the whole.
  // Distinct names give distinct results.
  static std::string safeFileName(const std::string& storeName);
  static constexpr size_t kMaxNameLength = 120;

  // The file of a store name under an optional local path (a subfolder).
  static std::filesystem::path pathFor(const std::string& storeName, const std::string& localPath = "");

  // A link in place of the file or of a folder below the data folder, or
  // anything but a regular file, is Unreadable: it is never followed. So is a
  // file longer than maxBytes, which is not read at all.
  enum class ReadStatus { Ok, Missing, Unreadable };
  struct ReadResult {
    ReadStatus status = ReadStatus::Missing;
    std::string bytes;
    std::string error;  // why it could not be read
  };
  static ReadResult read(const std::filesystem::path& file, std::size_t maxBytes = SIZE_MAX);

  // Writes a temporary file beside the target, syncs it, renames it over the target and
  // syncs the folder (files::OpenFolder::replace). Throws FileError; the target is then
  // untouched. A file whose path lies below the data folder's is reached from the data
  // folder's own descriptor down, never through a link in place of a folder below it,
  // and written only when this game holds the folder (dataFolderHold); one elsewhere,
  // by its path, never where whyNotWritableIn refuses. The temporary file takes a name
  // of its own ("<file>.tmp-<process>-<tag>"), so nothing left at a name can block the
  // save; it holds a lock of that file while it writes it, and once saved, the
  // temporary files that saves of the same file left behind, which no save holds any
  // more, are removed (files::OpenFolder::removeLeftover).
  static void writeAtomic(const std::filesystem::path& file, const std::string& bytes);

  // Why no file the user names (a screenshot) may be written in the folder, or nothing:
  // it lies in this game's data folder (the one its path names now, and the one this
  // game holds, held or not), or in a folder that a running program holds a lock of and
  // that holds a game's saves (its holder runs this program, as another game would, or
  // a store's file lies in it). The one test of whether a folder lies in a data folder:
  // the guard of a files::NamedFile.
  static std::optional<std::string> whyNotWritableIn(const files::OpenFolder& folder);

  // Renames an unreadable file to "<name>.corrupt-<time>[-n]", or, when a copy kept
  // before holds the same bytes, removes it: that copy keeps them. Something else in
  // its place is set aside the same way and counts as no copy, but for an empty
  // folder, which goes. The copy, or nothing when it could not be moved.
  static std::optional<KeptCopy> setAside(const std::filesystem::path& file);
  // Keeps a copy of a file read with values that had to be left out or put right,
  // as "<name>.damaged-<hash of the bytes>[-n]", before a save overwrites it: once for
  // the same bytes, however often they are read, and none when a copy set aside holds
  // them. The copy, or nothing when it could not be written.
  static std::optional<KeptCopy> keepCopy(const std::filesystem::path& file, const std::string& bytes);

  // The data folder is written by one running game at a time: the one that holds the
  // lock of the folder itself (the system lets it go when that game ends, however it
  // ends, so a game that was killed blocks nothing; no file in it can stand for the
  // lock, be put in its way or be taken away). The lock is taken at the first read or
  // write below the data folder, and the temporary files there, and in the folders in
  // it, that unfinished saves left are then removed: only those no save holds any more,
  // as every game tells alike whatever pid namespace it runs in (a running game whose
  // data folder lies inside this one writes its own). A game that finds it held by
  // another program (another game, as far as can be told, when that one runs this same
  // program), or can take no
  // lock of it (it cannot be made, opened or locked), writes nothing there for the rest
  // of its run (no save, no file set aside or kept), so that it never overwrites what
  // another saves.
  struct Hold {
    bool held = false;       // by this game, which writes there
    bool elsewhere = false;  // by another running program
    long holder = 0;         // elsewhere: its process, when known
    bool byGame = false;     // elsewhere: known to be another game
    std::string why;         // neither: why no lock can be had
  };
  // Who holds a lock of a folder, as the player is told: "another game running on it"
  // or "another program", and "(process N)" when the process is known (not 0).
  static std::string holderText(long process, bool game);
  // What is said of a data folder this game does not hold, by why (another game holds
  // it, another program does, or no lock can be had of it): the refusal of a write
  // there, and what the player is told at the first store.
  struct NotHeldWords {
    std::string refusal, told;
  };
  static NotHeldWords notHeldWords(const Hold& hold, const std::string& folder);
  static const Hold& dataFolderHold();
  static bool heldElsewhere() { return dataFolderHold().elsewhere; }
  // Lets go of the data folder for the rest of the run, held or not, before a process is
  // forked that would keep its lock: a game that ends on an error holds no save while its
  // box waits, so that another game started meanwhile saves there. Nothing is read or
  // written there from then on.
  static void letGoOfDataFolder();
  // The data folder this game holds, when the data folder's path no longer names it (it
  // was moved or removed while the game ran, or something else was put at the path):
  // its saves go on into it, wherever it is. Nothing while the path names it, or when
  // this game holds none.
  struct Moved {
    bool removed = false;
    std::optional<std::filesystem::path> now;  // where it is, when that can be told
  };
  static std::optional<Moved> heldFolderMoved();
};

}  // namespace platform::store
