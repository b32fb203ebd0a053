#pragma once
// Sound effects on mixer channels and one music stream, with fades. SDL stays behind this header.
#include <memory>
#include <string>

namespace tw {

class Audio {
public:
    Audio();
    ~Audio();
    Audio(const Audio&) = delete;
    Audio& operator=(const Audio&) = delete;

    // Headless always uses SDL's dummy driver. Without a usable device the dummy driver is tried
    // too; if even that fails one warning is logged and Init returns false: the game runs silent
    // and every call below stays safe (sounds get handles that never play).
    bool Init(bool headless);
    void Shutdown();
    bool IsOpen() const;             // a device (real or dummy) is open
    std::string DriverName() const;  // "" when silent

    // Asset names resolve through tw::Assets. Volume 0..1. Returns a handle > 0, or 0 when the
    // file is missing or unreadable (warned once per asset) or every channel is busy.
    int PlaySound(const std::string& assetName, bool loop, float volume, float fadeInSeconds = 0);
    // A stale or unknown handle does nothing, even when its channel now plays another sound.
    void StopSound(int handle, float fadeOutSeconds = 0);
    void StopAllSounds();
    bool IsPlaying(int handle) const;               // true while fading out
    void SetSoundVolume(int handle, float volume);  // takes effect at once, also during a fade

    // Pauses sounds and music; anything started while paused starts paused.
    void PauseAll();
    void ResumeAll();
    bool IsPaused() const;

    // One music stream; a new one replaces the current (a fade-out still running is cut short).
    // The decoder is chosen by the file's extension.
    bool PlayMusic(const std::string& assetName, bool loop, float volume, float fadeInSeconds);
    void StopMusic(float fadeOutSeconds);
    void SetMusicVolume(float volume);
    bool IsMusicPlaying() const;

private:
    struct Impl;
    std::unique_ptr<Impl> m_Impl;
};

}  // namespace tw
