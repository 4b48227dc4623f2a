/*
 * Keeps track of sounds by number: a device that makes no noise but hands out clip and voice ids,
 * and a player that remembers the voices it started so that it can silence them later.
 */
#include "platform/Audio.h"

#include <algorithm>

namespace plat {

int RecordingAudioDevice::loadClip(const std::string& path) {
    loaded.push_back(path);
    return static_cast<int>(loaded.size()) - 1;
}

int RecordingAudioDevice::start(int clip, bool loop) {
    // An unknown clip uses up no voice id and leaves no record in `starts`.
    if (clip < 0 || clip >= static_cast<int>(loaded.size())) return -1;
    int voice = nextVoice_++;
    starts.push_back({clip, loop, voice});
    // Silent sounds end at once; only a loop plays on until it is stopped.
    if (loop) live_.push_back(voice);
    return voice;
}

void RecordingAudioDevice::stop(int voice) {
    stops.push_back(voice);
    std::erase(live_, voice);
}

bool RecordingAudioDevice::playing(int voice) const {
    return std::find(live_.begin(), live_.end(), voice) != live_.end();
}

void AudioPlayer::play() {
    if (voice_ >= 0) device_->stop(voice_);
    voice_ = device_->start(clip, loop);
}

void AudioPlayer::playOneShot(int clipId) {
    // Finished one-shots are dropped here, before the next one starts, which keeps the list from
    // growing with each sound.
    std::erase_if(oneShots_, [this](int v) { return !device_->playing(v); });
    int voice = device_->start(clipId, false);
    if (voice >= 0) oneShots_.push_back(voice);
}

void AudioPlayer::stop() {
    if (voice_ >= 0) device_->stop(voice_);
    voice_ = -1;
    for (int v : oneShots_) device_->stop(v);
    oneShots_.clear();
}

bool AudioPlayer::isPlaying() const {
    if (voice_ >= 0 && device_->playing(voice_)) return true;
    return std::any_of(oneShots_.begin(), oneShots_.end(), [this](int v) { return device_->playing(v); });
}

}  // namespace plat
