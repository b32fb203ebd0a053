#include "engine/Audio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <vector>

#include "engine/Assets.h"
#include "engine/Log.h"

namespace tw {

namespace {

constexpr int kInitialChannels = 32;
constexpr int kMaxChannels = 128;
// A handle is serial * kHandleStride + channel + 1, so a stale handle never matches the sound
// that later plays on its channel.
constexpr int kHandleStride = 256;
constexpr int kSilentChannel = kHandleStride - 1;  // never allocated: silent handles stay inert

int ToMixVolume(float v) {
    if (!std::isfinite(v)) v = 0;
    return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

int ToMs(float seconds) {
    if (!std::isfinite(seconds) || seconds <= 0) return 0;
    return static_cast<int>(std::lround(std::min(seconds, 3600.0f) * 1000.0f));
}

}  // namespace

struct Audio::Impl {
    struct Voice {
        int handle = 0;
        // A private header over the cached samples: its volume is this sound's own, which leaves
        // the channel volume free for fades.
        Mix_Chunk* header = nullptr;
        // Started while everything was paused: it starts on resume. Starting it paused instead
        // races the mixer thread (a channel paused right after it starts may still play).
        bool pending = false;
        int loops = 0;
        int fadeMs = 0;
    };

    bool sdlAudio = false;  // we hold an SDL audio subsystem reference
    bool open = false;
    bool paused = false;
    int serial = 0;
    std::vector<Voice> voices;
    std::map<std::string, Mix_Chunk*> chunks;  // nullptr: failed, warned already
    std::map<std::string, Mix_Music*> music;   // nullptr: failed, warned already

    int NextHandle(int channel) {
        if (++serial >= (INT32_MAX - kHandleStride) / kHandleStride) serial = 1;
        return serial * kHandleStride + channel + 1;
    }

    // The channel of a live handle, or -1.
    int ChannelOf(int handle) const {
        if (!open || handle <= 0) return -1;
        const int ch = (handle - 1) % kHandleStride;
        if (ch >= static_cast<int>(voices.size()) || voices[ch].handle != handle) return -1;
        return voices[ch].pending || Mix_Playing(ch) ? ch : -1;
    }

    void StartPending() {
        for (std::size_t ch = 0; ch < voices.size(); ++ch) {
            Voice& v = voices[ch];
            if (!v.pending) continue;
            v.pending = false;
            const int c = static_cast<int>(ch);
            const int got = v.fadeMs > 0 ? Mix_FadeInChannel(c, v.header, v.loops, v.fadeMs)
                                         : Mix_PlayChannel(c, v.header, v.loops);
            if (got < 0) v.handle = 0;
        }
    }

    bool OpenDevice() {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
        sdlAudio = true;
        if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
            sdlAudio = false;
            return false;
        }
        return true;
    }

    // Resolves and checks an asset; warns (once per asset, via the caches) when it is unusable.
    static bool PathOf(const std::string& assetName, const char* what, std::string& path) {
        std::string err;
        if (!Assets::Resolve(assetName, path, &err)) {
            Log::Warning(std::string(what) + " not loaded: " + err);
            return false;
        }
        if (!Assets::Exists(assetName)) {
            Log::Warning(std::string(what) + " file '" + assetName + "' not found.");
            return false;
        }
        return true;
    }

    Mix_Chunk* Chunk(const std::string& assetName) {
        auto it = chunks.find(assetName);
        if (it != chunks.end()) return it->second;
        Mix_Chunk* c = nullptr;
        std::string path;
        if (PathOf(assetName, "Sound", path)) {
            // We own the stream: SDL_mixer 2.6 leaks it when a file is too short to identify.
            if (SDL_RWops* rw = SDL_RWFromFile(path.c_str(), "rb")) {
                c = Mix_LoadWAV_RW(rw, 0);
                SDL_RWclose(rw);
            }
            if (!c) Log::Warning("Sound file '" + assetName + "' could not be loaded: " + Mix_GetError());
        }
        chunks[assetName] = c;
        return c;
    }

    Mix_Music* Music(const std::string& assetName) {
        auto it = music.find(assetName);
        if (it != music.end()) return it->second;
        Mix_Music* m = nullptr;
        std::string path;
        if (PathOf(assetName, "Music", path)) {
            m = Mix_LoadMUS(path.c_str());
            if (!m) Log::Warning("Music file '" + assetName + "' could not be loaded: " + Mix_GetError());
        }
        music[assetName] = m;
        return m;
    }

