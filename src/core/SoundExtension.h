#pragma once
// Music and sounds through the framework's sound groups ("Music", "Sound").
#include <optional>
#include <string>

#include "framework/EventPool.h"

namespace tw::fw {
class Entity;
}

namespace tw::game {

class SoundExtension {
public:
    SoundExtension() = delete;
    static constexpr float FadeVolumeDuration = 1.0f;
    static constexpr const char* MusicGroup = "Music";
    static constexpr const char* SoundGroup = "Sound";

    // Stops the current music, then plays the clip of the music row musicId, looping with a fade
    // in. The serial id of the new music, or nullopt when the row is missing.
    static std::optional<int> PlayMusic(int musicId, fw::UserData userData = {});
    // Fades the current music out.
    static void StopMusic();
    static std::optional<int> CurrentMusicSerialId() { return s_MusicSerialId; }

    // Plays the clip of the sound row soundId in group "Sound" with the row's priority, loop,
    // volume and spatial blend. The serial id, or nullopt when the row is missing. The binding
    // entity is accepted for the callers' sake, but the mixer plays every sound unpositioned,
    // so it changes nothing (as the row's MaxDistance and SpatialBlend change nothing).
    static std::optional<int> PlaySound(int soundId, const fw::Entity* bindingEntity = nullptr,
                                        fw::UserData userData = {});

    // A group that does not exist reads as muted with volume 0 (after a warning).
    static bool IsMuted(const std::string& soundGroupName);
    static float GetVolume(const std::string& soundGroupName);
    // Set the group and remember it in the settings store ("Setting.<group>Muted" / "Volume"),
    // saved at once.
    static void Mute(const std::string& soundGroupName, bool mute);
    static void SetVolume(const std::string& soundGroupName, float volume);
    // A new run has no music yet (serial ids start again with a new sound service).
    static void Reset() { s_MusicSerialId.reset(); }

private:
    static inline std::optional<int> s_MusicSerialId;
};

}  // namespace tw::game
