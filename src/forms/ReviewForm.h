#pragma once
// The rating prompt (form id 22), opened when the player reaches level 2-2. One to five stars
// may be picked; submitting any of them marks the game as reviewed ("GameReviewed") so the
// prompt is not shown again. The score itself is neither stored nor sent.
//
// Template fields: ButtonStar1 .. ButtonStar5 (each with a child image "Image_Star", the lit
// star), SubmitButton, CloseButton.
#include <array>

#include "mainscreen/AnimateCloseFormBase.h"

namespace tw {
class Button;
class GameObject;
}  // namespace tw

namespace tw::game {

class ReviewForm final : public AnimateCloseFormBase {
public:
    static constexpr int kStars = 5;

    std::array<tw::Button*, kStars> ButtonStars{};
    std::array<tw::GameObject*, kStars> StarImages{};  // the "Image_Star" child of each star button
    tw::Button* SubmitButton = nullptr;
    tw::Button* CloseButton = nullptr;
    int mScore = 0;

    // Lights stars 1 to k and puts out the rest.
    void SelectStars(int k);
    void Submit();

    void OnInit(const fw::UserData& userData) override;
    void OnOpen(const fw::UserData& userData) override;
    const char* TypeName() const override { return "ReviewForm"; }

private:
    bool m_Closing = false;
};

}  // namespace tw::game
