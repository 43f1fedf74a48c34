#include "platform/assets/AheadDecoder.h"

#include <sched.h>

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <system_error>

#include "platform/FreedMemory.h"
#include "platform/WholeFile.h"
#include "platform/assets/AssetLibrary.h"
#include "platform/assets/AssetPath.h"
#include "platform/bitmap/BitmapData.h"
#include "platform/bitmap/PNG.h"

namespace platform {

namespace fs = std::filesystem;

AheadDecoder::AheadDecoder(unsigned workers) {
  workers_.reserve(workers);
  try {
    for (unsigned i = 0; i < workers; ++i) workers_.emplace_back([this] { work(); });
  } catch (const std::system_error&) {
    // Fewer threads than asked (a limit of the system): what no worker takes is
    // read the plain way, so the game goes on with those that started.
  }
}

AheadDecoder::~AheadDecoder() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
    queue_.clear();
    jobs_.clear();
  }
  wake_.notify_all();
  for (auto& w : workers_) w.join();
}

unsigned AheadDecoder::defaultWorkers() {
  unsigned cpus = std::thread::hardware_concurrency();
  cpu_set_t set;
  CPU_ZERO(&set);
  if (sched_getaffinity(0, sizeof set, &set) == 0) cpus = static_cast<unsigned>(CPU_COUNT(&set));
  return std::clamp(cpus > 1 ? cpus - 1 : 1u, 1u, 3u);
}

void AheadDecoder::add(std::string key, File file) {
  {
    std::lock_guard lock(mutex_);
    if (stopping_ || workers_.empty() || jobs_.count(key)) return;
    auto job = std::make_shared<Job>();
    job->file = std::move(file);
    jobs_.emplace(std::move(key), job);
    queue_.push_back(std::move(job));
  }
  wake_.notify_one();
}

std::shared_ptr<bitmap::BitmapData> AheadDecoder::take(std::string_view key) {
  std::unique_lock lock(mutex_);
  auto it = jobs_.find(key);
  if (it == jobs_.end()) return {};
  std::shared_ptr<Job> job = std::move(it->second);
  jobs_.erase(it);
  if (job->state == State::Queued) {
    // The caller would only wait for a worker to start: it reads the file itself.
    queue_.erase(std::find(queue_.begin(), queue_.end(), job));
    return {};
  }
  done_.wait(lock, [&] { return job->state == State::Done; });
  return std::move(job->decoded);
}

void AheadDecoder::clear() {
  {
    std::lock_guard lock(mutex_);
    queue_.clear();
    jobs_.clear();
  }
  done_.notify_all();
}

void AheadDecoder::settle() {
  std::unique_lock lock(mutex_);
  done_.wait(lock, [&] { return queue_.empty() && running_ == 0; });
}

std::size_t AheadDecoder::held() const {
  std::lock_guard lock(mutex_);
  return jobs_.size();
}

void AheadDecoder::work() {
  std::unique_lock lock(mutex_);
  for (;;) {
    wake_.wait(lock, [&] { return stopping_ || !queue_.empty(); });
    if (stopping_) return;
    std::shared_ptr<Job> job = std::move(queue_.front());
    queue_.pop_front();
    job->state = State::Running;
    ++running_;
    lock.unlock();
    // The job's file is only read here: nothing else touches a job once it runs.
    std::shared_ptr<bitmap::BitmapData> decoded;
    try {
      std::uint64_t pixels = 0;
      std::optional<std::vector<std::uint8_t>> bytes = readFile(job->file, pixels);
      lock.lock();
      const bool room = bytes && roomFor(pixels);
      if (room) job->pixels = pixels;
      lock.unlock();
      std::string why;
      if (room) decoded = bitmap::decodePNG(bytes->data(), bytes->size(), &why);
      if (decoded) {
        decoded->keepSource(std::move(*bytes));
        if (!job->file.keepPixels) decoded->releasePixels();
      }
    } catch (const std::exception&) {
      // Out of memory, say: the plain path meets it again and says so.
    }
    lock.lock();
    if (!decoded) job->pixels = 0;
    job->decoded = std::move(decoded);
    job->state = State::Done;
    --running_;
    done_.notify_all();
    if (queue_.empty()) {
      // The decoding buffers the workers let go of stay in the allocator's heaps
      // unless given back (this trims every heap, the main thread's too).
      lock.unlock();
      returnFreedMemory();
      lock.lock();
    }
  }
}

std::optional<std::vector<std::uint8_t>> AheadDecoder::readFile(const File& file, std::uint64_t& pixels) {
  if (!resolveInsideFolder(file.root, file.id, nullptr)) return {};
  auto path = resolveInsideFolder(file.root, file.listedPath, nullptr);
  if (!path) return {};
  // Never past the length shipped; what is not as shipped the plain path tells.
  const std::uint64_t bound =
      file.sums ? std::min(file.sums->size, AssetLibrary::kMaxFileBytes) : AssetLibrary::kMaxFileBytes;
  std::optional<std::vector<std::uint8_t>> read = readWholeFile(*path, bound);
  if (!read) return {};
  std::vector<std::uint8_t> bytes = std::move(*read);
  if (file.sums && !file.sums->mismatch(bytes).empty()) return {};
  const auto declared = bitmap::pngSize(bytes.data(), bytes.size());
  if (!declared) return {};
  pixels = std::uint64_t{declared->first} * declared->second;
  return bytes;
}

bool AheadDecoder::roomFor(std::uint64_t pixels) const {
  std::uint64_t held = 0;
  for (const auto& [key, job] : jobs_) held += job->pixels;
  return held + pixels <= bitmap::kMaxScenePixels;
}

}  // namespace platform
