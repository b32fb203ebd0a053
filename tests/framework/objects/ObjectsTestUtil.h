#pragma once
// A small world for the entity, form and sound managers: a temporary asset root, a live root
// object, templates, an event pool and a sequence scheduler, stepped frame by frame.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/Assets.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/Sequence.h"
#include "engine/Template.h"
#include "framework/EventPool.h"
#include "support/AssetRoots.h"
#include "support/LogCapture.h"

namespace tw::fwotest {

constexpr float kDt = 1.0f / 30.0f;

using test::LogCapture;

class ObjectsTest : public ::testing::Test {
protected:
    void SetUp() override {
        Scheduler::SetCurrent(&scheduler);
        world = std::make_unique<GameObject>("World");
        world->AwakeTree();
    }
    void TearDown() override {
        ShutdownManagers();
        GameObject::FlushDestroyed();
        world.reset();
        Scheduler::SetCurrent(nullptr);
    }
    // Managers of the derived fixture go down while the world still stands.
    virtual void ShutdownManagers() {}

    void Write(const std::string& assetName, const std::string& content) { assets.Write(assetName, content); }

    test::ScratchAssets assets;
    fw::EventPool events;
    Templates templates;
    Scheduler scheduler;
    std::unique_ptr<GameObject> world;
};

}  // namespace tw::fwotest
