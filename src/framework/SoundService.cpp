/*
 * Queues sound requests and starts them on the next Update(), which first frees agents whose sound
 * has ended, then sorts the queue by priority and hands each request to Start(). Start() checks
 * the asset, picks an agent of the group and plays through the backend, reporting the result in
 * the log or as an event. An agent is busy only while it has a serial id and the backend still
 * reports its sound as playing, so the backend is asked each time instead of a flag being kept.
 * Groups call back into the service to re-apply their volume.
 */
#include "framework/SoundService.h"

#include <cmath>

#include <algorithm>
#include <climits>

#include "engine/Assets.h"
#include "engine/Audio.h"
#include "engine/Format.h"
#include "engine/Log.h"
#include "engine/StableSort.h"

namespace tw::fw {

namespace {
// AddSoundGroup() compares this exactly, so a group named "music" gets ordinary mixer channels.
constexpr const char* kMusicGroup = "Music";
// NaN fails both comparisons and comes back unchanged, which is why SetVolume() tests for it
// before clamping.
float Clamp01(float v) { return v < 0 ? 0 : (v > 1 ? 1 : v); }
}  // namespace

// ---- AudioSoundBackend ----

int AudioSoundBackend::PlaySound(const std::string& a, bool loop, float volume, float fadeIn) {
    return m_Audio.PlaySound(a, loop, volume, fadeIn);
}
void AudioSoundBackend::StopSound(int handle, float fadeOut) { m_Audio.StopSound(handle, fadeOut); }
bool AudioSoundBackend::IsPlaying(int handle) const { return m_Audio.IsPlaying(handle); }
void AudioSoundBackend::SetSoundVolume(int handle, float volume) { m_Audio.SetSoundVolume(handle, volume); }
bool AudioSoundBackend::PlayMusic(const std::string& a, bool loop, float volume, float fadeIn) {
    return m_Audio.PlayMusic(a, loop, volume, fadeIn);
}
void AudioSoundBackend::StopMusic(float fadeOut) { m_Audio.StopMusic(fadeOut); }
void AudioSoundBackend::SetMusicVolume(float volume) { m_Audio.SetMusicVolume(volume); }
bool AudioSoundBackend::IsMusicPlaying() const { return m_Audio.IsMusicPlaying(); }

// ---- SoundGroup ----

float SoundGroup::AppliedVolume(const PlaySoundParams& p) const {
    // Muting leaves m_Volume alone, so unmuting brings the old level back. With group volume 0.5,
    // a sound at 0.8 gets 0.4, and one at 3 is first cut to 1 and gets 0.5.
    if (m_Mute || p.MuteInSoundGroup) return 0;
    return Clamp01(m_Volume * Clamp01(p.VolumeInSoundGroup));
}

// m_Service is set by AddSoundGroup(); a group without a service just stores the flag.
void SoundGroup::SetMute(bool mute) {
    m_Mute = mute;
    if (m_Service)
        for (SoundAgent& a : m_Agents) m_Service->ApplyVolume(*this, a);
}

void SoundGroup::SetVolume(float volume) {
    if (std::isnan(volume)) return;  // a broken value keeps the volume the group had
    m_Volume = Clamp01(volume);
    if (m_Service)
        for (SoundAgent& a : m_Agents) m_Service->ApplyVolume(*this, a);
}

// Asks the backend for each agent, so a sound that ended since the last Update() is not counted
// even though its agent still holds a serial id.
int SoundGroup::PlayingCount() const {
    int n = 0;
    for (const SoundAgent& a : m_Agents)
        if (m_Service && m_Service->AgentPlaying(*this, a)) ++n;
    return n;
}

// ---- SoundService ----

SoundService::SoundService() = default;

// Shutdown() calls the backend to stop sounds, so a backend that is not owned must outlive the
// service or Shutdown() must be called before it goes.
SoundService::~SoundService() { Shutdown(); }

// Initializing again drops all groups, which then have to be added anew. The wrapper keeps a
// reference to audio, so audio must outlive its use here.
void SoundService::Init(Audio& audio, EventPool* events) {
    if (m_Initialized) Shutdown();
    m_OwnedBackend = std::make_unique<AudioSoundBackend>(audio);
    m_Backend = m_OwnedBackend.get();
    m_Events = events;
    m_Initialized = true;
}

// A null backend leaves the service uninitialized: PlaySound() then returns 0 and Update() does
// nothing.
void SoundService::Init(SoundBackend* backend, EventPool* events) {
    if (m_Initialized) Shutdown();
    m_Backend = backend;
    m_Events = events;
    m_Initialized = backend != nullptr;
    if (!backend) Log::Error("Sound service needs a sound backend.");
}

// Order matters: stopping needs both groups and backend, and requests hold raw pointers to the
// groups, so they are cancelled before the groups are destroyed. SoundGroup pointers handed out
// earlier dangle afterwards. m_Serial and m_Time carry on, so a later Init() does not restart ids
// at 1.
void SoundService::Shutdown() {
    if (!m_Initialized) return;
    StopAllLoadingSounds();
    StopAllLoadedSounds(0);
    m_Groups.clear();
    m_Backend = nullptr;
    m_OwnedBackend.reset();
    m_Initialized = false;
}

bool SoundService::AddSoundGroup(const std::string& name, int agentCount, bool avoidSamePriority, bool mute,
                                 float volume) {
    if (name.empty()) {
        Log::Warning("Sound group name is invalid.");
        return false;
    }
    if (GetSoundGroup(name)) {
        Log::Warning(Format("Sound group '{0}' is already exist.", name));
        return false;
    }
    if (agentCount < 1) {
        Log::Warning(Format("Sound group '{0}' needs at least one agent.", name));
        return false;
    }
    auto g = std::make_unique<SoundGroup>();
    g->m_Service = this;
    g->m_Name = name;
    g->m_AvoidSamePriority = avoidSamePriority;
    g->m_Mute = mute;
    g->m_Volume = Clamp01(volume);
    g->m_Music = name == kMusicGroup;
    if (g->m_Music && agentCount != 1)
        Log::Warning(
            Format("Sound group '{0}' plays on the one music stream: it gets 1 agent, not {1}.", name, agentCount));
    // The agent list is sized here once and not resized later, so pointers to agents stay valid
    // while Start() works with them.
    g->m_Agents.resize(g->m_Music ? 1 : static_cast<std::size_t>(agentCount));
    // Groups are held by pointer, so their addresses survive growth of m_Groups; queued requests
    // and callers rely on that.
    m_Groups.push_back(std::move(g));
    return true;
}

SoundGroup* SoundService::GetSoundGroup(const std::string& name) const {
    for (auto& g : m_Groups)
        if (g->m_Name == name) return g.get();
    return nullptr;
}

std::vector<SoundGroup*> SoundService::GetAllSoundGroups() const {
    std::vector<SoundGroup*> out;
    for (auto& g : m_Groups) out.push_back(g.get());
    return out;
}

// The priority argument orders starts within one Update(), while params.Priority decides which
// playing sound may be replaced. The group must exist now, but the asset is not checked until
// Start().
int SoundService::PlaySound(const std::string& assetName, const std::string& groupName, int priority,
                            const PlaySoundParams& params, UserData userData) {
    if (!m_Initialized) {
        Log::Error("Sound service is not initialized.");
        return 0;
    }
    if (assetName.empty()) {
        Log::Error("Sound asset name is invalid.");
        return 0;
    }
    SoundGroup* g = GetSoundGroup(groupName);
    if (!g) {
        Log::Error(Format("Sound group '{0}' is not exist; sound '{1}' not played.", groupName, assetName));
        return 0;
    }
    Request r;
    // Wraps before the increment, so the id after INT_MAX is 1. Zero stays reserved for a free
    // agent and a refused request.
    if (m_Serial == INT_MAX) m_Serial = 0;
    r.serialId = ++m_Serial;
    r.asset = assetName;
    r.group = g;
    r.priority = priority;
    r.params = params;
    r.userData = std::move(userData);
    r.requestTime = m_Time;
    m_Loading.push_back(std::move(r));
    return m_Serial;
}

// The music stream has no handle, so the whole stream is asked; that identifies the sound only
// because a music group has a single agent.
bool SoundService::AgentPlaying(const SoundGroup& g, const SoundAgent& a) const {
    if (a.SerialId == 0 || !m_Backend) return false;
    return g.m_Music ? m_Backend->IsMusicPlaying() : m_Backend->IsPlaying(a.Handle);
}

void SoundService::StopAgent(SoundGroup& g, SoundAgent& a, float fadeOutSeconds) {
    if (a.SerialId == 0) return;
    if (m_Backend) {
        if (g.m_Music) m_Backend->StopMusic(fadeOutSeconds);
        else m_Backend->StopSound(a.Handle, fadeOutSeconds);
    }
    // Free at once, also while fading: a sound that was asked to stop no longer holds its place.
    a = SoundAgent{};
}

// Queued sounds need no update here, since Start() works out their volume when they begin.
void SoundService::ApplyVolume(SoundGroup& g, SoundAgent& a) {
    if (!AgentPlaying(g, a)) return;
    const float v = g.AppliedVolume(a.Params);
    if (g.m_Music) m_Backend->SetMusicVolume(v);
    else m_Backend->SetSoundVolume(a.Handle, v);
}

// A queued request is only marked, not erased, because Update() may be walking m_Batch; it skips
// marked entries later. An agent whose sound has already ended is freed, but the result is false.
bool SoundService::StopSound(int serialId, float fadeOutSeconds) {
    for (auto* list : {&m_Loading, &m_Batch})
        for (auto& r : *list)
            if (r.serialId == serialId && !r.cancelled) {
                r.cancelled = true;
                return true;
            }
    for (auto& g : m_Groups)
        for (SoundAgent& a : g->m_Agents)
            if (a.SerialId == serialId) {
                bool playing = AgentPlaying(*g, a);
                if (playing) StopAgent(*g, a, fadeOutSeconds);
                else a = SoundAgent{};
                return playing;
            }
    return false;
}

// Leaves queued requests alone; they still start on the next Update() unless
// StopAllLoadingSounds() is called too.
void SoundService::StopAllLoadedSounds(float fadeOutSeconds) {
    for (auto& g : m_Groups)
        for (SoundAgent& a : g->m_Agents) {
            if (AgentPlaying(*g, a)) StopAgent(*g, a, fadeOutSeconds);
            else a = SoundAgent{};
        }
}

void SoundService::StopAllLoadingSounds() {
    // m_Batch may be in the middle of Update()'s loop, so its entries are marked instead of
    // removed. m_Loading is not being walked then and can be emptied.
    for (auto& r : m_Batch) r.cancelled = true;
    m_Loading.clear();
}

bool SoundService::IsLoadingSound(int serialId) const {
    for (auto* list : {&m_Loading, &m_Batch})
        for (auto& r : *list)
            if (r.serialId == serialId && !r.cancelled) return true;
    return false;
}

bool SoundService::IsPlayingSound(int serialId) const {
    for (auto& g : m_Groups)
        for (const SoundAgent& a : g->m_Agents)
            if (a.SerialId == serialId) return AgentPlaying(*g, a);
    return false;
}

std::vector<int> SoundService::GetAllLoadingSoundSerialIds() const {
    std::vector<int> out;
    // The batch was taken from the queue earlier, so its requests are older than those in
    // m_Loading and are listed first.
    for (auto* list : {&m_Batch, &m_Loading})
        for (auto& r : *list)
            if (!r.cancelled) out.push_back(r.serialId);
    return out;
}

// Without an event pool the log line is the only report.
void SoundService::FireFailure(const Request& r, const std::string& error) {
    Log::Warning(Format("Play sound '{0}' in group '{1}' failed: {2}", r.asset, r.group->m_Name, error));
    if (!m_Events) return;
    auto ev = m_Events->Acquire<PlaySoundFailureEventArgs>();
    ev->SerialId = r.serialId;
    ev->SoundAssetName = r.asset;
    ev->SoundGroupName = r.group->m_Name;
    ev->ErrorMessage = error;
    ev->UserData = r.userData;
    m_Events->Fire(this, std::move(ev));
}

// Checks the asset, then picks an agent, then plays. Each failure leaves through FireFailure(),
// and the agent is filled in only once the backend has accepted the sound.
void SoundService::Start(Request& r) {
    SoundGroup& g = *r.group;
    // Sounds found once are not looked up on disk again while the asset roots stay the same;
    // a missing one is looked for every time, so it can be reported every time.
    if (m_FoundRoots != Assets::Roots()) {
        m_Found.clear();
        m_FoundRoots = Assets::Roots();
    }
    if (!m_Found.contains(r.asset)) {
        std::string path, error;
        if (!Assets::Resolve(r.asset, path, &error)) {
            FireFailure(r, error);
            return;
        }
        if (!Assets::Exists(r.asset)) {
            FireFailure(r, Format("sound asset '{0}' does not exist", r.asset));
            return;
        }
        m_Found.insert(r.asset);
    }
    const int priority = r.params.Priority;
    SoundAgent* pick = nullptr;
    // The first idle agent wins, including one whose sound ended after Update() freed the others.
    for (SoundAgent& a : g.m_Agents)
        if (!AgentPlaying(g, a)) {
            pick = &a;
            break;
        }
    if (!pick) {
        for (SoundAgent& a : g.m_Agents) {
            const int p = a.Params.Priority;
            const bool replaceable = p < priority || (p == priority && !g.m_AvoidSamePriority);
            if (!replaceable) continue;
            // Lowest priority first, then the earliest start. With agents at priorities 5, 3, 3
            // started at times 0, 4, 2, a new sound of priority 3 replaces the one started at 2.
            // If the group avoids same-priority replacement it fails, while priority 4 would still
            // replace that one.
            if (!pick || p < pick->Params.Priority || (p == pick->Params.Priority && a.StartTime < pick->StartTime))
                pick = &a;
        }
    }
    if (!pick) {
        FireFailure(
            r, Format(g.m_AvoidSamePriority ? "every agent of group '{0}' plays a sound of priority {1} or higher"
                                            : "every agent of group '{0}' plays a sound of priority higher than {1}",
                      g.m_Name, priority));
        return;
    }
    StopAgent(g, *pick, 0);
    // Computed at the start, not at the request, so a mute or volume change made while the sound
    // was queued takes effect.
    const float volume = g.AppliedVolume(r.params);
    int handle = 0;
    bool ok;
    if (g.m_Music) {
        ok = m_Backend->PlayMusic(r.asset, r.params.Loop, volume, r.params.FadeInSeconds);
    } else {
        handle = m_Backend->PlaySound(r.asset, r.params.Loop, volume, r.params.FadeInSeconds);
        ok = handle > 0;
    }
    if (!ok) {
        FireFailure(r, Format("sound '{0}' could not be played", r.asset));
        return;
    }
    pick->SerialId = r.serialId;
    pick->SoundAssetName = r.asset;
    pick->Params = r.params;
    pick->StartTime = m_Time;
    pick->Handle = handle;
    if (!m_Events) return;
    auto ev = m_Events->Acquire<PlaySoundSuccessEventArgs>();
    ev->SerialId = r.serialId;
    ev->SoundAssetName = r.asset;
    ev->SoundGroupName = g.m_Name;
    // Time spent queued, in m_Time seconds. Update() advances m_Time before starting anything, so
    // a request made between two frames with a realDt of 0.016 reports about 0.016.
    ev->Duration = static_cast<float>(m_Time - r.requestTime);
    ev->UserData = r.userData;
    m_Events->Fire(this, std::move(ev));
}

// Only the real time step drives m_Time; the first argument is ignored.
void SoundService::Update(float, float realDt) {
    if (!m_Initialized) return;
    m_Time += realDt;
    // Sounds that ended on their own give their agents back.
    for (auto& g : m_Groups)
        for (SoundAgent& a : g->m_Agents)
            if (a.SerialId != 0 && !AgentPlaying(*g, a)) a = SoundAgent{};

    // The batch takes the queue's buffer and hands its own (empty, with its capacity) back.
    m_Batch.swap(m_Loading);
    // Must be stable so that equal priorities start in request order: requests with priorities 0,
    // 20, 0 start as the second, the first, then the third.
    StableSort(m_Batch.begin(), m_Batch.end(),
               [](const Request& a, const Request& b) { return a.priority > b.priority; });
    for (std::size_t i = 0; i < m_Batch.size(); ++i) {
        if (m_Batch[i].cancelled) continue;
        Request r = std::move(m_Batch[i]);
        // From here the request belongs to Start(). Marking the emptied slot keeps StopSound() and
        // IsLoadingSound() from still finding its id in the queue.
        m_Batch[i].cancelled = true;
        Start(r);
    }
    m_Batch.clear();
}

}  // namespace tw::fw
