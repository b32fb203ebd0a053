/*
 * Queues asset reads, scene loads and scene unloads, and carries them out in Update, so callers
 * get results through callbacks or events and not from the request itself. A scene passes from
 * m_SceneLoads through a build step and an attach step, in separate updates, into m_Loaded, where
 * an unload request merely flags it until a later Update destroys it. Update first takes the
 * queues into local lists, then runs init callbacks, deferred refusals, assets and scenes in that
 * order. Requests made by those callbacks land in the emptied queues and wait for the next call.
 */
#include "framework/ResourceService.h"
#include "framework/LoadClock.h"

#include <algorithm>
#include <chrono>

#include "engine/Assets.h"
#include "engine/Format.h"
#include "engine/Log.h"
#include "engine/Template.h"
#include "framework/Events.h"

namespace tw::fw {

namespace {
// Nested templates a scene refers to ("template": "Game/Effect/P_Bubble"), in document order.
void CollectTemplateRefs(const Json& node, std::vector<std::string>& out) {
    // Walks depth first, listing a node's own reference before those nested below it. A template
    // used twice is listed twice, and a value that is neither object nor array adds nothing.
    if (node.is_object()) {
        if (auto it = node.find("template"); it != node.end() && it->is_string()) out.push_back(it->get<std::string>());
        for (auto& [k, v] : node.items()) CollectTemplateRefs(v, out);
    } else if (node.is_array()) {
        for (auto& v : node) CollectTemplateRefs(v, out);
    }
}

// Templates may be named without their ".json".
std::string TemplateFileName(const std::string& name) {
    // A dot counts as an extension only after the last slash: "Game/v1.2/Main" becomes
    // "Game/v1.2/Main.json", while "Game/Main.json" is returned as is.
    auto slash = name.find_last_of('/');
    auto dot = name.find_last_of('.');
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return name + ".json";
    return name;
}

}  // namespace

// One queued LoadAsset call, kept until the next Update reads the asset and calls one of the
// callbacks.
struct ResourceService::AssetRequest {
    std::string assetName;
    LoadAssetSuccess onSuccess;
    LoadAssetFailure onFailure;
    UserData userData;
    int priority = 0;
    double requestTime = 0;
};

// Constructor and destructor are defined after AssetRequest, since destroying the queue of
// unique_ptr needs the complete type.
ResourceService::ResourceService() = default;
ResourceService::~ResourceService() = default;

void ResourceService::Init(GameObject* worldRoot, EventPool* events, Templates* templates) {
    m_WorldRoot = worldRoot;
    m_Events = events;
    m_Templates = templates;
}

Templates& ResourceService::templates() {
    // Uses the collection given to Init. Without one, a private collection is created on first use
    // and kept, so later calls share the same instance.
    if (m_Templates) return *m_Templates;
    if (!m_OwnTemplates) m_OwnTemplates = std::make_unique<Templates>();
    return *m_OwnTemplates;
}

// The callback never runs inside this call; Update invokes it, and an empty one is accepted and
// skipped there.
void ResourceService::InitResources(InitCallback onComplete) { m_InitCallbacks.push_back(std::move(onComplete)); }

bool ResourceService::HasAsset(const std::string& assetName) const { return Assets::Exists(assetName); }

void ResourceService::LoadAsset(const std::string& assetName, LoadAssetSuccess onSuccess, LoadAssetFailure onFailure,
                                UserData userData, int priority) {
    auto r = std::make_unique<AssetRequest>();
    r->assetName = assetName;
    r->onSuccess = std::move(onSuccess);
    r->onFailure = std::move(onFailure);
    r->userData = std::move(userData);
    r->priority = priority;
    // Stamped at request time, so the duration passed to onSuccess covers queueing as well as
    // reading.
    r->requestTime = LoadClockSeconds();
    m_AssetRequests.push_back(std::move(r));
}

// --- scenes ---------------------------------------------------------------------------------------

std::string ResourceService::SceneObjectName(const std::string& sceneAssetName) {
    std::string name = sceneAssetName;
    // Drops the folder and then the extension: "Game/Scene/Main.json" gives "Main". The size test
    // leaves a name that is just ".json" whole, so stripping never yields an empty name.
    if (auto slash = name.find_last_of('/'); slash != std::string::npos) name.erase(0, slash + 1);
    if (name.size() > 5 && name.compare(name.size() - 5, 5, ".json") == 0) name.erase(name.size() - 5);
    return name;
}

bool ResourceService::SceneIsLoaded(const std::string& sceneAssetName) const {
    // A scene flagged for unloading no longer counts as loaded, although its entry and object
    // remain until Update handles them.
    return std::any_of(m_Loaded.begin(), m_Loaded.end(),
                       [&](const LoadedScene& s) { return s.assetName == sceneAssetName && !s.unloading; });
}

bool ResourceService::SceneIsLoading(const std::string& sceneAssetName) const {
    // Checks the queue and the requests Update has taken out of it; otherwise a callback could
    // queue a second load of a scene that is in progress.
    return std::any_of(m_SceneLoads.begin(), m_SceneLoads.end(),
                       [&](const auto& l) { return l->assetName == sceneAssetName; }) ||
           std::any_of(m_SceneLoadsInFlight.begin(), m_SceneLoadsInFlight.end(),
                       [&](const SceneLoad* l) { return l->assetName == sceneAssetName; });
}

bool ResourceService::SceneIsUnloading(const std::string& sceneAssetName) const {
    return std::any_of(m_Loaded.begin(), m_Loaded.end(),
                       [&](const LoadedScene& s) { return s.assetName == sceneAssetName && s.unloading; });
}

std::vector<std::string> ResourceService::GetLoadedSceneAssetNames() const {
    std::vector<std::string> out;
    for (auto& s : m_Loaded)
        if (!s.unloading) out.push_back(s.assetName);
    return out;
}

std::vector<std::string> ResourceService::GetLoadingSceneAssetNames() const {
    std::vector<std::string> out;
    for (auto* l : m_SceneLoadsInFlight) out.push_back(l->assetName);
    for (auto& l : m_SceneLoads) out.push_back(l->assetName);
    return out;
}

std::vector<std::string> ResourceService::GetUnloadingSceneAssetNames() const {
    std::vector<std::string> out;
    for (auto& s : m_Loaded)
        if (s.unloading) out.push_back(s.assetName);
    return out;
}

GameObject* ResourceService::GetSceneObject(const std::string& sceneAssetName) const {
    // Unlike SceneIsLoaded, this ignores the unloading flag, so a scene waiting to be unloaded is
    // still looked up.
    for (auto& s : m_Loaded)
        if (s.assetName == sceneAssetName) return GameObject::FromId(s.object);
    return nullptr;
}

void ResourceService::FireSceneFailure(const std::string& assetName, const std::string& error, UserData userData) {
    // With no event pool the failure is logged, and userData is dropped.
    if (!m_Events) {
        Log::Error(Format("Load scene '{0}' failure: {1}", assetName, error));
        return;
    }
    auto e = m_Events->Acquire<LoadSceneFailureEventArgs>();
    e->SceneAssetName = assetName;
    e->ErrorMessage = error;
    e->UserData = std::move(userData);
    m_Events->Fire(this, std::move(e));
}

void ResourceService::FireUnloadFailure(const std::string& assetName, const std::string& error, UserData userData) {
    if (!m_Events) {
        Log::Error(Format("Unload scene '{0}' failure: {1}", assetName, error));
        return;
    }
    auto e = m_Events->Acquire<UnloadSceneFailureEventArgs>();
    e->SceneAssetName = assetName;
    e->ErrorMessage = error;
    e->UserData = std::move(userData);
    m_Events->Fire(this, std::move(e));
}

void ResourceService::LoadScene(const std::string& sceneAssetName, int priority, UserData userData) {
    std::string refusal;
    // At most one refusal is chosen, in this order. A scene can be requested again only after its
    // unload has been carried out.
    if (sceneAssetName.empty()) refusal = "Scene asset name is invalid.";
    else if (SceneIsUnloading(sceneAssetName)) refusal = Format("Scene asset '{0}' is being unloaded.", sceneAssetName);
    else if (SceneIsLoading(sceneAssetName)) refusal = Format("Scene asset '{0}' is being loaded.", sceneAssetName);
    else if (SceneIsLoaded(sceneAssetName)) refusal = Format("Scene asset '{0}' is already loaded.", sceneAssetName);
    if (!refusal.empty()) {
        // The refusal is reported from the next Update, so the caller never gets the failure event
        // before LoadScene has returned. The lambda holds its own copies because the arguments may
        // be gone by then.
        m_DeferredFailures.push_back(
            [this, sceneAssetName, refusal, userData] { FireSceneFailure(sceneAssetName, refusal, userData); });
        return;
    }
    auto l = std::make_unique<SceneLoad>();
    l->assetName = sceneAssetName;
    l->priority = priority;
    l->userData = std::move(userData);
    l->requestTime = LoadClockSeconds();
    m_SceneLoads.push_back(std::move(l));
}

void ResourceService::UnloadScene(const std::string& sceneAssetName, UserData userData) {
    std::string refusal;
    auto it = std::find_if(m_Loaded.begin(), m_Loaded.end(),
                           [&](const LoadedScene& s) { return s.assetName == sceneAssetName; });
    // The test against end() comes before the one that reads it->unloading, so the iterator is
    // dereferenced only when an entry was found.
    if (sceneAssetName.empty()) refusal = "Scene asset name is invalid.";
    else if (SceneIsLoading(sceneAssetName)) refusal = Format("Scene asset '{0}' is being loaded.", sceneAssetName);
    else if (it == m_Loaded.end()) refusal = Format("Scene asset '{0}' is not loaded.", sceneAssetName);
    else if (it->unloading) refusal = Format("Scene asset '{0}' is being unloaded.", sceneAssetName);
    if (!refusal.empty()) {
        m_DeferredFailures.push_back(
            [this, sceneAssetName, refusal, userData] { FireUnloadFailure(sceneAssetName, refusal, userData); });
        return;
    }
    // Only marks the entry. The object stays in the world until an Update collects the mark, and
    // userData waits in the entry for the success event.
    it->unloading = true;
    it->unloadUserData = std::move(userData);
}

// --- update -------------------------------------------------------------------------------------

void ResourceService::UpdateAssets(std::vector<std::unique_ptr<AssetRequest>>& batch) {
    // Higher priority first; the stable sort keeps request order among equals, so priorities 1, 3,
    // 1 run as the second, first and third request.
    std::stable_sort(batch.begin(), batch.end(),
                     [](const auto& a, const auto& b) { return a->priority > b->priority; });
    for (auto& r : batch) {
        std::string content, error;
        // Reading is synchronous, so each request in the batch is finished in this pass. A success
        // without a callback is ignored, while a failure without one is logged.
        bool ok = Assets::ReadText(r->assetName, content, &error);
        if (ok) {
            if (r->onSuccess)
                r->onSuccess(r->assetName, content, static_cast<float>(LoadClockSeconds() - r->requestTime),
                             r->userData);
        } else {
            if (error.empty()) error = Format("Can not read asset '{0}'.", r->assetName);
            if (r->onFailure) r->onFailure(r->assetName, error, r->userData);
            else Log::Warning(Format("Load asset '{0}' failure: {1}", r->assetName, error));
        }
    }
}

void ResourceService::UpdateScenes(std::vector<std::unique_ptr<SceneLoad>>& batch,
                                   const std::vector<InstanceId>& unloadIds) {
    // Finished entries leave m_Loaded before any event is fired, so a handler that changes
    // m_Loaded can not disturb this loop and already finds the scene gone.
    std::vector<LoadedScene> unloads;
    for (auto it = m_Loaded.begin(); it != m_Loaded.end();) {
        // Both conditions count: a scene flagged by a callback during this update is not in
        // unloadIds and keeps its entry until the next one.
        if (it->unloading && std::find(unloadIds.begin(), unloadIds.end(), it->object) != unloadIds.end()) {
            unloads.push_back(std::move(*it));
            it = m_Loaded.erase(it);
        } else {
            ++it;
        }
    }
    for (auto& s : unloads) {
        // The object is found by id, since it may have been destroyed elsewhere; the unload is
        // reported as a success either way.
        if (GameObject* obj = GameObject::FromId(s.object)) GameObject::Destroy(obj);
        if (m_Events) {
            auto e = m_Events->Acquire<UnloadSceneSuccessEventArgs>();
            e->SceneAssetName = s.assetName;
            e->UserData = std::move(s.unloadUserData);
            m_Events->Fire(this, std::move(e));
        }
    }

    // Each load advances one stage per update: build, then attach.
    std::stable_sort(batch.begin(), batch.end(),
                     [](const auto& a, const auto& b) { return a->priority > b->priority; });
    std::vector<std::unique_ptr<SceneLoad>> stillLoading;
    for (auto& l : batch) {
        // A null built marks the first stage. A load requested before update 1 is built there and
        // reports progress 0.5; update 2 attaches it and reports 1.0 and success.
        if (!l->built) {
            std::string error;
            if (!m_WorldRoot) error = "World root is not set.";
            else l->built = templates().Instantiate(l->assetName, &error);
            if (!l->built) {
                // A failed load is not moved to stillLoading, so it ends with this one event and
                // is not retried.
                FireSceneFailure(l->assetName,
                                 error.empty() ? Format("Can not build scene '{0}'.", l->assetName) : error,
                                 std::move(l->userData));
                continue;
            }
            if (m_Events) {
                // The build has read every nested template; report them as the scene's dependencies.
                std::string text;
                std::vector<std::string> deps;
                // The last argument turns off parse exceptions; unparsable text gives a discarded
                // value, from which no references are collected.
                if (Assets::ReadText(TemplateFileName(l->assetName), text))
                    CollectTemplateRefs(Json::parse(text, nullptr, false), deps);
                for (std::size_t i = 0; i < deps.size(); ++i) {
                    auto d = m_Events->Acquire<LoadSceneDependencyAssetEventArgs>();
                    d->SceneAssetName = l->assetName;
                    d->DependencyAssetName = deps[i];
                    // Counts from one: three references report 1 of 3, 2 of 3 and 3 of 3.
                    d->LoadedCount = static_cast<int>(i + 1);
                    d->TotalCount = static_cast<int>(deps.size());
                    // Copied, not moved, because the later progress and success events need the
                    // same data.
                    d->UserData = l->userData;
                    m_Events->Fire(this, std::move(d));
                }
                auto e = m_Events->Acquire<LoadSceneUpdateEventArgs>();
                e->SceneAssetName = l->assetName;
                e->Progress = 0.5f;
                e->UserData = l->userData;
                m_Events->Fire(this, std::move(e));
            }
            stillLoading.push_back(std::move(l));
            continue;
        }
        l->built->SetName(SceneObjectName(l->assetName));
        // AddChild takes over the built object, so l->built is empty from here on and obj is used
        // instead.
        GameObject* obj = m_WorldRoot->AddChild(std::move(l->built));
        // Stores the instance id and not the pointer, so each later use looks the object up again.
        m_Loaded.push_back(LoadedScene{l->assetName, obj->GetInstanceId(), false, {}});
        if (m_Events) {
            auto u = m_Events->Acquire<LoadSceneUpdateEventArgs>();
            u->SceneAssetName = l->assetName;
            u->Progress = 1.0f;
            u->UserData = l->userData;
            m_Events->Fire(this, std::move(u));
            auto e = m_Events->Acquire<LoadSceneSuccessEventArgs>();
            e->SceneAssetName = l->assetName;
            e->Duration = static_cast<float>(LoadClockSeconds() - l->requestTime);
            // The last use of the request's data, so it can be moved out here.
            e->UserData = std::move(l->userData);
            m_Events->Fire(this, std::move(e));
        }
    }
    // Loads asked for during this update (from callbacks) queue behind the ones still going.
    for (auto& l : m_SceneLoads) stillLoading.push_back(std::move(l));
    // Loads still in progress come first in the queue, but the next update sorts again, so a new
    // request with a higher priority can overtake them.
    m_SceneLoads = std::move(stillLoading);
}

void ResourceService::Update() {
    // Only what was asked for before this update completes in it; requests made by the callbacks
    // below wait for the next one.
    std::vector<InitCallback> inits;
    inits.swap(m_InitCallbacks);
    std::vector<std::function<void()>> failures;
    failures.swap(m_DeferredFailures);
    std::vector<std::unique_ptr<AssetRequest>> assets;
    assets.swap(m_AssetRequests);
    std::vector<std::unique_ptr<SceneLoad>> scenes;
    scenes.swap(m_SceneLoads);
    // The scenes taken out are still "loading" for the callbacks' checks.
    for (auto& l : scenes) m_SceneLoadsInFlight.push_back(l.get());
    // Ids are collected before the first callback runs, which fixes the set of scenes this update
    // unloads.
    std::vector<InstanceId> unloads;
    for (auto& s : m_Loaded)
        if (s.unloading) unloads.push_back(s.object);

    // Set before the callbacks, so they already find the service ready. It stays unset until an
    // Update finds at least one InitResources request.
    if (!inits.empty()) m_Ready = true;
    for (auto& cb : inits)
        if (cb) cb();
    for (auto& f : failures) f();
    UpdateAssets(assets);
    UpdateScenes(scenes, unloads);
    // These are plain pointers to requests owned by the local list or m_SceneLoads, so they must
    // be gone before the local list is destroyed on return.
    m_SceneLoadsInFlight.clear();
}

void ResourceService::Shutdown() {
    // Queued work is dropped without calling its callbacks or firing events. Entries in m_Loaded
    // are not touched, so attached scenes stay in the world.
    m_InitCallbacks.clear();
    m_DeferredFailures.clear();
    m_AssetRequests.clear();
    m_SceneLoads.clear();
}

}  // namespace tw::fw
