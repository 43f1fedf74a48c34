/*
 * Builds sounds as float samples and encodes them to Ogg Vorbis. Voice mixes enveloped tones into
 * a sample buffer; synthesise picks the tones for a name, or hands the two music loops to track,
 * which lays them out bar by bar. Nothing random or time-dependent goes into the samples, so a
 * name gives the same ones on each call. writeOgg is independent of the synthesis: it feeds
 * samples to the encoder in chunks, and pages go to the file as they fill.
 */
#include "Synth.h"

#include <vorbis/vorbisenc.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <stdexcept>

namespace gen {
namespace {

constexpr double kPi = 3.14159265358979;

struct Voice {
  // The caller's buffer, which must outlive the Voice; tones are added to what it already holds.
  std::vector<float>& out;
  // Adds a tone from `start` seconds: frequency glides from f0 to f1, the
  // amplitude falls off with `decay` (1/s); wave 0 sine, 1 square, 2 noise.
  void tone(double start, double length, double f0, double f1, double amp, double decay, int wave) {
    // Both are cut to whole samples: 0.05 s is 1102.5 samples, so 1102 are written.
    size_t first = size_t(start * kSampleRate), n = size_t(length * kSampleRate);
    // The buffer only grows, so a tone that starts earlier or ends sooner than another is mixed
    // over it.
    if (out.size() < first + n) out.resize(first + n, 0.0f);
    double phase = 0.0;
    uint32_t noise = 0x12345678u;
    for (size_t i = 0; i < n; ++i) {
      double t = double(i) / kSampleRate;
      double f = f0 + (f1 - f0) * (t / length);
      // The phase is summed step by step so that the glide really ends at f1. Taking sin(2 * pi *
      // f * t) with a changing f would overshoot: a glide from 300 to 700 would sound like 1100 at
      // its end.
      phase += 2 * kPi * f / kSampleRate;
      double v;
      if (wave == 0) {
        v = std::sin(phase);
      } else if (wave == 1) {
        v = std::sin(phase) >= 0 ? 0.6 : -0.6;
      } else {
        noise = noise * 1664525u + 1013904223u;
        // The top 24 bits of the generator, scaled to [-1, 1); the low bits of such a generator
        // repeat after short periods.
        v = double(noise >> 8) / double(1u << 24) * 2.0 - 1.0;
      }
      // Besides the decay, the tone fades in over 1/400 s (about 55 samples) and out over the last
      // 1/200 s (about 110), since a sudden start or stop would be heard as a click.
      double env = std::exp(-decay * t) * std::min(1.0, t * 400.0) * std::min(1.0, (length - t) * 200.0);
      out[first + i] += float(v * amp * env);
    }
  }
};

// Twelve semitones double the frequency: note(12) is 880 Hz and note(-12) is 220 Hz.
double note(int semitonesFromA4) { return 440.0 * std::pow(2.0, semitonesFromA4 / 12.0); }

// A looping tune: a bass line and an arpeggio over a few bars.
std::vector<float> track(const int* roots, int bars, double beat, double amp) {
  std::vector<float> out;
  Voice v{out};
  for (int b = 0; b < bars; ++b) {
    double t = b * 4 * beat;
    // The bass is a sine two octaves below the root, held for the whole bar of four beats.
    v.tone(t, 4 * beat, note(roots[b] - 24), note(roots[b] - 24), amp * 0.8, 1.0, 0);
    // Semitones above the root, going up a major chord to the octave and back; eight steps of half
    // a beat fill the bar.
    static const int arp[8] = {0, 4, 7, 12, 7, 4, 0, 7};
    for (int k = 0; k < 8; ++k)
      v.tone(t + k * beat * 0.5, beat * 0.5, note(roots[b] + arp[k]), note(roots[b] + arp[k]), amp * 0.35, 6.0, 1);
  }
  // Cuts or pads to the length of the bars, so that rounding in the single tones can't shift the
  // loop point: 4 bars at 0.3 s a beat are 4.8 s.
  out.resize(size_t(bars * 4 * beat * kSampleRate), 0.0f);
  return out;
}

}  // namespace

std::vector<float> synthesise(const std::string& name) {
  std::vector<float> out;
  Voice v{out};
  if (name == "death") {
    v.tone(0, 0.5, 400, 60, 0.7, 5, 1);
    // Noise ignores the frequencies, so they are given as 0.
    v.tone(0, 0.3, 0, 0, 0.4, 10, 2);
  } else if (name == "complete") {
    // Each note starts 0.12 s after the one before but lasts at least 0.15 s, so neighbours
    // overlap slightly.
    v.tone(0.00, 0.15, note(3), note(3), 0.5, 8, 1);
    v.tone(0.12, 0.15, note(7), note(7), 0.5, 8, 1);
    v.tone(0.24, 0.35, note(10), note(10), 0.5, 5, 1);
  } else if (name == "complete2") {
    v.tone(0, 0.4, note(15), note(15), 0.4, 6, 0);
    v.tone(0, 0.4, note(22), note(22), 0.3, 6, 0);
  } else if (name == "step") {
    v.tone(0, 0.05, 0, 0, 0.3, 60, 2);
  } else if (name == "jump") {
    v.tone(0, 0.18, 300, 700, 0.45, 8, 1);
  } else if (name == "click") {
    v.tone(0, 0.08, 1200, 900, 0.5, 30, 1);
  } else if (name == "trap") {
    v.tone(0, 0.35, 180, 90, 0.6, 6, 1);
    v.tone(0, 0.2, 0, 0, 0.3, 15, 2);
  } else if (name == "trap2") {
    v.tone(0, 0.3, 90, 200, 0.6, 6, 1);
  } else if (name == "entrance") {
    v.tone(0, 0.25, 200, 900, 0.4, 8, 0);
  } else if (name == "whoosh") {
    v.tone(0, 0.35, 0, 0, 0.35, 5, 2);
    v.tone(0, 0.3, 500, 150, 0.2, 6, 0);
  } else if (name == "title_track") {
    static const int roots[4] = {0, -4, -7, -2};
    // Returns before the clamp below; at this amplitude bass and arpeggio together peak near 0.28
    // + 0.07, well inside the range.
    return track(roots, 4, 0.3, 0.35);
  } else if (name == "gameplay_track") {
    static const int roots[4] = {-5, -5, 0, -2};
    return track(roots, 4, 0.25, 0.35);
  } else {
    throw std::runtime_error("unknown sound \"" + name + "\"");
  }
  // Overlapping tones add up, so the clamp holds the promised range whatever amplitudes are chosen
  // above.
  for (float& s : out) s = std::max(-1.0f, std::min(1.0f, s));
  return out;
}

void writeOgg(const std::vector<float>& samples, const std::string& path) {
  // The file is closed on every way out, including the throws below.
  std::unique_ptr<FILE, int (*)(FILE*)> file(std::fopen(path.c_str(), "wb"), &std::fclose);
  if (!file) throw std::runtime_error("can't write " + path);

  vorbis_info vi;
  vorbis_info_init(&vi);
  // One channel at variable bit rate, quality 0.3. On failure only `vi` has been set up, so only
  // it is cleared.
  if (vorbis_encode_init_vbr(&vi, 1, kSampleRate, 0.3f) != 0) {
    vorbis_info_clear(&vi);
    throw std::runtime_error("can't set up the Vorbis encoder for " + path);
  }
  vorbis_comment vc;
  vorbis_comment_init(&vc);
  vorbis_comment_add_tag(&vc, "ENCODER", "skarnveil gen_assets");
  vorbis_dsp_state vd;
  vorbis_block vb;
  vorbis_analysis_init(&vd, &vi);
  vorbis_block_init(&vd, &vb);
  ogg_stream_state os;
  ogg_stream_init(&os, 0x5356);  // fixed serial: the same bytes on every build

  bool ok = true;
  // After a failed write the remaining pages are skipped but encoding runs on, so the clean-up
  // below happens once before the error is thrown.
  auto writePage = [&](const ogg_page& og) {
    ok = ok && std::fwrite(og.header, 1, size_t(og.header_len), file.get()) == size_t(og.header_len) &&
         std::fwrite(og.body, 1, size_t(og.body_len), file.get()) == size_t(og.body_len);
  };
  // Vorbis needs these three header packets first, in this order.
  ogg_packet header, comments, codebooks;
  vorbis_analysis_headerout(&vd, &vc, &header, &comments, &codebooks);
  ogg_stream_packetin(&os, &header);
  ogg_stream_packetin(&os, &comments);
  ogg_stream_packetin(&os, &codebooks);
  // Flushing forces out the unfinished page, because the audio must begin on a fresh one.
  ogg_page og;
  while (ogg_stream_flush(&os, &og)) writePage(og);

  const size_t chunk = 1024;
  size_t pos = 0;
  bool eos = false;
  while (!eos) {
    // Reaches 0 once all samples are handed over, at once for an empty input; writing 0 samples
    // tells the encoder that the stream ends.
    size_t n = std::min(chunk, samples.size() - pos);
    if (n == 0) {
      vorbis_analysis_wrote(&vd, 0);
    } else {
      float** buffer = vorbis_analysis_buffer(&vd, int(n));
      for (size_t i = 0; i < n; ++i) buffer[0][i] = samples[pos + i];
      vorbis_analysis_wrote(&vd, int(n));
      pos += n;
    }
    while (vorbis_analysis_blockout(&vd, &vb) == 1) {
      // No packet is taken here: the block goes through the bitrate manager, which hands out the
      // finished packets below.
      vorbis_analysis(&vb, nullptr);
      vorbis_bitrate_addblock(&vb);
      ogg_packet op;
      while (vorbis_bitrate_flushpacket(&vd, &op)) {
        ogg_stream_packetin(&os, &op);
        while (ogg_stream_pageout(&os, &og)) {
          writePage(og);
          // The last packet marks its page as the end of the stream, and that ends the outer loop.
          if (ogg_page_eos(&og)) eos = true;
        }
      }
    }
    if (n == 0 && !eos) {
      // The encoder has everything; flush what is left.
      while (ogg_stream_flush(&os, &og)) writePage(og);
      eos = true;
    }
  }
  // Cleared in reverse order of set-up, since the block uses the encoder state and that state uses
  // `vi`.
  ogg_stream_clear(&os);
  vorbis_block_clear(&vb);
  vorbis_dsp_clear(&vd);
  vorbis_comment_clear(&vc);
  vorbis_info_clear(&vi);
  if (!ok) throw std::runtime_error("can't write " + path);
}

}  // namespace gen
