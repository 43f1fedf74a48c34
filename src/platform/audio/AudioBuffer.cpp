/*
 * Turns Ogg Vorbis and WAV data into sound buffers, either decoded whole to interleaved floats or
 * left as a stream. A Vorbis source is opened once as a probe for its channels, rate and length; a
 * playback then takes a decoder of its own, which can be handed back and rewound for the next one.
 * Whole decoding of Vorbis runs through the same decoder, while WAV data is walked chunk by chunk
 * here.
 */
#include "platform/audio/AudioBuffer.h"

#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>

#include "platform/WholeFile.h"

namespace platform {

namespace {

// Memory reader for libvorbisfile.
struct MemorySource {
  std::shared_ptr<const std::vector<uint8_t>> bytes;
  // Stays between 0 and the size of the bytes, so the subtraction in memRead cannot wrap.
  size_t offset = 0;
};

size_t memRead(void* ptr, size_t size, size_t n, void* source) {
  auto* m = static_cast<MemorySource*>(source);
  if (size == 0) return 0;
  size_t left = m->bytes->size() - m->offset;
  // Follows fread: only whole items are copied and their number is returned. With 10 bytes left
  // and items of 4, two items (8 bytes) are copied.
  size_t count = std::min(n, left / size);
  if (count == 0) return 0;  // an empty image has no data pointer to copy from
  std::memcpy(ptr, m->bytes->data() + m->offset, count * size);
  m->offset += count * size;
  return count;
}

int memSeek(void* source, ogg_int64_t offset, int whence) {
  auto* m = static_cast<MemorySource*>(source);
  int64_t base = whence == SEEK_SET   ? 0
                 : whence == SEEK_CUR ? static_cast<int64_t>(m->offset)
                                      : static_cast<int64_t>(m->bytes->size());
  int64_t to = base + offset;
  // The position just past the last byte is allowed, since libvorbisfile seeks to the end to learn
  // the length.
  if (to < 0 || to > static_cast<int64_t>(m->bytes->size())) return -1;
  m->offset = static_cast<size_t>(to);
  return 0;
}

long memTell(void* source) { return static_cast<long>(static_cast<MemorySource*>(source)->offset); }

// One open Vorbis stream, read from a file or from memory. Once open, the library's state points
// into this object (its memory source), so a decoder is held by pointer and not moved.
class VorbisDecoder final : public audio::StreamDecoder {
 public:
  ~VorbisDecoder() override {
    if (open_) ov_clear(&vf_);
  }
  bool openFile(const std::string& path) {
    if (ov_fopen(path.c_str(), &vf_) != 0) return false;
    return finishOpen();
  }
  bool openMemory(std::shared_ptr<const std::vector<uint8_t>> bytes) {
    mem_.bytes = std::move(bytes);
    // The close callback is null because the bytes belong to the shared pointer, which frees them
    // with the last holder.
    ov_callbacks cb{memRead, memSeek, nullptr, memTell};
    if (ov_open_callbacks(&mem_, &vf_, nullptr, 0, cb) != 0) return false;
    return finishOpen();
  }
  int channels() const { return channels_; }
  int rate() const { return rate_; }
  int64_t total() const { return total_; }

  // Writes up to the asked number of frames, interleaved, and returns how many were written. The
  // library may hand over fewer at a time than asked, hence the loop; a short count means the
  // stream ended or broke off.
  int read(float* out, int frames) override {
    int done = 0;
    while (done < frames) {
      float** pcm = nullptr;
      int section = 0;
      long got = ov_read_float(&vf_, &pcm, frames - done, &section);
      if (got <= 0) break;  // end, or a hole in the data
      const vorbis_info* info = ov_info(&vf_, section);
      // Chained streams may change their channel count between sections, but the output keeps the
      // count found at opening. A mono section in a stereo stream has its one channel written to
      // both sides; surplus channels are dropped.
      int ch = info ? info->channels : channels_;
      for (long i = 0; i < got; ++i)
        for (int c = 0; c < channels_; ++c) out[(done + i) * channels_ + c] = pcm[std::min(c, ch - 1)][i];
      done += static_cast<int>(got);
    }
    decoded_ += done;
    // The shared counter adds up the work of every decoder counting into it, and restart leaves it
    // alone, unlike the decoder's own count.
    if (counter_) *counter_ += done;
    return done;
  }
  bool seek(int64_t frame) override { return ov_pcm_seek(&vf_, frame) == 0; }
  int64_t framesDecoded() const override { return decoded_; }
  void countInto(std::shared_ptr<std::atomic<int64_t>> counter) { counter_ = std::move(counter); }
  const std::shared_ptr<std::atomic<int64_t>>& counter() const { return counter_; }
  // Back to the first frame with nothing decoded yet, as a fresh decoder of the file.
  bool restart() {
    if (!seek(0)) return false;
    decoded_ = 0;
    return true;
  }

