#pragma once
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/Audio.h"

struct Mix_Chunk;

namespace plat::sdl {

// Sound through SDL_mixer (loaded when the device opens): clips are chunks, every voice plays on a mixer
// channel. When all channels are busy, more are allocated, so a burst of one-shots never drops a sound.
class SdlAudio : public AudioDevice {
public:
    // Opens the default audio output; nullptr (and a warning on stderr) when there is none. Safe
    // on a thread of its own.
    static std::unique_ptr<SdlAudio> open();
    // False (with the reason) when no sound card or sound server is there to open: trying would
    // only cost time and print the sound libraries' errors.
    static bool deviceMayBeThere(std::string& why);
    ~SdlAudio() override;
    SdlAudio(const SdlAudio&) = delete;
    SdlAudio& operator=(const SdlAudio&) = delete;

    int loadClip(const std::string& path) override;
    int start(int clip, bool loop) override;
    void stop(int voice) override;
    bool playing(int voice) const override;
    void setVolume(float volume) override;

    static constexpr int kSampleRate = 44100;   // Hz
    static constexpr int kChunkSamples = 1024;  // mixer buffer, about 23 ms
    static constexpr int kInitialChannels = 16;
    static constexpr int kMaxChannels = 256;

    struct Mixer;  // SDL_mixer's functions, loaded with the device

private:
    explicit SdlAudio(const Mixer& mix) : mix_(mix) {}
    const Mixer& mix_;
    std::vector<Mix_Chunk*> clips_;
    std::vector<int> channelVoice_;              // voice now on each channel, 0 for none
    std::unordered_map<int, int> voiceChannel_;  // live voices and their channels
    int nextVoice_ = 1;
};

}  // namespace plat::sdl
