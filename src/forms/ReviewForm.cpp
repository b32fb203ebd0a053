/*
 * Keeps one star choice in mScore, where 0 means nothing has been picked yet. OnInit finds the
 * widgets and adds their listeners, OnOpen clears the choice and the lit stars, SelectStars
 * records a choice and enables submitting, and Submit sets the review flag before it closes the
 * form. The handlers share m_Closing, which turns away taps that come once a close has begun.
 */
#include "forms/ReviewForm.h"

#include <string>

#include "core/GameEntry.h"
#include "core/PersistentDataComponent.h"
#include "engine/Log.h"
#include "engine/Widgets.h"

namespace tw::game {

void ReviewForm::OnInit(const fw::UserData& userData) {
    AnimateCloseFormBase::OnInit(userData);
    // Field names count from 1 and the arrays from 0, so ButtonStar3 fills slot 2. The listener
    // captures k by value and so keeps its own star number.
    for (int k = 1; k <= kStars; ++k) {
        const std::string field = "ButtonStar" + std::to_string(k);
        ButtonStars[k - 1] = FieldComponent<Button>(field.c_str());
        GameObject* button = FieldObject(field.c_str());
        StarImages[k - 1] = button ? button->Find("Image_Star") : nullptr;
        if (!StarImages[k - 1]) Log::Error("ReviewForm: " + field + " has no child \"Image_Star\".");
        AddButtonListener(ButtonStars[k - 1], [this, k] { SelectStars(k); });
    }
    SubmitButton = FieldComponent<Button>("SubmitButton");
    CloseButton = FieldComponent<Button>("CloseButton");
    AddButtonListener(SubmitButton, [this] { Submit(); });
    // Declining closes quietly.
    if (CloseButton)
        CloseButton->onClick.AddListener([this] {
            if (m_Closing) return;
            m_Closing = true;
            AnimateClose();
        });
}

void ReviewForm::OnOpen(const fw::UserData& userData) {
    AnimateCloseFormBase::OnOpen(userData);
    AnimateOpen();
    m_Closing = false;
    mScore = 0;
    if (SubmitButton) SubmitButton->SetInteractable(false);
    for (GameObject* star : StarImages)
        if (star) star->SetActive(false);
}

void ReviewForm::SelectStars(int k) {
    if (m_Closing || k < 1 || k > kStars) return;
    // With k = 3, slots 0 to 2 light up and slots 3 and 4 go dark.
    for (int i = 0; i < kStars; ++i)
        if (StarImages[i]) StarImages[i]->SetActive(i < k);
    mScore = k;
    if (SubmitButton) SubmitButton->SetInteractable(true);
}

void ReviewForm::Submit() {
    if (m_Closing || mScore <= 0) return;
    if (auto* d = GameEntry::PersistentData) d->SetReviewFlag(true);
    m_Closing = true;
    AnimateClose();
}

}  // namespace tw::game
