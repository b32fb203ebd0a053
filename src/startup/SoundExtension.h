#pragma once
// Music and sounds through the framework's sound groups ("Music", "Sound").
#include <optional>

#include "framework/EventPool.h"

namespace tw::game {

class SoundExtension {
public:
    SoundExtension() = delete;
    static constexpr float FadeVolumeDuration = 1.0f;
    static constexpr const char* MusicGroup = "Music";

    // Stops the current music, then plays the clip of the music row musicId, looping with a fade
    // in. The serial id of the new music, or nullopt when the row is missing.
    static std::optional<int> PlayMusic(int musicId, fw::UserData userData = {});
    // Fades the current music out.
    static void StopMusic();
    static std::optional<int> CurrentMusicSerialId() { return s_MusicSerialId; }
    // A new run has no music yet (serial ids start again with a new sound service).
    static void Reset() { s_MusicSerialId.reset(); }

private:
    static inline std::optional<int> s_MusicSerialId;
};

}  // namespace tw::game
