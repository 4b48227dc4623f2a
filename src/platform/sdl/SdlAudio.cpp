/*
 * Plays sound clips through SDL_mixer, whose functions are looked up at run time instead of
 * linked. Opening loads the function table, starts the audio subsystem and opens the device, and
 * yields an object only if all three succeed. Clips are then addressed by index and playing sounds
 * by voice number. Two tables tie voices to mixer channels, one for each direction, and must
 * change together, so that an old voice number cannot reach a sound that later took its channel.
 */
#include "platform/sdl/SdlAudio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <system_error>
#include <type_traits>

namespace plat::sdl {

// SDL_mixer brings some fifteen libraries with it (its codecs and theirs). Linked, the loader maps
// and relocates all of them before the first frame; loaded here, they arrive with the audio
// device, on the thread that opens it, and not at all when there is no device.
struct SdlAudio::Mixer {
    // Each signature must match the library's function exactly, since bind casts a raw address and
    // the compiler cannot check it.
    int (*OpenAudio)(int, Uint16, int, int);
    int (*AllocateChannels)(int);
    int (*HaltChannel)(int);
    void (*FreeChunk)(Mix_Chunk*);
    void (*CloseAudio)();
    Mix_Chunk* (*LoadWAV_RW)(SDL_RWops*, int);
    int (*PlayChannelTimed)(int, Mix_Chunk*, int, int);
    int (*Playing)(int);
    int (*MasterVolume)(int);
};

namespace {

constexpr const char* kMixerLibraries[] = {"libSDL2_mixer-2.0.so.0", "libSDL2_mixer.so"};

// The mixer's functions, or nullptr (with the reason) when the library or one of them is missing.
// Loaded once and kept for the life of the process.
const SdlAudio::Mixer* LoadMixer(std::string& why) {
    struct Loaded {
        const SdlAudio::Mixer* mixer = nullptr;
        std::string why;
    };
    // A static initialiser runs once even when threads race here, and its result stays: a failed
    // load is not tried again.
    static const Loaded loaded = [] {
        void* library = nullptr;
        for (const char* name : kMixerLibraries)
            if ((library = SDL_LoadObject(name)) != nullptr) break;
        if (library == nullptr)
            return Loaded{nullptr, std::string("no SDL_mixer library: ") + SDL_GetError()};
        // Static, because the returned pointer to it outlives this lambda.
        static SdlAudio::Mixer mixer;
        std::string missing;
        auto bind = [&](auto& function, const char* name) {
            function = reinterpret_cast<std::remove_reference_t<decltype(function)>>(
                SDL_LoadFunction(library, name));
            if (function == nullptr && missing.empty()) missing = name;
        };
        bind(mixer.OpenAudio, "Mix_OpenAudio");
        bind(mixer.AllocateChannels, "Mix_AllocateChannels");
        bind(mixer.HaltChannel, "Mix_HaltChannel");
        bind(mixer.FreeChunk, "Mix_FreeChunk");
        bind(mixer.CloseAudio, "Mix_CloseAudio");
        bind(mixer.LoadWAV_RW, "Mix_LoadWAV_RW");
        bind(mixer.PlayChannelTimed, "Mix_PlayChannelTimed");
        bind(mixer.Playing, "Mix_Playing");
        bind(mixer.MasterVolume, "Mix_MasterVolume");
        if (!missing.empty()) return Loaded{nullptr, "SDL_mixer has no " + missing};
        return Loaded{&mixer, {}};
    }();
    why = loaded.why;
    return loaded.mixer;
}

}  // namespace

bool SdlAudio::deviceMayBeThere(std::string& why) {
    if (const char* driver = SDL_getenv("SDL_AUDIODRIVER"); driver && *driver) return true;
#if defined(__linux__) && !defined(__ANDROID__)
    std::error_code ec;
    if (const char* server = SDL_getenv("PULSE_SERVER"); server && *server) return true;
    if (const char* runtime = SDL_getenv("XDG_RUNTIME_DIR"); runtime && *runtime) {
        // A socket file is enough; no connection is tried.
        for (const char* socket : {"pulse/native", "pipewire-0"})
            if (std::filesystem::exists(std::filesystem::path(runtime) / socket, ec)) return true;
    }
    // Matches names that begin with pcmC, such as pcmC0D0p, while controlC0 does not count. A
    // missing /dev/snd gives an empty range through ec.
    for (const auto& entry : std::filesystem::directory_iterator("/dev/snd", ec))
        if (entry.path().filename().string().rfind("pcmC", 0) == 0) return true;
    why = "no sound card or sound server";
    return false;
#else
    return true;
#endif
}

// Runs beside the frame loop: it prints nothing of the libraries' own (a redirected stderr would
// swallow the game's messages meanwhile); deviceMayBeThere keeps them from trying in vain.
std::unique_ptr<SdlAudio> SdlAudio::open() {
    std::string why;
    const Mixer* mix = LoadMixer(why);
    // When the mixer is missing, why already holds the reason and both branches are skipped.
    if (mix != nullptr && SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        why = SDL_GetError();
    } else if (mix != nullptr && mix->OpenAudio(kSampleRate, AUDIO_S16SYS, 2, kChunkSamples) != 0) {
        why = SDL_GetError();
        // No object exists yet whose destructor would undo the SDL_InitSubSystem above.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
    if (!why.empty()) {
        std::fprintf(stderr, "klondike: no audio device (%s); the game plays silent\n", why.c_str());
        return nullptr;
    }
    std::unique_ptr<SdlAudio> audio(new SdlAudio(*mix));
    // Sized by the count the mixer granted, since its channel numbers index this table; 0 marks a
    // channel with no voice.
    audio->channelVoice_.assign(mix->AllocateChannels(kInitialChannels), 0);
    return audio;
}

SdlAudio::~SdlAudio() {
    // Playback ends before the chunks are freed, and they are freed while the mixer is still open.
    mix_.HaltChannel(-1);
    for (Mix_Chunk* chunk : clips_) mix_.FreeChunk(chunk);
    mix_.CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

int SdlAudio::loadClip(const std::string& path) {
    // The final 1 hands the opened file to the mixer, which closes it even when loading fails.
    Mix_Chunk* chunk = mix_.LoadWAV_RW(SDL_RWFromFile(path.c_str(), "rb"), 1);
    if (!chunk) {
        std::fprintf(stderr, "klondike: cannot load sound %s (%s)\n", path.c_str(), SDL_GetError());
        return -1;
    }
    clips_.push_back(chunk);
    return static_cast<int>(clips_.size()) - 1;
}

int SdlAudio::start(int clip, bool loop) {
    if (clip < 0 || clip >= static_cast<int>(clips_.size())) return -1;
    int channel = mix_.PlayChannelTimed(-1, clips_[clip], loop ? -1 : 0, -1);
    // With no free channel, double their number, up to kMaxChannels, and try once more: eight
    // would become sixteen.
    if (channel < 0 && static_cast<int>(channelVoice_.size()) < kMaxChannels) {
        int more = std::min(kMaxChannels, static_cast<int>(channelVoice_.size()) * 2);
        channelVoice_.resize(mix_.AllocateChannels(more), 0);
        channel = mix_.PlayChannelTimed(-1, clips_[clip], loop ? -1 : 0, -1);
    }
    if (channel < 0 || channel >= static_cast<int>(channelVoice_.size())) return -1;
    voiceChannel_.erase(channelVoice_[channel]);  // that voice has finished
    int voice = nextVoice_++;
    channelVoice_[channel] = voice;
    voiceChannel_[voice] = channel;
    return voice;
}

void SdlAudio::stop(int voice) {
    auto found = voiceChannel_.find(voice);
    if (found == voiceChannel_.end()) return;
    mix_.HaltChannel(found->second);
    channelVoice_[found->second] = 0;
    voiceChannel_.erase(found);
}

bool SdlAudio::playing(int voice) const {
    auto found = voiceChannel_.find(voice);
    // A finished voice keeps its entry until start reuses the channel, so the mixer must be asked
    // as well.
    return found != voiceChannel_.end() && mix_.Playing(found->second) != 0;
}

void SdlAudio::setVolume(float volume) {
    // NaN and infinities give full volume; clamp alone would let NaN through. With MIX_MAX_VOLUME
    // at 128, 0.5 becomes 64.
    float v = std::isfinite(volume) ? std::clamp(volume, 0.0f, 1.0f) : 1.0f;
    mix_.MasterVolume(static_cast<int>(std::lround(v * MIX_MAX_VOLUME)));
}

}  // namespace plat::sdl