 private:
  bool finishOpen() {
    // Set before the checks, so that the destructor still clears the library's state when one of
    // them fails.
    open_ = true;
    const vorbis_info* info = ov_info(&vf_, -1);
    // Both the total length and rewinding need a seekable stream, so others are refused.
    if (!info || info->channels <= 0 || info->rate <= 0 || !ov_seekable(&vf_)) return false;
    channels_ = info->channels;
    rate_ = static_cast<int>(info->rate);
    total_ = ov_pcm_total(&vf_, -1);
    return total_ >= 0;
  }
  OggVorbis_File vf_{};
  MemorySource mem_;
  bool open_ = false;
  int channels_ = 0;
  int rate_ = 0;
  int64_t total_ = 0;
  int64_t decoded_ = 0;
  std::shared_ptr<std::atomic<int64_t>> counter_;
};

// Put together byte by byte, so neither the machine's byte order nor the alignment of the pointer
// matters.
uint32_t le32(const uint8_t* p) {
  return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}
uint16_t le16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | p[1] << 8); }

bool fail(std::string* error, const char* why) {
  if (error) *error = why;
  return false;
}

// RIFF/WAVE with PCM (8, 16, 24, 32-bit) or IEEE float (32-bit) samples.
bool decodeWav(const std::vector<uint8_t>& b, std::vector<float>& out, int& channels, int& rate, std::string* error) {
  if (b.size() < 12 || std::memcmp(b.data(), "RIFF", 4) != 0 || std::memcmp(b.data() + 8, "WAVE", 4) != 0)
    return fail(error, "not a WAV file");
  size_t at = 12;
  int format = 0, bits = 0;
  channels = 0;
  rate = 0;
  const uint8_t* data = nullptr;
  size_t dataSize = 0;
  while (at + 8 <= b.size()) {
    uint32_t size = le32(b.data() + at + 4);
    const uint8_t* body = b.data() + at + 8;
    size_t avail = b.size() - at - 8;
    if (std::memcmp(b.data() + at, "fmt ", 4) == 0) {
      if (size < 16 || avail < 16) return fail(error, "bad WAV format chunk");
      format = le16(body);
      channels = le16(body + 2);
      rate = static_cast<int>(le32(body + 4));
      bits = le16(body + 14);
      // 0xFFFE marks the extensible layout, where the real format code is the first two bytes of
      // the sub-format at offset 24.
      if (format == 0xFFFE && size >= 26 && avail >= 26) format = le16(body + 24);
    } else if (std::memcmp(b.data() + at, "data", 4) == 0) {
      data = body;
      dataSize = std::min<size_t>(size, avail);  // a truncated file keeps what is there
    }
    // A chunk that claims more than is left is the last one; stepping over it would leave the
    // data.
    if (size > avail) break;
    // Chunks are padded to an even length: a 5-byte body advances by 8 + 5 + 1 = 14.
    at += 8 + size + (size & 1);
  }
  if (!data || channels <= 0 || channels > 8 || rate <= 0 || rate > 384000) return fail(error, "bad WAV file");
  int bytesPer = bits / 8;
  bool isFloat = format == 3 && bits == 32;
  // Also keeps the division below from dividing by zero, as it lets through only widths of one to
  // four bytes.
  if (!(format == 1 && (bits == 8 || bits == 16 || bits == 24 || bits == 32)) && !isFloat)
    return fail(error, "unsupported WAV sample format");
  size_t frames = dataSize / static_cast<size_t>(bytesPer * channels);
  if (static_cast<int64_t>(frames) > AudioBuffer::kMaxDecodedFrames) return fail(error, "WAV file too long");
  out.resize(frames * static_cast<size_t>(channels));
  for (size_t i = 0; i < out.size(); ++i) {
    const uint8_t* s = data + i * static_cast<size_t>(bytesPer);
    float v;
    if (isFloat) {
      uint32_t u = le32(s);
      std::memcpy(&v, &u, 4);
      // Infinities and NaN become silence, as they would spoil whatever they are mixed with.
      if (!std::isfinite(v)) v = 0;
    } else if (bits == 8) {
      // 8-bit WAV samples are unsigned with silence at 128: 0 gives -1, 128 gives 0 and 255 gives
      // about 0.992.
      v = (static_cast<int>(s[0]) - 128) / 128.0f;
    } else if (bits == 16) {
      v = static_cast<int16_t>(le16(s)) / 32768.0f;
    } else if (bits == 24) {
      // The three bytes go to the top of the word so that their sign bit becomes its sign bit: 00
      // 00 80 becomes 0x80000000, which is -1.
      int32_t x = static_cast<int32_t>(uint32_t(s[0]) << 8 | uint32_t(s[1]) << 16 | uint32_t(s[2]) << 24);
      v = static_cast<float>(x / 2147483648.0);
    } else {
      v = static_cast<float>(static_cast<int32_t>(le32(s)) / 2147483648.0);
    }
    out[i] = v;
  }
  return true;
}

}  // namespace

