#pragma once
// The game itself: opens the main form and, once it is open, shows the sea director. The game
// stays here until it quits.
#include <optional>

#include "framework/EventPool.h"
#include "startup/ProcedureBase.h"

namespace tw::game {

class GameForm;

class ProcedureMain final : public ProcedureBase {
public:
    // The open main form, or nullptr (the sea director reaches the main screen through it).
    tw::game::GameForm* GameForm() const { return m_GameForm; }
    std::optional<int> BackgroundId() const { return backgroundId; }

protected:
    void OnEnter() override;
    void OnUpdate(float elapsed, float realElapsed) override;
    void OnLeave(bool isShutdown) override;

private:
    void OpenGameForm();
    void ShowGameBackground();
    // What the start found wrong with the save, told to the player once the main screen is up.
    void ShowStoreNotice();
    // A save that stopped working while playing (a full disk) is told once each time it starts failing.
    void CheckStoreWrites();
    int m_SeenWriteFailures = 0;
    void OnOpenUIFormSuccess(const fw::EventSender& sender, const fw::GameEventArgs& e);
    void OnBackgroundShown(const fw::EventSender& sender, const fw::GameEventArgs& e);

    tw::game::GameForm* m_GameForm = nullptr;
    std::optional<int> backgroundId;
    bool m_Subscribed = false;
};

}  // namespace tw::game
