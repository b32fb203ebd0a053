#pragma once
// Asset and scene loading over the asset root. Every request completes on a later Update(),
// never inside the call that made it, so callers see one order whatever the asset.
//
// A scene is an object template (JSON tree, see engine/Template.h) such as
// "Game/Scenes/Splash.json". Loading builds it on the first Update() after the request
// (one LoadSceneDependencyAsset per nested template it names, then LoadSceneUpdate with
// progress 0.5) and attaches it under the world root on the next, as a child
// named after the file ("Splash"), firing LoadSceneUpdate (1.0) and LoadSceneSuccess. A bad
// template fires LoadSceneFailure with the template's own error ("<file>:<line>: ...").
// Unloading destroys that child on the next Update() and fires UnloadSceneSuccess.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Object.h"
#include "framework/EventPool.h"

namespace tw {
class Templates;
}

namespace tw::fw {

class ResourceService {
public:
    using InitCallback = std::function<void()>;
    // content: the file's bytes (text assets as they are, byte order mark dropped).
    using LoadAssetSuccess = std::function<void(const std::string& assetName, const std::string& content,
                                                float duration, const UserData& userData)>;
    using LoadAssetFailure =
        std::function<void(const std::string& assetName, const std::string& errorMessage, const UserData& userData)>;

    ResourceService();
    ~ResourceService();
    ResourceService(const ResourceService&) = delete;
    ResourceService& operator=(const ResourceService&) = delete;

    // worldRoot: where scenes go. templates: the engine's template cache; without one the
    // service keeps its own.
    void Init(GameObject* worldRoot, EventPool* events, Templates* templates = nullptr);

    // The callback runs in the next Update(). Calling it again before then replaces nothing:
    // every callback given runs once.
    void InitResources(InitCallback onComplete);
    bool ResourcesReady() const { return m_Ready; }

    bool HasAsset(const std::string& assetName) const;
    // Exactly one of the callbacks runs in a later Update(). A name that leaves the asset root
    // or is missing goes to onFailure with the reason.
    void LoadAsset(const std::string& assetName, LoadAssetSuccess onSuccess, LoadAssetFailure onFailure,
                   UserData userData = {}, int priority = 0);

    // Fires LoadScene* events as described at the top. A scene that is loaded, being loaded or
    // being unloaded fails the request (LoadSceneFailure) and keeps its state.
    void LoadScene(const std::string& sceneAssetName, int priority = 0, UserData userData = {});
    // A scene that is not loaded (or is still loading) fails with UnloadSceneFailure.
    void UnloadScene(const std::string& sceneAssetName, UserData userData = {});
    // Loaded and not being unloaded.
    bool SceneIsLoaded(const std::string& sceneAssetName) const;
    bool SceneIsLoading(const std::string& sceneAssetName) const;
    bool SceneIsUnloading(const std::string& sceneAssetName) const;
    // In load order.
    std::vector<std::string> GetLoadedSceneAssetNames() const;
    std::vector<std::string> GetLoadingSceneAssetNames() const;
    std::vector<std::string> GetUnloadingSceneAssetNames() const;
    // The scene's object under the world root, nullptr when not loaded.
    GameObject* GetSceneObject(const std::string& sceneAssetName) const;
    // "Game/Scenes/Splash.json" -> "Splash".
    static std::string SceneObjectName(const std::string& sceneAssetName);

    void Update();
    // Drops pending requests (no callbacks, no events); loaded scenes stay with the world.
    void Shutdown();

private:
    struct AssetRequest;
    struct LoadedScene {
        std::string assetName;
        InstanceId object = 0;
        bool unloading = false;
        UserData unloadUserData;
    };
    struct SceneLoad {
        std::string assetName;
        int priority = 0;
        UserData userData;
        double requestTime = 0;
        std::unique_ptr<GameObject> built;  // after the first stage
        bool failed = false;
        std::string error;
    };

    Templates& templates();
    void FireSceneFailure(const std::string& assetName, const std::string& error, UserData userData);
    void FireUnloadFailure(const std::string& assetName, const std::string& error, UserData userData);
    void UpdateAssets(std::vector<std::unique_ptr<AssetRequest>>& batch);
    void UpdateScenes(std::vector<std::unique_ptr<SceneLoad>>& batch, const std::vector<InstanceId>& unloadIds);

    GameObject* m_WorldRoot = nullptr;
    EventPool* m_Events = nullptr;
    Templates* m_Templates = nullptr;
    std::unique_ptr<Templates> m_OwnTemplates;
    bool m_Ready = false;
    std::vector<InitCallback> m_InitCallbacks;
    std::vector<std::unique_ptr<AssetRequest>> m_AssetRequests;
    std::vector<std::unique_ptr<SceneLoad>> m_SceneLoads;
    std::vector<const SceneLoad*> m_SceneLoadsInFlight;  // taken by Update(), callbacks still running
    std::vector<LoadedScene> m_Loaded;
    // Requests refused at once are reported on the next update, like every other result.
    std::vector<std::function<void()>> m_DeferredFailures;
};

}  // namespace tw::fw