std::shared_ptr<VorbisFile> VorbisFile::fromFile(const std::string& path) {
  VorbisDecoder probe;
  if (!probe.openFile(path)) return nullptr;
  auto f = std::make_shared<VorbisFile>();
  f->path_ = path;
  f->channels_ = probe.channels();
  f->rate_ = probe.rate();
  f->frames_ = probe.total();
  return f;
}

std::shared_ptr<VorbisFile> VorbisFile::fromBytes(std::vector<uint8_t> bytes) {
  auto shared = std::make_shared<const std::vector<uint8_t>>(std::move(bytes));
  VorbisDecoder probe;
  if (!probe.openMemory(shared)) return nullptr;
  auto f = std::make_shared<VorbisFile>();
  f->bytes_ = std::move(shared);
  f->channels_ = probe.channels();
  f->rate_ = probe.rate();
  f->frames_ = probe.total();
  return f;
}

// Hands out the kept decoder, rewound, if there is one, else opens a new one. The caller owns it
// alone.
std::unique_ptr<audio::StreamDecoder> VorbisFile::openDecoder() const {
  std::unique_ptr<audio::StreamDecoder> kept;
  {
    std::lock_guard<std::mutex> hold(keptLock_);
    // Taking it under the lock leaves the slot empty, so two callers cannot get the same decoder.
    // Rewinding may read the file and is done after the lock is released.
    kept = std::move(kept_);
  }
  // The cast holds because keepDecoder accepts nothing but a VorbisDecoder.
  if (kept && static_cast<VorbisDecoder&>(*kept).restart()) return kept;
  kept.reset();
  auto d = std::make_unique<VorbisDecoder>();
  bool ok = bytes_ ? d->openMemory(bytes_) : d->openFile(path_);
  // The file is opened anew by its path and may have changed since the probe; another channel
  // count would not fit buffers sized from the first.
  if (!ok || d->channels() != channels_) return nullptr;
  d->countInto(decoded_);
  return d;
}

void VorbisFile::keepDecoder(std::unique_ptr<audio::StreamDecoder> decoder) const {
  auto* mine = dynamic_cast<VorbisDecoder*>(decoder.get());
  // Sharing this file's counter shows that the decoder was opened here. One from another file
  // would play the wrong sound, so it is destroyed instead.
  if (!mine || mine->counter() != decoded_) return;
  std::lock_guard<std::mutex> hold(keptLock_);
  // One decoder at most is kept; a further one is closed on return.
  if (!kept_) kept_ = std::move(decoder);
}

