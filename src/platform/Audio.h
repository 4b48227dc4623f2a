#pragma once
#include <string>
#include <vector>

namespace plat {

// What the backend plays. Voices are fire-and-forget sounds; ids are never reused.
class AudioDevice {
public:
    virtual ~AudioDevice() = default;
    virtual int loadClip(const std::string& path) = 0;  // -1 when it cannot be loaded
    virtual int start(int clip, bool loop) = 0;         // voice id, -1 when nothing plays
    virtual void stop(int voice) = 0;
    virtual bool playing(int voice) const = 0;
    virtual void setVolume(float volume) = 0;  // 0..1, every voice
};

// Silent device that records what was asked of it (tests, and a machine without audio).
class RecordingAudioDevice : public AudioDevice {
public:
    struct Start {
        int clip;
        bool loop;
        int voice;
    };
    std::vector<std::string> loaded;  // paths, index = clip id
    std::vector<Start> starts;
    std::vector<int> stops;
    float volume = 1;
    int loadClip(const std::string& path) override;
    int start(int clip, bool loop) override;
    void stop(int voice) override;
    bool playing(int voice) const override;
    void setVolume(float v) override { volume = v; }

private:
    std::vector<int> live_;
    int nextVoice_ = 1;
};

// A player: one clip with a loop flag; play() restarts it, playOneShot overlaps, stop() silences
// everything this player started.
class AudioPlayer {
public:
    explicit AudioPlayer(AudioDevice& device) : device_(&device) {}
    int clip = -1;
    bool loop = false;
    void play();
    void playOneShot(int clipId);
    void stop();
    bool isPlaying() const;

private:
    AudioDevice* device_;
    int voice_ = -1;
    std::vector<int> oneShots_;
};

}  // namespace plat
