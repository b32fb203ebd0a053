#pragma once
// The desktop stand-in for the publisher's Android activity. It answers the bridge's Java calls
// by class and method name, and calls the bridge back the way the phone does: engine messages
// to a named object, delivered between frames.
//
//   rewarded video  ask: a simulated video over the game (watch it out, or close it early);
//                   complete / fail: the matching callback at once
//   analytics       each (key, payload) pair appended as one JSON line to analytics.jsonl
//   window          focus lost or minimised: PauseGame; back: ResumeGame, and after a
//                   minimise BackgroundBonus with the seconds away; at start BackgroundBonus
//                   with the seconds since the last run ended (kept in last_exit.txt)
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "bridge/JavaInterop.h"

namespace tw {
class MessageBus;
}

namespace tw::game {

enum class DesktopAdsAnswer { Ask, Complete, Fail };

class DesktopGameActivity final : public IJavaInterop {
public:
    static constexpr const char* AnalyticsFile = "analytics.jsonl";
    static constexpr const char* LastExitFile = "last_exit.txt";

    // Reads the end of the last run from dataDir at once.
    DesktopGameActivity(MessageBus& bus, std::string dataDir, DesktopAdsAnswer answer);

    JavaObject FindClass(const std::string& className) override;
    JavaObject CallStaticObject(JavaObject javaClass, const std::string& method,
                                const std::vector<JavaArg>& args) override;
    void Call(JavaObject instance, const std::string& method, const std::vector<JavaArg>& args) override;

    void OnFocusChanged(bool focused);
    void OnMinimized(bool minimized);
    // Once a frame: hands the start bonus over as soon as the main screen can take it, and while
    // the player is here notes every kAliveStampSeconds that the run is alive (see Shutdown).
    void Update();
    // The run ends: remember when, for the next start's bonus. A killed run never gets here, so
    // the last stamp Update wrote stands for its end.
    void Shutdown();
    static constexpr std::int64_t kAliveStampSeconds = 30;

    bool Away() const { return !m_Focused || m_Minimized; }
    DesktopAdsAnswer Answer() const { return m_Answer; }
    // Seconds since the last run ended; nothing on a first run (or an unreadable file).
    std::optional<std::int64_t> SecondsSinceLastRun() const { return m_SinceLastRun; }
    // Every Java call received, as "method"(args), for logs and tests.
    const std::vector<std::string>& Calls() const { return m_Calls; }
    // Wall-clock seconds; tests replace it.
    std::function<std::int64_t()> Now;

private:
    void ShowRewardedVideo();
    void AppendAnalytics(const std::string& key, const std::string& payload);
    void Post(const std::string& method, const std::string& arg);
    void WriteStamp();

    MessageBus& m_Bus;
    std::string m_DataDir;
    DesktopAdsAnswer m_Answer;
    std::vector<std::string> m_Calls;
    // Where the pending video's outcome goes ("rewardOstrelGame" names it).
    std::string m_CallbackObject = "SDKManager";
    std::string m_CallbackMethod = "OnRewardVideoCompleted";
    bool m_Focused = true;
    bool m_Minimized = false;
    bool m_Paused = false;
    std::int64_t m_MinimizedAt = 0;
    std::optional<std::int64_t> m_SinceLastRun;
    bool m_StartBonusSent = false;
    std::optional<std::int64_t> m_StampedAt;
    bool m_StampFailed = false;
};

// The stand-in of this process (null without one).
DesktopGameActivity* CurrentDesktopActivity();
// Makes the stand-in the process's Java side; the returned object lives until UninstallDesktopPlatform.
DesktopGameActivity& InstallDesktopPlatform(MessageBus& bus, const std::string& dataDir, DesktopAdsAnswer answer);
void UninstallDesktopPlatform();

}  // namespace tw::game
