#include "app/Game.h"
#include "app/Runner.h"
#include "framework/Services.h"

namespace tw::game {

// Placeholder until the startup chain lands: the framework runs with no procedures.
class TidewickGame : public app::IGame {
public:
    bool Start(fw::Services&, const app::Options&) override { return true; }
};

}  // namespace tw::game

namespace tw::app {
std::unique_ptr<IGame> CreateTidewick() { return std::make_unique<tw::game::TidewickGame>(); }
}  // namespace tw::app
