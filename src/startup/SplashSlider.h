#pragma once
// The splash screen's progress bar: fill and percentage follow ProgressUpdateEvent. A preload
// item that fails shows its error (file, line, column) instead of leaving the bar stalled.
//
// Template fields: "ImgFill" (Image, filled), "TxtValue" (Text); optional "TxtError" (Text) and
// "PanelError" (the object shown behind it).
#include <string>
#include <vector>

#include "engine/Object.h"
#include "framework/EventPool.h"

namespace tw {
class Image;
class Text;
}  // namespace tw

namespace tw::game {

class SplashSlider final : public Component {
public:
    static constexpr const char* ValueFormat = "{0:##.##}%";
    static constexpr const char* ErrorTerm = "Splash_LoadFailed";
    // Failures listed on screen; more are counted.
    static constexpr int MaxErrorsShown = 3;

    Image* ImgFill = nullptr;
    Text* TxtValue = nullptr;
    Text* TxtError = nullptr;
    GameObject* PanelError = nullptr;

    void SetValue(float value);
    // Adds a failure message ("<file>:<line>[:<column>]: <what>") to the error text and shows it.
    void ShowError(const std::string& failureMessage);
    const std::vector<std::string>& Errors() const { return m_Errors; }

    // "Game/DataTables/Cannon.txt:5:3: what" or "...:5: column 3: what" -> where and what.
    struct FailurePlace {
        std::string file;
        int line = 0;
        int column = 0;
        std::string what;
    };
    static FailurePlace ParseFailure(const std::string& message);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    const char* TypeName() const override { return "SplashSlider"; }

private:
    void Subscribe();
    void Unsubscribe();
    void OnProgressUpdate(const fw::EventSender& sender, const fw::GameEventArgs& e);
    void OnLoadConfigFailure(const fw::EventSender& sender, const fw::GameEventArgs& e);
    void OnLoadDataTableFailure(const fw::EventSender& sender, const fw::GameEventArgs& e);
    void OnLoadDictionaryFailure(const fw::EventSender& sender, const fw::GameEventArgs& e);
    void RefreshError();

    fw::EventPool* m_Pool = nullptr;  // the pool subscribed to, while enabled
    std::vector<std::string> m_Errors;
};

}  // namespace tw::game