// Decodes nothing: it copies the probe's figures and keeps the file for playbacks to open decoders
// from.
std::shared_ptr<AudioBuffer> AudioBuffer::fromVorbisFile(std::shared_ptr<VorbisFile> file) {
  if (!file) return nullptr;
  auto b = std::make_shared<AudioBuffer>();
  b->channels_ = file->channels();
  b->rate_ = file->sampleRate();
  b->frames_ = file->totalFrames();
  b->stream_ = std::move(file);
  return b;
}

std::shared_ptr<AudioBuffer> AudioBuffer::fromSamples(std::vector<float> samples, int channels, int sampleRate) {
  if (channels <= 0 || sampleRate <= 0) return nullptr;
  auto b = std::make_shared<AudioBuffer>();
  b->channels_ = channels;
  b->rate_ = sampleRate;
  // An incomplete last frame is cut off: 7 samples in stereo make 3 frames, and 6 samples stay.
  b->frames_ = static_cast<int64_t>(samples.size()) / channels;
  samples.resize(static_cast<size_t>(b->frames_ * channels));
  b->samples_ = std::move(samples);
  return b;
}

std::shared_ptr<AudioBuffer> AudioBuffer::fromBytes(const std::vector<uint8_t>& bytes, std::string* error) {
  if (bytes.size() >= 4 && std::memcmp(bytes.data(), "OggS", 4) == 0) {
    auto file = VorbisFile::fromBytes(bytes);
    if (!file) {
      if (error) *error = "bad Ogg Vorbis data";
      return nullptr;
    }
    if (file->totalFrames() > kMaxDecodedFrames) {
      if (error) *error = "Ogg Vorbis data too long to decode whole";
      return nullptr;
    }
    auto decoder = file->openDecoder();
    if (!decoder) {
      if (error) *error = "bad Ogg Vorbis data";
      return nullptr;
    }
    // The length in the header is only a claim: memory grows with what decodes.
    const int ch = file->channels();
    std::vector<float> pcm, block(static_cast<size_t>(4096) * static_cast<size_t>(ch));
    int64_t at = 0;
    // A stream of 10000 frames is read as 4096, 4096 and 1808. If decoding stops early, the sound
    // is as long as what was decoded.
    while (at < file->totalFrames()) {
      int want = static_cast<int>(std::min<int64_t>(4096, file->totalFrames() - at));
      int got = decoder->read(block.data(), want);
      if (got <= 0) break;
      pcm.insert(pcm.end(), block.begin(), block.begin() + static_cast<std::ptrdiff_t>(got) * ch);
      at += got;
    }
    return fromSamples(std::move(pcm), ch, file->sampleRate());
  }
  if (bytes.size() < 4 || std::memcmp(bytes.data(), "RIFF", 4) != 0) {
    if (error) *error = "neither Ogg Vorbis nor WAV data";
    return nullptr;
  }
  std::vector<float> pcm;
  int channels = 0, rate = 0;
  if (!decodeWav(bytes, pcm, channels, rate, error)) return nullptr;
  return fromSamples(std::move(pcm), channels, rate);
}

std::shared_ptr<AudioBuffer> AudioBuffer::fromFile(const std::string& path, std::string* error) {
  WholeFileFault fault;
  auto bytes = readWholeFile(path, kMaxWholeFileBytes, &fault);
  if (!bytes) {
    if (error)
      *error = fault.kind == WholeFileFault::Kind::TooLarge
                   ? path + " holds " + std::to_string(fault.size) + " bytes, more than a sound may have"
                   : "cannot open " + path;
    return nullptr;
  }
  return fromBytes(*bytes, error);
}

// For example, 22050 frames at 44100 Hz last 500 ms; a buffer without a rate has length 0.
double AudioBuffer::lengthMs() const { return rate_ > 0 ? frames_ * 1000.0 / rate_ : 0; }

}  // namespace platform
