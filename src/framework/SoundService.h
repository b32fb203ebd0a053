#pragma once
// Sound groups over the engine's audio.
//
//   sound.AddSoundGroup("Music", 1, true, false, 1.0f);
//   sound.AddSoundGroup("Sound", 8, false, false, 1.0f);
//   PlaySoundParams p; p.Loop = true; p.FadeInSeconds = 1;
//   int id = sound.PlaySound("Game/Music/Sea.mp3", "Music", 20, p);   // starts on the next Update()
//   sound.StopSound(id, 1.0f);
//
// Each group has a fixed number of agents, one sound each. A new sound takes a free agent; when
// all are busy it replaces the agent with the lowest priority (higher numbers win) if that is
// lower than its own, or an equal one (the longest playing) unless the group avoids being
// replaced by the same priority; otherwise it fails. The group named "Music" plays on the
// engine's single music stream and so has exactly one agent; every other group plays on mixer
// channels.
//
// Volume applied to a sound = group volume × volume in group, or 0 when the group or the sound
// is muted. Changing a group's mute or volume re-applies it to every sound it is playing.
// Time (start offset), Pitch, PanStereo, SpatialBlend and MaxDistance are kept with the sound but
// not applied: the engine's mixer plays 2D sounds from their start at their own pitch.
#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

#include "framework/EventPool.h"
#include "framework/Events.h"

namespace tw {
class Audio;
}

namespace tw::fw {

struct PlaySoundParams {
    float Time = 0;
    bool MuteInSoundGroup = false;
    bool Loop = false;
    int Priority = 0;
    float VolumeInSoundGroup = 1;
    float FadeInSeconds = 0;
    float Pitch = 1;
    float PanStereo = 0;
    float SpatialBlend = 0;
    float MaxDistance = 100;
};

// What the service plays on: the engine's audio in the game, a recording fake in tests.
class SoundBackend {
public:
    virtual ~SoundBackend() = default;
    // A handle > 0, or 0 when the sound could not be started.
    virtual int PlaySound(const std::string& assetName, bool loop, float volume, float fadeInSeconds) = 0;
    virtual void StopSound(int handle, float fadeOutSeconds) = 0;
    virtual bool IsPlaying(int handle) const = 0;
    virtual void SetSoundVolume(int handle, float volume) = 0;
    virtual bool PlayMusic(const std::string& assetName, bool loop, float volume, float fadeInSeconds) = 0;
    virtual void StopMusic(float fadeOutSeconds) = 0;
    virtual void SetMusicVolume(float volume) = 0;
    virtual bool IsMusicPlaying() const = 0;
};

// The engine's tw::Audio as a backend.
class AudioSoundBackend final : public SoundBackend {
public:
    explicit AudioSoundBackend(Audio& audio) : m_Audio(audio) {}
    int PlaySound(const std::string& assetName, bool loop, float volume, float fadeInSeconds) override;
    void StopSound(int handle, float fadeOutSeconds) override;
    bool IsPlaying(int handle) const override;
    void SetSoundVolume(int handle, float volume) override;
    bool PlayMusic(const std::string& assetName, bool loop, float volume, float fadeInSeconds) override;
    void StopMusic(float fadeOutSeconds) override;
    void SetMusicVolume(float volume) override;
    bool IsMusicPlaying() const override;

private:
    Audio& m_Audio;
};

class SoundService;

// One playing sound of a group.
struct SoundAgent {
    int SerialId = 0;  // 0: free
    std::string SoundAssetName;
    PlaySoundParams Params;
    double StartTime = 0;
    int Handle = 0;  // the backend's channel handle (unused by the music stream)
};

class SoundGroup {
public:
    const std::string& Name() const { return m_Name; }
    int AgentCount() const { return static_cast<int>(m_Agents.size()); }
    bool AvoidBeingReplacedBySamePriority() const { return m_AvoidSamePriority; }
    void SetAvoidBeingReplacedBySamePriority(bool on) { m_AvoidSamePriority = on; }
    bool Mute() const { return m_Mute; }
    void SetMute(bool mute);
    float Volume() const { return m_Volume; }
    void SetVolume(float volume);  // clamped to 0..1
    bool IsMusic() const { return m_Music; }
    // Sounds playing now (agents whose sound has not ended).
    int PlayingCount() const;
    const std::vector<SoundAgent>& Agents() const { return m_Agents; }
    // The volume the backend gets for a sound of this group.
    float AppliedVolume(const PlaySoundParams& p) const;

private:
    friend class SoundService;
    SoundService* m_Service = nullptr;
    std::string m_Name;
    bool m_AvoidSamePriority = false;
    bool m_Mute = false;
    float m_Volume = 1;
    bool m_Music = false;
    std::vector<SoundAgent> m_Agents;
};

class SoundService {
public:
    SoundService();
    ~SoundService();
    SoundService(const SoundService&) = delete;
    SoundService& operator=(const SoundService&) = delete;