    int FirstIdleChannel() const {
        for (std::size_t ch = 0; ch < voices.size(); ++ch)
            if (!voices[ch].pending && !Mix_Playing(static_cast<int>(ch))) return static_cast<int>(ch);
        return -1;
    }

    int FreeChannel() {
        int ch = FirstIdleChannel();
        if (ch >= 0) return ch;
        const int have = static_cast<int>(voices.size());
        if (have >= kMaxChannels) return -1;
        const int want = std::min(kMaxChannels, have * 2);
        Mix_AllocateChannels(want);
        voices.resize(static_cast<std::size_t>(Mix_AllocateChannels(-1)));
        return FirstIdleChannel();
    }

    void ReleaseHeader(Voice& v) {
        if (v.header) Mix_FreeChunk(v.header);  // halts the channel if it still plays it
        v.header = nullptr;
    }
};

Audio::Audio() : m_Impl(std::make_unique<Impl>()) {}

Audio::~Audio() { Shutdown(); }

bool Audio::Init(bool headless) {
    Impl& im = *m_Impl;
    if (im.open) return true;
    bool ok = false;
    if (!headless) ok = im.OpenDevice();
    if (!ok) {
        // Headless, or no device: the dummy driver keeps every call working, just silent. An
        // environment variable naming another driver is overridden on purpose.
        if (!headless)
            Log::Warning(std::string("Audio device could not be opened (") + SDL_GetError() + "); sound is off.");
        SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
        if (SDL_WasInit(SDL_INIT_AUDIO)) {
            // Someone else initialised audio with another driver: restart it on the dummy one.
            const char* cur = SDL_GetCurrentAudioDriver();
            if (!cur || std::string(cur) != "dummy") SDL_QuitSubSystem(SDL_INIT_AUDIO);
        }
        ok = im.OpenDevice();
        SDL_ResetHint(SDL_HINT_AUDIODRIVER);
        if (!ok) {
            if (headless)
                Log::Warning(std::string("Audio could not be opened (") + SDL_GetError() + "); running silent.");
            return false;
        }
    }
    Mix_Init(MIX_INIT_MP3 | MIX_INIT_OGG);  // decoders load on demand too; a missing one fails per file
    im.voices.assign(static_cast<std::size_t>(Mix_AllocateChannels(kInitialChannels)), {});
    im.open = true;
    im.paused = false;
    return true;
}

void Audio::Shutdown() {
    Impl& im = *m_Impl;
    if (im.open) {
        Mix_HaltChannel(-1);
        Mix_HaltMusic();  // before freeing: freeing a fading stream would wait for the fade
        for (auto& v : im.voices) im.ReleaseHeader(v);
        im.voices.clear();
        for (auto& [name, c] : im.chunks)
            if (c) Mix_FreeChunk(c);
        for (auto& [name, m] : im.music)
            if (m) Mix_FreeMusic(m);
        Mix_CloseAudio();
        Mix_Quit();
        im.open = false;
    }
    im.chunks.clear();
    im.music.clear();
    if (im.sdlAudio) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        im.sdlAudio = false;
    }
    im.paused = false;
}

bool Audio::IsOpen() const { return m_Impl->open; }

std::string Audio::DriverName() const {
    if (!m_Impl->open) return "";
    const char* d = SDL_GetCurrentAudioDriver();
    return d ? d : "";
}

int Audio::PlaySound(const std::string& assetName, bool loop, float volume, float fadeInSeconds) {
    Impl& im = *m_Impl;
    if (!im.open) return im.NextHandle(kSilentChannel);
    Mix_Chunk* base = im.Chunk(assetName);
    if (!base) return 0;
    const int ch = im.FreeChannel();
    if (ch < 0) {
        Log::Warning("No free sound channel for '" + assetName + "'.");
        return 0;
    }
    Impl::Voice& v = im.voices[static_cast<std::size_t>(ch)];
    im.ReleaseHeader(v);
    v.handle = 0;
    Mix_Chunk* header = Mix_QuickLoad_RAW(base->abuf, base->alen);
    if (!header) {
        Log::Warning("Sound '" + assetName + "' could not be played: " + Mix_GetError());
        return 0;
    }
    Mix_VolumeChunk(header, ToMixVolume(volume));
    Mix_Volume(ch, MIX_MAX_VOLUME);  // a fade-in ramps the channel volume up to this
    const int loops = loop ? -1 : 0;
    const int fadeMs = ToMs(fadeInSeconds);
    if (im.paused) {
        v.header = header;
        v.pending = true;
        v.loops = loops;
        v.fadeMs = fadeMs;
        v.handle = im.NextHandle(ch);
        return v.handle;
    }
    const int got = fadeMs > 0 ? Mix_FadeInChannel(ch, header, loops, fadeMs) : Mix_PlayChannel(ch, header, loops);
    if (got < 0) {
        Log::Warning("Sound '" + assetName + "' could not be played: " + Mix_GetError());
        Mix_FreeChunk(header);
        return 0;
    }
    v.header = header;
    v.handle = im.NextHandle(ch);
    return v.handle;
}

