/*
 * Answers requests for sprites and effect templates from one map per kind, filling an entry the
 * first time its key is asked for. The cannon loaders go from level to table row, from the row's
 * icon name to a path, and from there to the sprite cache. A failure is stored like a success, so
 * later requests for that key get null without another try or another log line. An effect entry
 * holds just the template's path; instances are built later from the running engine's templates.
 */
#include "core/AssetLoadHelper.h"

#include "core/DataTables/DRCannon.h"
#include "core/DataTables/DataTableExtension.h"
#include "core/PersistentDataComponent.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/Template.h"
#include "core/AssetUtility.h"
#include "core/GameEntry.h"

namespace tw::game {

// Without a running engine this returns null silently; a template that fails to build is logged as
// well.
GameObject* EffectAsset::Instantiate(GameObject* parent) const {
    Engine* engine = Engine::Current();
    if (!engine) return nullptr;
    std::string error;
    std::unique_ptr<GameObject> obj = engine->templates().Instantiate(m_AssetName, &error);
    if (!obj) {
        Log::Error("Cannot build effect '" + m_AssetName + "': " + error);
        return nullptr;
    }
    GameObject* host = parent ? parent : &engine->world();
    // The host takes ownership here, so obj is empty afterwards and the raw pointer is what
    // remains to work with.
    GameObject* raw = host->AddChild(std::move(obj));
    if (!raw->IsLive()) raw->AwakeTree();
    return raw;
}

AssetLoadHelper& AssetLoadHelper::SharedInstance() { return Engine::Get().RunScoped<AssetLoadHelper>(); }

SpritePtr AssetLoadHelper::LoadSprite(const std::string& assetName) {
    SpritePtr s = SpriteCache::Instance().Get(assetName);
    // A placeholder stands for a picture that did not load: callers keep their own.
    if (!s || s->placeholder) return nullptr;
    return s;
}

namespace {
// A missing table and a missing row look the same to callers: one warning and null.
const DRCannon* CannonRow(int level) {
    const auto* table = DataTableExtension::GetTable<DRCannon>();
    const DRCannon* row = table ? table->GetDataRow(level) : nullptr;
    if (!row) Log::Warning("Can not load cannon level " + std::to_string(level) + " from data table.");
    return row;
}

template <class Key, class F>
void Cached(std::map<Key, SpritePtr>& cache, const Key& key, const AssetLoadHelper::SpriteCallback& callback, F load) {
    auto it = cache.find(key);
    // The result is in the map before the callback runs, and inserting other keys leaves a map
    // iterator valid, so a callback may itself request further sprites.
    if (it == cache.end()) it = cache.emplace(key, load()).first;
    if (callback) callback(it->second);
}
}  // namespace

void AssetLoadHelper::LoadCannonBall(int level, const SpriteCallback& callback) {
    Cached(CachedCannonBalls, level, callback, [level]() -> SpritePtr {
        const DRCannon* row = CannonRow(level);
        return row ? LoadSprite(AssetUtility::GetCannonBallTextureAssets(row->BulletIcon)) : nullptr;
    });
}

void AssetLoadHelper::LoadCannon(int level, const SpriteCallback& callback) {
    Cached(CachedCannons, level, callback, [level]() -> SpritePtr {
        const DRCannon* row = CannonRow(level);
        return row ? LoadSprite(AssetUtility::GetUITextureAssets(row->Icon)) : nullptr;
    });
}

void AssetLoadHelper::LoadCannonBase(int level, const SpriteCallback& callback) {
    Cached(CachedCannonBases, level, callback, [level]() -> SpritePtr {
        const DRCannon* row = CannonRow(level);
        return row ? LoadSprite(AssetUtility::GetUITextureAssets(row->BaseIcon)) : nullptr;
    });
}

int AssetLoadHelper::NetKey(int netRangeLevel) {
    if (netRangeLevel < 3) return 1;
    if (netRangeLevel > 4) return 3;
    return 2;
}

void AssetLoadHelper::LoadNet(const SpriteCallback& callback) {
    // Read on each call, so a changed range takes effect at the next request. Without persistent
    // data the level counts as 0, which selects "S_Net1".
    int level = GameEntry::PersistentData ? GameEntry::PersistentData->GetNetRangeLevel() : 0;
    // Caching by key rather than level lets levels 3 and 4 share the one entry for key 2.
    int key = NetKey(level);
    Cached(CachedNets, key, callback, [key]() -> SpritePtr {
        return LoadSprite(AssetUtility::GetSceneTextureAssets("S_Net" + std::to_string(key)));
    });
}

void AssetLoadHelper::LoadEffect(const std::string& name, const EffectCallback& callback) {
    auto it = CachedEffects.find(name);
    if (it == CachedEffects.end()) {
        EffectAssetPtr asset;
        std::string assetName = AssetUtility::GetEffectAssets(name);
        if (Engine* engine = Engine::Current()) {
            std::string error;
            if (engine->templates().Load(assetName, &error)) asset = std::make_shared<EffectAsset>(assetName);
            else Log::Warning("Cannot load effect '" + name + "': " + error);
        }
        // With no engine or a failed load, asset is still null here and is stored that way.
        it = CachedEffects.emplace(name, asset).first;
    }
    if (callback) callback(it->second);
}

}  // namespace tw::game
