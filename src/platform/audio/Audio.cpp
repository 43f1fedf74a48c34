#include "platform/audio/Audio.h"

#include <SDL.h>
#include <dlfcn.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "platform/app/Devices.h"
#include "platform/assets/Report.h"
#include "platform/audio/AudioAccess.h"
#include "platform/audio/Mixer.h"
#include "runtime/Clock.h"
#include "runtime/KeptBuffer.h"

namespace platform {

struct Audio::State {
  bool open = false;
  bool device = false;
  SDL_AudioDeviceID dev = 0;
  std::unique_ptr<audio::Mixer> mixer;
  Audio::Clock clock;
  double clockBase = 0;
  int64_t rendered = 0;
  bool mixing = true;
  Audio::Tap tap;
  std::vector<std::shared_ptr<SoundChannel>> channels;  // by voice; keeps playbacks alive
  // An ended playback nobody held any more, reused by the next start (a looping track).
  std::shared_ptr<SoundChannel> spare;
  std::vector<float> scratch;
  std::string driver;

  // A device still open when the program ends must stop calling the mixer
  // before the mixer goes.
  ~State() {
    if (device && SDL_WasInit(SDL_INIT_AUDIO)) SDL_CloseAudioDevice(dev);
  }
};

std::shared_ptr<Audio::State> Audio::makeState() { return std::make_shared<State>(); }

namespace {

constexpr int kBlockFrames = 512;
using State = Audio::State;

State& st() { return app::Devices::current().audio(); }

struct Lock {
  Lock() {
    if (st().device) SDL_LockAudioDevice(st().dev);
  }
  ~Lock() {
    if (st().device) SDL_UnlockAudioDevice(st().dev);
  }
  Lock(const Lock&) = delete;
  Lock& operator=(const Lock&) = delete;
};

double nowMs() { return st().clock ? st().clock() : static_cast<double>(runtime::millis()); }

// On the device's thread: the state it was opened with, whatever devices are current.
void sdlCallback(void* user, Uint8* stream, int len) {
  State& s = *static_cast<State*>(user);
  int frames = len / static_cast<int>(2 * sizeof(float));
  s.mixer->render(reinterpret_cast<float*>(stream), frames);
  s.rendered += frames;
}

// The null device mixes up to the clock. Far behind (a stalled clock that
// jumps), positions skip ahead without mixing all of the gap; with mixing off,
// without mixing any of it. A tap hears every block.
void catchUp() {
  State& s = st();
  if (!s.open || s.device) return;
  double ms = nowMs() - s.clockBase;
  if (!(ms > 0)) return;
  int64_t target = static_cast<int64_t>(std::floor(ms * s.mixer->outputRate() / 1000.0 + 1e-9));
  int64_t todo = target - s.rendered;
  if (todo <= 0) return;
  const int64_t maxMixed = s.mixing ? s.mixer->outputRate() : 0;
  if (todo > maxMixed && !s.tap) {
    s.mixer->advance(todo - maxMixed);
    s.rendered += todo - maxMixed;
    todo = maxMixed;
  }
  s.scratch.resize(2 * kBlockFrames);
  while (todo > 0) {
    int n = static_cast<int>(std::min<int64_t>(todo, kBlockFrames));
    s.mixer->render(s.scratch.data(), n);
    if (s.tap) s.tap(s.scratch.data(), n);
    s.rendered += n;
    todo -= n;
  }
}

// ALSA's library, which SDL's ALSA driver loads, writes lines of its own to standard
// error for each device it cannot open: eight on a machine without a sound card. The
// game says so once in its own words (openDeviceOrNull), so the library's own are
// dropped. Its handler is set before SDL first loads it, and it stays loaded.
using AlsaLines = void (*)(const char* file, int line, const char* function, int err, const char* format, ...);
void dropAlsaLine(const char*, int, const char*, int, const char*, ...) {}

void quietAlsa() {
  static const bool quiet = [] {
    void* alsa = dlopen("libasound.so.2", RTLD_NOW | RTLD_LOCAL);
    if (!alsa) return false;
    const auto setHandler = reinterpret_cast<int (*)(AlsaLines)>(dlsym(alsa, "snd_lib_error_set_handler"));
    return setHandler && setHandler(dropAlsaLine) == 0;
  }();
  (void)quiet;
}

void ensureOpen() {
  if (!st().open) Audio::openNull();
}

void resetState() {
  State& s = st();
  for (auto& c : s.channels)
    if (c) AudioAccess::markStopped(*c, 0);
  s.channels.clear();
  s.spare.reset();
  s.mixer.reset();
  s.open = false;
  s.device = false;
  s.dev = 0;
  s.rendered = 0;
  s.mixing = true;
  s.tap = nullptr;
  s.driver.clear();
}

}  // namespace

void Audio::openNull(Clock clock, int sampleRate) {
  close();
  State& s = st();
  s.mixer = std::make_unique<audio::Mixer>(sampleRate > 0 ? sampleRate : 44100);
  s.channels.assign(static_cast<size_t>(s.mixer->maxVoices()), nullptr);
  s.clock = std::move(clock);
  s.clockBase = nowMs();
  s.rendered = 0;
  s.open = true;
  s.driver = "null";
}

bool Audio::openDevice(std::string* error) {
  close();
  quietAlsa();
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    if (error) *error = SDL_GetError();
    return false;
  }
  SDL_AudioSpec want{};
  want.freq = 44100;
  want.format = AUDIO_F32SYS;
  want.channels = 2;
  want.samples = 1024;
  want.callback = sdlCallback;
  want.userdata = &st();
  SDL_AudioSpec have{};
  State& s = st();
  SDL_AudioDeviceID dev = SDL_OpenAudioDevice(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
  if (dev == 0) {
    if (error) *error = SDL_GetError();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
  }
  s.mixer = std::make_unique<audio::Mixer>(have.freq);
  s.channels.assign(static_cast<size_t>(s.mixer->maxVoices()), nullptr);
  s.rendered = 0;
  s.dev = dev;
  s.device = true;
  s.open = true;
  const char* name = SDL_GetCurrentAudioDriver();
  s.driver = name ? name : "";
  SDL_PauseAudioDevice(dev, 0);
  return true;
}

bool Audio::openDeviceOrNull() {
  std::string why;
  if (openDevice(&why)) return true;
  tell(ReportLevel::Warn, "No sound device could be opened (" + why + "): the game plays without sound");
  openNull();
  return false;
}

void Audio::close() {
  State& s = st();
  if (!s.open) return;
  // After SDL_Quit (the application's end) the device is gone already.
  if (s.device && SDL_WasInit(SDL_INIT_AUDIO)) {
    SDL_CloseAudioDevice(s.dev);  // waits for the callback to return
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }
  resetState();
}

bool Audio::isOpen() { return st().open; }
bool Audio::usingDevice() { return st().device; }
int Audio::sampleRate() { return st().open ? st().mixer->outputRate() : 0; }
std::string Audio::driverName() { return st().driver; }

void Audio::setClock(Clock clock) {
  State& s = st();
  catchUp();
  s.clock = std::move(clock);
  if (s.open && !s.device) s.clockBase = nowMs() - static_cast<double>(s.rendered) * 1000.0 / s.mixer->outputRate();
}

void Audio::setTap(Tap tap) { st().tap = std::move(tap); }

void Audio::setMixing(bool mixing) {
  catchUp();
  st().mixing = mixing;
}

int64_t Audio::renderedFrames() {
  Lock lock;
  return st().rendered;
}

int Audio::activeVoices() {
  if (!st().open) return 0;
  catchUp();
  Lock lock;
  return st().mixer->activeVoices();
}

int Audio::maxVoices() { return st().open ? st().mixer->maxVoices() : audio::Mixer::kDefaultVoices; }

void Audio::withMixer(const std::function<void(audio::Mixer&)>& fn) {
  ensureOpen();
  catchUp();
  Lock lock;
  fn(*st().mixer);
}

void Audio::pump() {
  State& s = st();
  if (!s.open) return;
  catchUp();
  // Both lists are kept between pumps, as a looped sound ends and starts again.
  runtime::KeptBuffer<std::vector<audio::Mixer::Finished>, struct PumpFinished> finished;
  {
    Lock lock;
    s.mixer->takeFinished(*finished);
  }
  // Take the ended playbacks out of the table first: a listener may start new
  // playbacks on the freed voices, or stop one of the others (no event then).
  runtime::KeptBuffer<std::vector<std::pair<std::shared_ptr<SoundChannel>, double>>, struct PumpEnded> ended;
  for (const auto& f : *finished) {
    auto& slot = s.channels[static_cast<size_t>(f.voice)];
    if (!slot) continue;
    AudioAccess::setEnd(*slot, f.positionMs);
    ended->emplace_back(std::move(slot), f.positionMs);
    slot.reset();
  }
  for (auto& [channel, pos] : *ended)
    if (AudioAccess::voiceOf(*channel) >= 0) AudioAccess::finish(*channel, pos);
  for (auto& [channel, pos] : *ended) {
    if (s.spare || !AudioAccess::canBeKept(channel)) continue;
    AudioAccess::keep(*channel);
    s.spare = std::move(channel);
  }
}

// --- AudioAccess -----------------------------------------------------------

std::shared_ptr<SoundChannel> AudioAccess::start(const std::shared_ptr<Sound>& sound, double startMs, int loops,
                                                 const SoundTransform& transform) {
  ensureOpen();
  catchUp();
  State& s = st();
  static uint64_t serial = 0;
  const auto& buffer = sound->buffer();
  // Opening and seeking a stream reads the file: done before taking the device.
  std::unique_ptr<audio::StreamDecoder> decoder;
  if (buffer->streaming()) {
    decoder = buffer->stream()->openDecoder();
    int64_t first = audio::Mixer::startFrame(*buffer, startMs);
    if (!decoder || (first > 0 && !decoder->seek(first))) return nullptr;
  }
  int voice;
  {
    Lock lock;
    voice = s.mixer->start(buffer, startMs, loops, transform.volume, transform.pan, std::move(decoder));
  }
  if (voice < 0) return nullptr;
  std::shared_ptr<SoundChannel> channel;
  if (s.spare) {
    channel = std::move(s.spare);
    restart(*channel, sound, voice, ++serial);
  } else {
    channel = std::make_shared<SoundChannel>(sound, voice, ++serial);
  }
  channel->setSoundTransform(transform);
  s.channels[static_cast<size_t>(voice)] = channel;
  return channel;
}

void AudioAccess::stop(SoundChannel& channel) {
  State& s = st();
  int voice = channel.voice_;
  if (voice < 0) return;
  double pos = channel.endPosition_;
  if (s.open && s.channels[static_cast<size_t>(voice)].get() == &channel) {
    catchUp();
    std::shared_ptr<SoundChannel> keep;  // released after the lock
    {
      Lock lock;
      pos = s.mixer->positionMs(voice);
      s.mixer->stop(voice);
      keep = std::move(s.channels[static_cast<size_t>(voice)]);
    }
    markStopped(channel, pos);
    return;
  }
  markStopped(channel, pos);  // ended, event not yet dispatched: it never will be
}

double AudioAccess::position(const SoundChannel& channel) {
  State& s = st();
  int voice = channel.voice_;
  if (voice < 0 || !s.open || s.channels[static_cast<size_t>(voice)].get() != &channel) return channel.endPosition_;
  catchUp();
  Lock lock;
  return s.mixer->positionMs(voice);
}

void AudioAccess::setTransform(const SoundChannel& channel, const SoundTransform& t) {
  State& s = st();
  int voice = channel.voice_;
  if (voice < 0 || !s.open || s.channels[static_cast<size_t>(voice)].get() != &channel) return;
  catchUp();
  Lock lock;
  s.mixer->setGains(voice, t.volume, t.pan);
}

void AudioAccess::stopAllOf(const Sound& sound) {
  State& s = st();
  std::vector<std::shared_ptr<SoundChannel>> playing;
  for (auto& c : s.channels)
    if (c && c->sound().get() == &sound) playing.push_back(c);
  for (auto& c : playing) stop(*c);
}

}  // namespace platform
