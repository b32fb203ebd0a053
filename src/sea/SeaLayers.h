#pragma once
// Collider layers of the sea, as the entity templates set them ("layer" of a collider).

namespace tw::game {

// Every fish. Fish ignore each other, so the physics never pairs them: on a crowded sea those
// pairs were most of the step.
inline constexpr int kFishLayer = 8;

}  // namespace tw::game
