#pragma once
// The forms that mark progress: the level-pass reward, the new-level banner and the boss banner,
// and what they share (their answers through the event pool, pictures, videos).
#include <any>
#include <string>

#include "core/AdType.h"
#include "core/Events/GameEvents.h"
#include "engine/Sprite.h"
#include "framework/EventSender.h"
#include "framework/UIManager.h"

namespace tw::game {

class IAdSource;

// Registers ChapterPassForm, NewChapterForm and BossForm with the UI manager.
void RegisterChapterForms(fw::UIManager& ui);

namespace ChapterFormsShared {

void FireBackground(fw::EventSender sender, BgCommonEventType type, std::any extra);
void FireGameForm(fw::EventSender sender, GameFormEvent::GameFormEventType type, std::any extra = {});
// The picture at that asset name, or nullptr (warned) when it is missing or does not load.
SpritePtr LoadSprite(const std::string& assetName);
// Asks the platform bridge for a rewarded video; without a bridge only a warning.
void ShowRewardVideo(IAdSource* source, AdType type);
void ForgetAdSource(IAdSource* source);
// The frame's scaled game time (0 without an engine).
float FrameTime();

}  // namespace ChapterFormsShared

}  // namespace tw::game
