/*
 * Makes test sounds and pictures wholly in memory and returns them as bytes, which writeFile can
 * put on disk. Sound travels as interleaved floats, the channels of a frame side by side, so what
 * tone makes can go to either encoder. Vorbis and PNG output is gathered piece by piece from the
 * libraries into a local vector, while the WAV bytes are laid out by hand. Nothing is kept from
 * one call to the next.
 */
#include "support/media/TestMedia.h"

#include <png.h>
#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <random>
#include <stdexcept>

namespace testmedia {

// Every channel gets the same value, and the wave starts at phase zero. With a rate of 8000 and hz
// of 2000, the frames run 0, amplitude, 0, -amplitude.
std::vector<float> tone(int frames, int channels, int rate, double hz, double amplitude) {
  std::vector<float> s(static_cast<size_t>(frames) * static_cast<size_t>(channels));
  for (int i = 0; i < frames; ++i)
    for (int c = 0; c < channels; ++c)
      s[static_cast<size_t>(i * channels + c)] = static_cast<float>(amplitude * std::sin(2 * M_PI * hz * i / rate));
  return s;
}

std::vector<uint8_t> encodeOgg(const std::vector<float>& samples, int channels, int rate) {
  vorbis_info vi;
  vorbis_info_init(&vi);
  if (vorbis_encode_init_vbr(&vi, channels, rate, 0.4f) != 0) throw std::runtime_error("vorbis_encode_init_vbr failed");
  vorbis_comment vc;
  vorbis_comment_init(&vc);
  vorbis_dsp_state vd;
  vorbis_block vb;
  vorbis_analysis_init(&vd, &vi);
  vorbis_block_init(&vd, &vb);
  ogg_stream_state os;
  // A fixed serial number keeps this from varying the bytes between runs.
  ogg_stream_init(&os, 12345);
  std::vector<uint8_t> out;
  auto put = [&](const ogg_page& og) {
    out.insert(out.end(), og.header, og.header + og.header_len);
    out.insert(out.end(), og.body, og.body + og.body_len);
  };
  ogg_packet h, hc, hcode;
  // A Vorbis stream opens with three packets in this order: identification, comments, codebooks.
  vorbis_analysis_headerout(&vd, &vc, &h, &hc, &hcode);
  ogg_stream_packetin(&os, &h);
  ogg_stream_packetin(&os, &hc);
  ogg_stream_packetin(&os, &hcode);
  // The headers are flushed, not left to fill a page, because the audio has to begin on a page of
  // its own.
  ogg_page og;
  while (ogg_stream_flush(&os, &og)) put(og);

  const int frames = static_cast<int>(samples.size()) / channels;
  int at = 0;
  bool eos = false;
  while (!eos) {
    // 2500 frames go in as 1024, 1024 and 452; the next pass finds none left and ends the input.
    int n = std::min(1024, frames - at);
    if (n > 0) {
      float** buf = vorbis_analysis_buffer(&vd, n);
      for (int i = 0; i < n; ++i)
        for (int c = 0; c < channels; ++c) buf[c][i] = samples[static_cast<size_t>((at + i) * channels + c)];
      vorbis_analysis_wrote(&vd, n);
      at += n;
    } else {
      // Zero frames tells the encoder that the input is over. It then marks its last packet, whose
      // page sets `eos`; without this the loop would not end.
      vorbis_analysis_wrote(&vd, 0);
    }
    // Blocks do not match the chunks written: one chunk may complete none or several, so all that
    // are ready are drained.
    while (vorbis_analysis_blockout(&vd, &vb) == 1) {
      vorbis_analysis(&vb, nullptr);
      vorbis_bitrate_addblock(&vb);
      ogg_packet op;
      while (vorbis_bitrate_flushpacket(&vd, &op)) {
        ogg_stream_packetin(&os, &op);
        while (ogg_stream_pageout(&os, &og)) {
          put(og);
          if (ogg_page_eos(&og)) eos = true;
        }
      }
    }
  }
  // The info is cleared last, as the encoder's state still points to it.
  ogg_stream_clear(&os);
  vorbis_block_clear(&vb);
  vorbis_dsp_clear(&vd);
  vorbis_comment_clear(&vc);
  vorbis_info_clear(&vi);
  return out;
}

std::vector<uint8_t> encodeWav16(const std::vector<float>& samples, int channels, int rate) {
  std::vector<uint8_t> b;
  b.reserve(44 + samples.size() * 2);
  // Numbers are written low byte first, as RIFF wants, whatever the byte order of the machine.
  auto u32 = [&](uint32_t v) {
    for (int i = 0; i < 4; ++i) b.push_back(static_cast<uint8_t>(v >> (8 * i)));
  };
  auto u16 = [&](uint16_t v) {
    b.push_back(static_cast<uint8_t>(v));
    b.push_back(static_cast<uint8_t>(v >> 8));
  };
  auto tag = [&](const char* t) {
    for (int i = 0; i < 4; ++i) b.push_back(static_cast<uint8_t>(t[i]));
  };
  uint32_t dataBytes = static_cast<uint32_t>(samples.size() * 2);
  tag("RIFF");
  // This size counts what follows it: 36 more header bytes and the data. 100 samples make 200 data
  // bytes, 236 here and a file of 244.
  u32(36 + dataBytes);
  tag("WAVE");
  tag("fmt ");
  u32(16);
  u16(1);
  u16(static_cast<uint16_t>(channels));
  u32(static_cast<uint32_t>(rate));
  // Bytes a second, then bytes a frame: 176400 and 4 for stereo at 44100.
  u32(static_cast<uint32_t>(rate * channels * 2));
  u16(static_cast<uint16_t>(channels * 2));
  u16(16);
  tag("data");
  u32(dataBytes);
  for (float s : samples) {
    // Clamping first keeps loud samples from wrapping round: 1.5 becomes 32767, and -1 becomes
    // -32767. 0.5 gives 16383.5, rounded to 16384.
    long v = std::lround(std::clamp(s, -1.0f, 1.0f) * 32767.0f);
    u16(static_cast<uint16_t>(static_cast<int16_t>(v)));
  }
  return b;
}

namespace {
// libpng hands over each piece of the file here; the io pointer is the vector set with
// png_set_write_fn.
void pngAppend(png_structp png, png_bytep data, png_size_t size) {
  auto* out = static_cast<std::vector<uint8_t>*>(png_get_io_ptr(png));
  out->insert(out->end(), data, data + size);
}
// Does nothing but must be given: for a null one libpng uses its own, which takes the io pointer
// for a FILE.
void pngFlush(png_structp) {}
}  // namespace

std::vector<uint8_t> palettePng(int width, int height, int bits, const std::vector<uint32_t>& colours,
                                const std::vector<uint8_t>& alphas, const std::vector<uint8_t>& indices,
                                bool interlaced) {
  if (indices.size() != static_cast<size_t>(width) * static_cast<size_t>(height))
    throw std::runtime_error("palettePng: an index a pixel");
  // Each row starts on a whole byte, so its bits are rounded up: 10 pixels of 1 bit take 2 bytes.
  const size_t stride = (static_cast<size_t>(width) * static_cast<size_t>(bits) + 7) / 8;
  std::vector<uint8_t> packed(stride * static_cast<size_t>(height), 0);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      const size_t bit = static_cast<size_t>(x) * static_cast<size_t>(bits);
      // The leftmost pixel takes a byte's highest bits. At 2 bits, x = 5 starts at bit 10: byte 1,
      // shifted left by 4. An index must fit in `bits`, or it would set bits of the pixel before
      // it.
      packed[static_cast<size_t>(y) * stride + bit / 8] |=
          static_cast<uint8_t>(indices[static_cast<size_t>(y) * width + x] << (8 - bits - bit % 8));
    }
  std::vector<png_color> palette;
  for (uint32_t c : colours)
    palette.push_back({static_cast<png_byte>(c >> 16), static_cast<png_byte>(c >> 8), static_cast<png_byte>(c)});
  std::vector<uint8_t> out;
  std::vector<png_bytep> rows;
  for (int y = 0; y < height; ++y) rows.push_back(packed.data() + static_cast<size_t>(y) * stride);
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  // libpng reports an error by jumping back here. The vectors are all made before this point, so
  // the jump skips no destructor, and the throw then frees them.
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    throw std::runtime_error("palettePng: libpng refused the picture");
  }
  png_set_write_fn(png, &out, pngAppend, pngFlush);
  // Indices past the palette are written as given: a test of a reader makes such files.
  png_set_check_for_invalid_index(png, -1);
  png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), bits,
               PNG_COLOR_TYPE_PALETTE, interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_set_PLTE(png, info, palette.data(), static_cast<int>(palette.size()));
  // Palette entries past the last alpha are opaque. The chunk has to come after the palette's.
  if (!alphas.empty()) png_set_tRNS(png, info, alphas.data(), static_cast<int>(alphas.size()), nullptr);
  png_write_info(png, info);
  if (interlaced) png_set_interlace_handling(png);
  png_write_image(png, rows.data());
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return out;
}

// Makes the missing folders first, as opening a stream makes none, and replaces a file already
// there.
void writeFile(const std::filesystem::path& path, const std::vector<uint8_t>& bytes) {
  std::filesystem::create_directories(path.parent_path());
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

void writeFile(const std::filesystem::path& path, const std::string& text) {
  writeFile(path, std::vector<uint8_t>(text.begin(), text.end()));
}

}  // namespace testmedia
