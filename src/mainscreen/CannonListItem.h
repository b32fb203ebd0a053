#pragma once
// One row of the cannon shop: the cannon of one level, locked as a silhouette above the best level
// reached, and for the levels just below it a coin, diamond or video purchase.
//
// Template fields (names of the members below): AdButton, CoinButton, DiamondButton, TextEffect,
// CannonImage, CannonBaseImage, CannonMaskImage, CannonBaseMaskImage, LevelText, ImageLock,
// CurDamageSlider, AddDamageSlider, CurIncomeSlider, AddIncomeSlider, CoinText, DiamondText,
// DiamondLock, CoinBlock, DiamondBlock, ImageLight, NeedLevelText, LevelLock.
#include <string>

#include "core/IAdSource.h"
#include "core/BigInteger.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "framework/EventPool.h"

namespace tw {
class Button;
class Image;
class Text;
class TweenComponent;
}  // namespace tw

namespace tw::game {

class DRCannon;
class ResourceChangedEvent;

class CannonListItem final : public Component, public IAdSource {
public:
    // What a reached row offers, by its distance from the best level.
    enum class Offer { Locked, Coin, Diamond, Video, None };
    // L above maxLevel: Locked; 1 or up to maxLevel - 4: Coin; maxLevel - 3: Diamond;
    // maxLevel - 2: Video; maxLevel - 1 and maxLevel: None.
    static Offer OfferFor(int level, int maxLevel);
    // Rounds half to even, as the shop's percentages do (7.5 -> 8, 6.5 -> 6).
    static int RoundHalfEven(float value);
    // The shop price: cost x round((1 - lowerFac) x 100) / 100, or cost when lowerFac <= 0.01.
    static BigInteger RealCost(const BigInteger& cost, float lowerFac);

    tw::Button* AdButton = nullptr;
    tw::Button* CoinButton = nullptr;
    tw::Button* DiamondButton = nullptr;
    tw::Text* TextEffect = nullptr;  // its parent object is the discount badge
    tw::Image* CannonImage = nullptr;
    tw::Image* CannonBaseImage = nullptr;
    tw::Image* CannonMaskImage = nullptr;
    tw::Image* CannonBaseMaskImage = nullptr;
    tw::Text* LevelText = nullptr;
    tw::GameObject* ImageLock = nullptr;
    tw::Image* CurDamageSlider = nullptr;
    tw::Image* AddDamageSlider = nullptr;
    tw::Image* CurIncomeSlider = nullptr;
    tw::Image* AddIncomeSlider = nullptr;
    tw::Text* CoinText = nullptr;
    tw::Text* DiamondText = nullptr;
    tw::GameObject* DiamondLock = nullptr;
    tw::GameObject* CoinBlock = nullptr;
    tw::GameObject* DiamondBlock = nullptr;
    tw::GameObject* ImageLight = nullptr;
    tw::Text* NeedLevelText = nullptr;
    tw::GameObject* LevelLock = nullptr;
    const DRCannon* Cannon = nullptr;  // the row shown

    // Shared by every row; parsed from their HTML strings when the first row is created.
    static inline Color DisableColor, DamageCurColor, DamageAddColor, IncomeCurColor, IncomeAddColor;
    static inline bool ColorsSet = false;

    int SlotIndex = -1;
    tw::TweenComponent* LightAnim = nullptr;
    float LowerFac = 0;

    void SetCannon(const DRCannon* cannon, int maxLevel);
    BigInteger GetRealCost() const;
    // 1: coin overlay, 2: diamond overlay.
    void UpdateBlock(int flag);
    // Asks the shop (through CannonDatasourceEvent) to fill this row with row idx.
    void ScrollCellIndex(int idx);
    void AdEvent(bool played, AdType adType) override;

    void OnCoinButtonClick();
    void OnDiamondButtonClick();
    void OnAdButtonClick();

    Offer CurrentOffer() const { return m_Offer; }
    int ShownLevel() const;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    const char* TypeName() const override { return "CannonListItem"; }

private:
    void Create();
    void ReadLowerFac();
    void OnResourceChanged(const fw::EventSender& sender, const fw::GameEventArgs& e);
    // SlotIndex from the open main screen; false (with the "no free slot" toast) when none.
    bool ChooseSlot();
    void Complete(const char* source);

    bool m_Created = false;
    bool m_Listening = false;
    // From the advertisement press to its answer: the platform may call back more than once.
    bool m_VideoAsked = false;
    Offer m_Offer = Offer::None;
};

// Registers the "CannonListItem" component for templates.
void RegisterCannonListItem();

}  // namespace tw::game
