/*
 * Answers the bridge's named Java calls on the desktop and posts results back on the message bus,
 * so the bridge hears them as messages and not as return values. The calls for a rewarded video
 * come in two steps: one names the callback target, the next plays the video or posts a fixed
 * outcome to that target. Window events are folded into a single away state that drives pausing,
 * resuming and the bonus for time away. A time stamp on disk, renewed during play and at shutdown,
 * lets the next start work out how long the game was closed.
 */
#include "bridge/DesktopGameActivity.h"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>

#include "bridge/RewardedVideoForm.h"
#include "bridge/VellSDKManager.h"
#include "core/DateTime.h"
#include "core/Global.h"
#include "engine/Log.h"
#include "engine/Message.h"
#include "framework/UIManager.h"
#include "core/AssetUtility.h"
#include "core/Constant.h"
#include "core/GameEntry.h"

namespace tw::game {

namespace {

// Made-up handles for the one class and one object known here. They must differ from 0, which
// means null to the callers.
constexpr JavaObject kActivityClass = 1;
constexpr JavaObject kActivityInstance = 2;

// Owns the activity; the interop pointer set at install merely borrows it.
std::unique_ptr<DesktopGameActivity> s_Activity;

std::int64_t WallSeconds() {
    using namespace std::chrono;
    return duration_cast<seconds>(system_clock::now().time_since_epoch()).count();
}

// Null when the argument is missing or is a Long, so a handler checks presence and type in one
// test.
const std::string* TextArg(const std::vector<JavaArg>& args, std::size_t i) {
    return i < args.size() ? std::get_if<std::string>(&args[i]) : nullptr;
}

}  // namespace

// The time since the last run is fixed here with the real clock, before a caller can replace Now.
// A stamp of 1000 read at 1600 gives 600 seconds. With no usable stamp the value stays empty and
// Update sends no start bonus.
DesktopGameActivity::DesktopGameActivity(MessageBus& bus, std::string dataDir, DesktopAdsAnswer answer)
    : Now(&WallSeconds), m_Bus(bus), m_DataDir(std::move(dataDir)), m_Answer(answer) {
    const std::string file = m_DataDir + "/" + LastExitFile;
    std::ifstream in(file);
    if (!in) return;  // a first run
    std::int64_t endedAt = 0;
    if (!(in >> endedAt) || endedAt <= 0) {
        Log::Warning("'" + file + "' line 1: not the time the last run ended; no background bonus this start.");
        return;
    }
    // A clock set back reads as no time away.
    m_SinceLastRun = std::max<std::int64_t>(Now() - endedAt, 0);
}

// Names match exactly; 0 makes the bridge drop its call.
JavaObject DesktopGameActivity::FindClass(const std::string& className) {
    if (className == VellSDKManager::JavaClassName) return kActivityClass;
    Log::Warning("The desktop has no Java class '" + className + "'.");
    return 0;
}

JavaObject DesktopGameActivity::CallStaticObject(JavaObject javaClass, const std::string& method,
                                                 const std::vector<JavaArg>& args) {
    if (javaClass == kActivityClass && method == "getInstance" && args.empty()) return kActivityInstance;
    Log::Warning("The desktop activity has no static method " + DescribeJavaCall(method, args) + ".");
    return 0;
}

// Calls on the known object are recorded before the method name is looked at, so unknown methods
// show up in Calls() too, while calls on another handle do not.
void DesktopGameActivity::Call(JavaObject instance, const std::string& method, const std::vector<JavaArg>& args) {
    const std::string call = DescribeJavaCall(method, args);
    if (instance != kActivityInstance) {
        Log::Warning("Java call " + call + " on an unknown object.");
        return;
    }
    m_Calls.push_back(call);
    if (method == "timeBanner" || method == "initAds") {
        // No banner on the desktop; the interval is only noted.
        Log::Info("Desktop activity: " + call + ".");
    } else if (method == "rewardOstrelGame") {
        // The names are kept for the later showRewardedVideoAd call, which carries no arguments of
        // its own. Arguments after the second are not read.
        const std::string* object = TextArg(args, 0);
        const std::string* callback = TextArg(args, 1);
        if (!object || !callback) {
            Log::Warning("Desktop activity: " + call + " needs the object and callback names.");
            return;
        }
        m_CallbackObject = *object;
        m_CallbackMethod = *callback;
    } else if (method == "showRewardedVideoAd") {
        ShowRewardedVideo();
    } else if (method == "logEvent") {
        const std::string* key = TextArg(args, 0);
        const std::string* payload = TextArg(args, 1);
        if (key && payload) AppendAnalytics(*key, *payload);
        else Log::Warning("Desktop activity: " + call + " needs a key and a payload.");
    } else {
        Log::Warning("The desktop activity has no method " + call + ".");
    }
}

// The fixed answers post at once and open no form. For Ask the outcome comes later, from the form,
// using the target stored by the last rewardOstrelGame call.
void DesktopGameActivity::ShowRewardedVideo() {
    switch (m_Answer) {
        case DesktopAdsAnswer::Complete: Post(m_CallbackMethod, "0"); return;
        case DesktopAdsAnswer::Fail: Post("OnVideoFailed", "no video (--ads fail)"); return;
        case DesktopAdsAnswer::Ask: break;
    }
    RewardedVideoRequest request;
    request.Object = m_CallbackObject;
    request.CompletedMethod = m_CallbackMethod;
    fw::UIManager* ui = GameEntry::UI;
    if (!ui || !ui->HasUIGroup(RewardedVideoForm::GroupName)) {
        Log::Warning("No screen to play the simulated video on; it fails.");
        Post("OnVideoFailed", "no screen");
        return;
    }
    const std::string asset = AssetUtility::GetUIFormAsset(RewardedVideoForm::AssetName);
    // One video at a time: a form already open keeps its countdown and just changes whom it
    // reports to.
    if (fw::UIForm* open = ui->GetUIForm(asset)) {
        if (auto* form = dynamic_cast<RewardedVideoForm*>(open->Logic())) form->Retarget(request);
        return;
    }
    if (ui->IsLoadingUIForm(asset)) return;  // the asker was already recorded by the bridge
    ui->OpenUIForm(asset, RewardedVideoForm::GroupName, Constant::AssetPriority::UIFormAsset, false,
                   fw::UserData(request));
}

void DesktopGameActivity::AppendAnalytics(const std::string& key, const std::string& payload) {
    nlohmann::ordered_json line;
    line["time"] = DateTime::Now().ToString();
    line["key"] = key;
    // Parsing with exceptions off yields a discarded value for malformed text, and the raw text is
    // then stored as a JSON string. A valid payload such as {"TW_Step":4} is nested as an object.
    nlohmann::ordered_json body = nlohmann::ordered_json::parse(payload, nullptr, false);
    // ordered_json keeps the record's field order in the file.
    line["payload"] = body.is_discarded() ? nlohmann::ordered_json(payload) : body;
    const std::string file = m_DataDir + "/" + AnalyticsFile;
    // Opened and closed for each record, so earlier lines do not wait in a buffer of this process.
    std::ofstream out(file, std::ios::app);
    if (!out || !(out << line.dump() << '\n')) Log::Warning("Cannot append to '" + file + "'.");
}

// An empty object name from the caller falls back to the bridge's own name.
void DesktopGameActivity::Post(const std::string& method, const std::string& arg) {
    m_Bus.Post(m_CallbackObject.empty() ? VellSDKManager::ObjectName : m_CallbackObject, method, arg);
}

void DesktopGameActivity::OnFocusChanged(bool focused) {
    const bool wasAway = Away();
    m_Focused = focused;
    // Messages go out on a change of the combined state only. Losing focus posts PauseGame,
    // minimising after that posts nothing, restoring without focus still posts nothing, and
    // regaining focus posts ResumeGame.
    if (wasAway != Away()) m_Bus.Post(VellSDKManager::ObjectName, Away() ? "PauseGame" : "ResumeGame", "");
}

void DesktopGameActivity::OnMinimized(bool minimized) {
    // A repeated minimise event would otherwise restart the time away.
    if (minimized == m_Minimized) return;
    const bool wasAway = Away();
    m_Minimized = minimized;
    if (minimized) m_MinimizedAt = Now();
    // The resume, if due, is posted ahead of the bonus. Minimised at 100 and restored at 160, the
    // bonus message carries "60"; a clock set back in between gives "0".
    if (wasAway != Away()) m_Bus.Post(VellSDKManager::ObjectName, Away() ? "PauseGame" : "ResumeGame", "");
    if (!minimized)
        m_Bus.Post(VellSDKManager::ObjectName, "BackgroundBonus",
                   std::to_string(std::max<std::int64_t>(Now() - m_MinimizedAt, 0)));
}

// The first frame with the player here stamps at once, later ones every 30 seconds: after a stamp
// at 100 the next is due at 130. A run killed at 125 counts as ended at 100.
void DesktopGameActivity::Update() {
    // Time away is counted by the minimise bonus, or by the next start's if the run is killed
    // meanwhile, so the stamp only moves while the player is here.
    if (!Away() && (!m_StampedAt || Now() - *m_StampedAt >= kAliveStampSeconds)) WriteStamp();
    if (m_StartBonusSent || !m_SinceLastRun) return;
    // The offline offer needs the save, the tables and the main screen.
    fw::UIManager* ui = GameEntry::UI;
    // Until these are ready the flag stays false, so the check repeats on the next frame.
    if (!ui || !GameEntry::PersistentData || !ui->HasUIForm(AssetUtility::GetUIFormAsset("GameForm"))) return;
    // Set before posting, so the start bonus goes out once per activity.
    m_StartBonusSent = true;
    // The callbacks need the bridge to be there when the message arrives.
    Global::SDKManager();
    // The bridge parses the number as an int and pays nothing for one out of range, so a very long
    // absence is capped instead of lost.
    m_Bus.Post(VellSDKManager::ObjectName, "BackgroundBonus",
               std::to_string(std::min<std::int64_t>(*m_SinceLastRun, INT32_MAX)));
}

// Unlike Update, this stamps even while the window is away.
void DesktopGameActivity::Shutdown() { WriteStamp(); }

void DesktopGameActivity::WriteStamp() {
    // Noted before the write is tried, so a failing folder is tried again after the interval and
    // not on every frame.
    m_StampedAt = Now();
    std::error_code ec;
    std::filesystem::create_directories(m_DataDir, ec);
    const std::string file = m_DataDir + "/" + LastExitFile, part = file + ".part";
    // Written beside and renamed over, so a kill mid-write leaves the previous stamp, not an empty file.
    bool ok = false;
    {
        // The flush brings write errors into ok, and the block closes the stream before the
        // rename, which Windows can refuse for an open file.
        std::ofstream out(part, std::ios::trunc);
        ok = out && (out << *m_StampedAt << '\n') && out.flush();
    }
    // Skipped after a failed write, so a broken part file does not replace a good stamp.
    if (ok) std::filesystem::rename(part, file, ec);
    if (!ok || ec) {
        // Once: a folder that cannot be written would otherwise warn every half minute.
        if (!m_StampFailed) Log::Warning("Cannot write '" + file + "'.");
        m_StampFailed = true;
        std::filesystem::remove(part, ec);
    }
}

DesktopGameActivity* CurrentDesktopActivity() { return s_Activity.get(); }

// The returned reference and the interop pointer both refer to the object owned here, so neither
// may be used after the uninstall.
DesktopGameActivity& InstallDesktopPlatform(MessageBus& bus, const std::string& dataDir, DesktopAdsAnswer answer) {
    s_Activity = std::make_unique<DesktopGameActivity>(bus, dataDir, answer);
    SetJavaInterop(s_Activity.get());
    return *s_Activity;
}

void UninstallDesktopPlatform() {
    // Cleared before the object is destroyed, so CurrentJavaInterop never hands out a dead
    // pointer.
    SetJavaInterop(nullptr);
    s_Activity.reset();
}

}  // namespace tw::game
