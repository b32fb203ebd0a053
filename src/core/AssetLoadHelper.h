#pragma once
// Sprites of cannons, bases, balls and nets, and effect templates, loaded once per key and kept
// for the run (the helper lives with the running engine). Every call answers through its
// callback (at once: assets load synchronously here). A picture that does not load, or an effect
// template that does not parse, is cached and delivered as null, so callers keep their
// template's own picture.
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "engine/Sprite.h"

namespace tw {
class GameObject;
}

namespace tw::game {

// A loaded effect template: builds fresh instances of itself.
class EffectAsset {
public:
    explicit EffectAsset(std::string assetName) : m_AssetName(std::move(assetName)) {}
    const std::string& AssetName() const { return m_AssetName; }
    // A new live instance under `parent` (world root when null), or null on a broken template.
    GameObject* Instantiate(GameObject* parent) const;

private:
    std::string m_AssetName;
};

using EffectAssetPtr = std::shared_ptr<EffectAsset>;

class AssetLoadHelper {
public:
    using SpriteCallback = std::function<void(SpritePtr)>;
    using EffectCallback = std::function<void(EffectAssetPtr)>;

    // The one of the running engine (Engine::Get()): made on first use, gone with the run.
    static AssetLoadHelper& SharedInstance();

    void LoadCannonBall(int level, const SpriteCallback& callback);
    void LoadCannon(int level, const SpriteCallback& callback);
    void LoadCannonBase(int level, const SpriteCallback& callback);
    // Key 1 below net range level 3, 3 above level 4, else 2 ("S_Net1".."S_Net3").
    void LoadNet(const SpriteCallback& callback);
    static int NetKey(int netRangeLevel);
    void LoadEffect(const std::string& name, const EffectCallback& callback);

    std::map<int, SpritePtr> CachedCannonBalls;
    std::map<int, SpritePtr> CachedCannons;
    std::map<int, SpritePtr> CachedCannonBases;
    std::map<int, SpritePtr> CachedNets;
    std::map<std::string, EffectAssetPtr> CachedEffects;

private:
    static SpritePtr LoadSprite(const std::string& assetName);
};

}  // namespace tw::game