    // On the engine's audio, or on any backend (not owned). events may be nullptr.
    void Init(Audio& audio, EventPool* events);
    void Init(SoundBackend* backend, EventPool* events);
    // Stops every sound at once.
    void Shutdown();

    // False with a warning for an empty or taken name or an agent count below 1.
    bool AddSoundGroup(const std::string& name, int agentCount, bool avoidBeingReplacedBySamePriority, bool mute,
                       float volume);
    bool HasSoundGroup(const std::string& name) const { return GetSoundGroup(name) != nullptr; }
    SoundGroup* GetSoundGroup(const std::string& name) const;
    std::vector<SoundGroup*> GetAllSoundGroups() const;

    // Queues a sound, started by the next Update(); returns its serial id (> 0). Returns 0 (logged
    // as an error, no event) for an empty asset name or an unknown group. A missing asset, a
    // group with no agent to spare or a backend that cannot play it fires
    // PlaySoundFailureEventArgs. priority orders the starts of one Update (higher first).
    int PlaySound(const std::string& assetName, const std::string& groupName, int priority = 0,
                  const PlaySoundParams& params = {}, UserData userData = {});
    // Stops a playing sound (fading out over fadeOutSeconds) or cancels a queued one. False when
    // the id is neither (it may have ended already).
    bool StopSound(int serialId, float fadeOutSeconds = 0);
    void StopAllLoadedSounds(float fadeOutSeconds = 0);
    void StopAllLoadingSounds();
    bool IsLoadingSound(int serialId) const;
    bool IsPlayingSound(int serialId) const;
    std::vector<int> GetAllLoadingSoundSerialIds() const;

    void Update(float dt, float realDt);

private:
    struct Request {
        int serialId = 0;
        std::string asset;
        SoundGroup* group = nullptr;
        int priority = 0;
        PlaySoundParams params;
        UserData userData;
        double requestTime = 0;
        bool cancelled = false;
    };
    friend class SoundGroup;
    void Start(Request& r);
    void FireFailure(const Request& r, const std::string& error);
    bool AgentPlaying(const SoundGroup& g, const SoundAgent& a) const;
    void StopAgent(SoundGroup& g, SoundAgent& a, float fadeOutSeconds);
    void ApplyVolume(SoundGroup& g, SoundAgent& a);

    std::unique_ptr<SoundBackend> m_OwnedBackend;
    SoundBackend* m_Backend = nullptr;
    EventPool* m_Events = nullptr;
    std::vector<std::unique_ptr<SoundGroup>> m_Groups;
    std::vector<Request> m_Loading;
    std::vector<Request> m_Batch;
    std::unordered_set<std::string> m_Found;  // sound assets known to exist under m_FoundRoots
    std::vector<std::string> m_FoundRoots;
    int m_Serial = 0;
    double m_Time = 0;
    bool m_Initialized = false;
};

}  // namespace tw::fw