void Audio::StopSound(int handle, float fadeOutSeconds) {
    Impl& im = *m_Impl;
    const int ch = im.ChannelOf(handle);
    if (ch < 0) return;
    if (im.voices[static_cast<std::size_t>(ch)].pending) {
        im.voices[static_cast<std::size_t>(ch)].pending = false;
        return;
    }
    const int fadeMs = ToMs(fadeOutSeconds);
    // A paused channel does not advance its fade, so it stops at once.
    if (fadeMs > 0 && !im.paused) {
        if (Mix_FadingChannel(ch) == MIX_FADING_OUT) return;  // already on its way out
        // SDL_mixer will not fade out a channel whose volume is 0 (the first instant of a
        // fade-in); such a sound is inaudible anyway, so it is halted instead.
        if (Mix_FadeOutChannel(ch, fadeMs) > 0) return;
    }
    Mix_HaltChannel(ch);
}

void Audio::StopAllSounds() {
    for (auto& v : m_Impl->voices) v.pending = false;
    if (m_Impl->open) Mix_HaltChannel(-1);
}

bool Audio::IsPlaying(int handle) const { return m_Impl->ChannelOf(handle) >= 0; }

void Audio::SetSoundVolume(int handle, float volume) {
    Impl& im = *m_Impl;
    const int ch = im.ChannelOf(handle);
    if (ch < 0) return;
    Mix_VolumeChunk(im.voices[static_cast<std::size_t>(ch)].header, ToMixVolume(volume));
}

void Audio::PauseAll() {
    Impl& im = *m_Impl;
    im.paused = true;
    if (!im.open) return;
    Mix_Pause(-1);
    Mix_PauseMusic();
}

void Audio::ResumeAll() {
    Impl& im = *m_Impl;
    im.paused = false;
    if (!im.open) return;
    Mix_Resume(-1);
    Mix_ResumeMusic();
    im.StartPending();
}

bool Audio::IsPaused() const { return m_Impl->paused; }

bool Audio::PlayMusic(const std::string& assetName, bool loop, float volume, float fadeInSeconds) {
    Impl& im = *m_Impl;
    if (!im.open) return true;
    Mix_Music* m = im.Music(assetName);
    if (!m) return false;
    // SDL_mixer replaces the current stream anyway, but restarting the very stream that plays
    // (or fades out) loses the new fade-in and jumps to full volume unless it is halted first.
    if (Mix_PlayingMusic()) Mix_HaltMusic();
    Mix_VolumeMusic(ToMixVolume(volume));
    const int loops = loop ? -1 : 1;
    const int fadeMs = ToMs(fadeInSeconds);
    const int got = fadeMs > 0 ? Mix_FadeInMusic(m, loops, fadeMs) : Mix_PlayMusic(m, loops);
    if (got != 0) {
        Log::Warning("Music '" + assetName + "' could not be played: " + Mix_GetError());
        return false;
    }
    if (im.paused) Mix_PauseMusic();
    return true;
}

void Audio::StopMusic(float fadeOutSeconds) {
    if (!m_Impl->open || !Mix_PlayingMusic()) return;
    const int fadeMs = ToMs(fadeOutSeconds);
    if (fadeMs > 0 && !m_Impl->paused) {
        if (Mix_FadingMusic() == MIX_FADING_OUT) return;
        if (Mix_FadeOutMusic(fadeMs)) return;
    }
    // A paused stream would never finish its fade.
    Mix_HaltMusic();
}

void Audio::SetMusicVolume(float volume) {
    if (m_Impl->open) Mix_VolumeMusic(ToMixVolume(volume));
}

bool Audio::IsMusicPlaying() const { return m_Impl->open && Mix_PlayingMusic() != 0; }

}  // namespace tw
