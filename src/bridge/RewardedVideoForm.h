#pragma once
// The desktop's simulated rewarded video: a full-screen overlay with a countdown. Watching it to
// the end reports a completed video; closing it early reports a failed one.
#include <string>

#include "framework/UIManager.h"

namespace tw {
class Text;
class Image;
class Button;
}  // namespace tw

namespace tw::game {

// The failed-video argument of a video the player closed before its end (any other argument
// means no video could be shown).
inline constexpr const char* kClosedEarly = "closed early";

// Who hears the outcome: a method of a named object, through engine messages.
struct RewardedVideoRequest {
    std::string Object = "SDKManager";
    std::string CompletedMethod = "OnRewardVideoCompleted";
    std::string FailedMethod = "OnVideoFailed";
};

class RewardedVideoForm final : public fw::UIFormLogic {
public:
    static constexpr const char* AssetName = "RewardedVideoForm";
    static constexpr const char* GroupName = "Tips";
    static constexpr float Duration = 5.0f;  // seconds of the simulated video

    const char* TypeName() const override { return "RewardedVideoForm"; }

    // A new request while the video plays: the outcome goes to the newer asker.
    void Retarget(const RewardedVideoRequest& request) { m_Request = request; }
    float Remaining() const { return m_Remaining; }
    // The close button's action.
    void CloseEarly();

    void OnInit(const fw::UserData& userData) override;
    void OnOpen(const fw::UserData& userData) override;
    void OnClose(bool isShutdown, const fw::UserData& userData) override;
    void OnUpdate(float dt, float realDt) override;

private:
    void Finish(const std::string& method, const std::string& arg = "0");
    void Refresh();

    RewardedVideoRequest m_Request;
    float m_Remaining = Duration;
    bool m_Done = false;
    Text* m_CountdownText = nullptr;
    Image* m_ProgressFill = nullptr;
    Button* m_CloseButton = nullptr;
    int m_CloseListener = 0;
};

void RegisterRewardedVideoForm(fw::UIManager& ui);

}  // namespace tw::game
