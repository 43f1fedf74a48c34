#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/store/StoreData.h"
#include "platform/store/StoreFiles.h"
#include "runtime/Dynamic.h"

namespace platform::store {

// A local shared-object store: one data record, name -> value, kept in one
// file per store name in the user's data folder (StoreFiles).
class SharedObject {
 public:
  // The store of a name (and optional local path). One object per name and
  // path for the whole run, until purge(). Never throws: an unreadable or
  // corrupt file (or one past StoreCodec::kMaxBytes) is told, set aside and read
  // as empty; values of a well-formed one that cannot be read are left out, told,
  // and the file as it was is kept beside (keepDamaged). A data folder that another
  // running program holds, or that no lock can be had of (StoreFiles::dataFolderHold),
  // is told at the first store: this game then reads it, and saves nothing there.
  static std::shared_ptr<SharedObject> getLocal(const std::string& name, const std::string& localPath = "");
  // The store of a name that a getLocal has read already; null, with nothing read, when
  // none has.
  static std::shared_ptr<SharedObject> openAlready(const std::string& name, const std::string& localPath = "");
  // Forgets every open store, so the next getLocal reads its file again (and tells
  // again what it tells).
  static void purge();

  // The fields of the store.
  StoreData data;

  // Hands the fields over to one that holds them alone from now on (the game's load of
  // its save), as copies of them would be: the store keeps them as their text in their
  // place, decoded again when next used, so that the save is never held twice as
  // values. Null, with nothing handed over, when their text would not give them back
  // exactly; then copies must be taken.
  runtime::MapRef handOver();
  // Sets the fields to the values, as setting each to a copy would, without copies:
  // the store keeps its fields as the text they make with the values, which the next
  // flush writes. False, with nothing changed, when that text would not give them
  // back exactly; then each must be set as a copy.
  using Field = std::pair<std::string, runtime::Dynamic>;
  bool stage(const std::vector<Field>& fields);

  // Writes the record to disk: 0 when written. Throws files::FileError (a StoreError
  // for a record the store refuses) when it cannot be written, or would be too large
  // to read back; the previous file is then left as it was, and the reason is kept for
  // flushError.
  int flush(int minDiskSpace = 0);
  // Why the last flush failed; empty after one that wrote.
  const std::string& flushError() const { return flushError_; }
  // Keeps a copy of the file as it was read beside it (StoreFiles::keepCopy), for a
  // file whose values were left out or put right; the copy's path, or nothing (also
  // once a flush has written the file).
  std::optional<KeptCopy> keepDamaged();

  // Moves the file out of the way, as an unreadable one is, and empties the store: a
  // file its reader cannot use. The new path, or nothing when it could not be moved
  // (the store then refuses to overwrite it).
  std::optional<KeptCopy> setAside();

  const std::string& name() const { return name_; }
  const std::filesystem::path& file() const { return file_; }

  SharedObject(std::string name, std::filesystem::path file);

 private:
  void load();

  std::string name_;
  std::filesystem::path file_;
  // Set when an unreadable file could not be moved out of the way: flushing
  // would overwrite it unseen, so flush refuses.
  std::string blocked_;
  std::string flushError_;
  // Whether the file still holds what was read: no flush has written it since.
  bool asRead_ = false;
};

}  // namespace platform::store
