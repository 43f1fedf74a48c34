#pragma once
// Image files decoded on worker threads ahead of their use: a scene about to load
// names the images it will read, and each one it then asks for is taken decoded
// instead of being read and decoded on the main thread.
//
// Only a success is handed over. An image that could not be read or decoded, or
// that no worker had started on when asked for, is read the usual way by the
// caller, so its pixels and its error are those of the plain path.
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "platform/assets/AssetLibrary.h"

namespace platform {

namespace bitmap {
class BitmapData;
}

class AheadDecoder {
 public:
  // Where a worker finds an asset's file: its library's folder, the asset's id and
  // the file's path in that folder as listed. Both are confined to the folder again
  // on the worker; a refusal leaves the image to the plain path.
  struct File {
    std::filesystem::path root;
    std::string id;
    std::string listedPath;
    // False for a picture that may never show: once decoded (so that it is known to
    // decode) it lets go of its pixels and holds only its file's bytes until drawn or read.
    bool keepPixels = true;
    // The file as shipped: a file that differs is left to the plain path, which says so.
    std::optional<FileSums> sums;
  };

  explicit AheadDecoder(unsigned workers);
  // Drops what no worker has started and joins the workers.
  ~AheadDecoder();
  AheadDecoder(const AheadDecoder&) = delete;
  AheadDecoder& operator=(const AheadDecoder&) = delete;

  // Queues the file under `key`; a key already queued or decoded is left as it is.
  void add(std::string key, File file);
  // The decoded image of `key`, holding the file bytes it was decoded from (see
  // BitmapData::keepSource), waited for when a worker is on it; null when it was
  // not queued, no worker has started on it yet (it leaves the queue), or it could
  // not be read or decoded. Either way the key is no longer held.
  std::shared_ptr<bitmap::BitmapData> take(std::string_view key);
  // Forgets every key: queued files are not decoded, and an image a worker is on
  // is dropped when it is done. Does not wait.
  void clear();
  // Keys queued, being decoded or decoded and not yet taken.
  std::size_t held() const;
  // Waits until no file is queued or being decoded.
  void settle();

  // The workers a decoder should have on this machine: one fewer than the
  // processors this program may run on, 1 to 3.
  static unsigned defaultWorkers();

 private:
  enum class State { Queued, Running, Done };
  struct Job {
    File file;
    State state = State::Queued;
    std::shared_ptr<bitmap::BitmapData> decoded;
    std::uint64_t pixels = 0;  // of the picture being decoded or decoded
  };

  void work();
  // The job's file, when it is the one shipped and a PNG; its pixels in `pixels`.
  static std::optional<std::vector<std::uint8_t>> readFile(const File& file, std::uint64_t& pixels);
  // Whether a picture of that many pixels may be decoded now: the pictures decoded and
  // not taken hold at most bitmap::kMaxScenePixels together. Under the lock.
  bool roomFor(std::uint64_t pixels) const;

  mutable std::mutex mutex_;
  std::condition_variable wake_;  // a job queued, or stopping
  std::condition_variable done_;  // a job finished
  std::map<std::string, std::shared_ptr<Job>, std::less<>> jobs_;
  std::deque<std::shared_ptr<Job>> queue_;
  int running_ = 0;
  bool stopping_ = false;
  std::vector<std::thread> workers_;
};

}  // namespace platform
