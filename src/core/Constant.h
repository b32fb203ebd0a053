#pragma once
// The game's fixed identifiers: load priorities, entity type ids, procedure keys, settings, sounds.
// Entity type and sound ids come from the id lists of GameIds.h.
#include "core/GameIds.h"

namespace tw::game::Constant {

namespace AssetPriority {
constexpr int ConfigAsset = 100;
constexpr int DataTableAsset = 100;
constexpr int DictionaryAsset = 100;
constexpr int CommonAsset = 90;
constexpr int FontAsset = 50;
constexpr int UIFormAsset = 50;
constexpr int SoundAsset = 30;
constexpr int UISoundAsset = 30;
constexpr int MusicAsset = 20;
constexpr int SceneAsset = 0;
}  // namespace AssetPriority

namespace EntityConst {
#define TW_ENTITY_CONSTANT(name, id) constexpr int name = id;
TW_ENTITY_IDS(TW_ENTITY_CONSTANT)
#undef TW_ENTITY_CONSTANT
}  // namespace EntityConst

namespace ProcedureData {
constexpr const char* NextSceneId = "NextSceneId";
constexpr const char* CurrentSceneName = "CurrentSceneName";
constexpr const char* PreviousBackgroundMusicId = "PreviousBackgroundMusicId";
constexpr const char* MenuSceneName = "Menu";
constexpr const char* MainSceneName = "Main";
constexpr const char* SplashSceneName = "Splash";
}  // namespace ProcedureData

namespace Setting {
constexpr const char* Language = "Setting.Language";
constexpr const char* QualityLevel = "Setting.QualityLevel";
constexpr const char* SoundGroupMuted = "Setting.{0}Muted";
constexpr const char* SoundGroupVolume = "Setting.{0}Volume";
constexpr const char* MusicMuted = "Setting.MusicMuted";
constexpr const char* MusicVolume = "Setting.MusicVolume";
constexpr const char* SoundMuted = "Setting.SoundMuted";
constexpr const char* SoundVolume = "Setting.SoundVolume";
constexpr const char* UISoundMuted = "Setting.UISoundMuted";
constexpr const char* UISoundVolume = "Setting.UISoundVolume";
// The player's big-number format, "letters" or "scientific".
constexpr const char* NumberFormat = "Setting.NumberFormat";
}  // namespace Setting

namespace Sound {
#define TW_SOUND_CONSTANT(name, id, asset) constexpr int name = id;
TW_SOUND_IDS(TW_SOUND_CONSTANT)
#undef TW_SOUND_CONSTANT
}  // namespace Sound

}  // namespace tw::game::Constant
