#pragma once
// The game's fixed identifiers: load priorities, entity type ids, procedure keys, settings, sounds.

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
constexpr int Background = 1;
constexpr int SmallFish01 = 2;
constexpr int SmallFish02 = 3;
constexpr int SmallFish03 = 4;
constexpr int SmallFish04 = 5;
constexpr int MidFish01 = 6;
constexpr int MidFish02 = 7;
constexpr int MidFish03 = 8;
constexpr int MidFish04 = 9;
constexpr int CannonBall = 10;
constexpr int Net = 11;
constexpr int DeadTip = 12;
constexpr int ShockNet = 13;
constexpr int Laser = 14;
constexpr int Treasure = 15;
constexpr int Radiation = 16;
constexpr int LanternFish = 17;
constexpr int DevilFish = 18;
constexpr int Turtle = 19;
constexpr int Shark = 20;
constexpr int WaterDrop = 21;
constexpr int BloodReduceTip = 22;
constexpr int FireCross = 23;
constexpr int GroupCombo = 24;
constexpr int DeadDiamondTip = 25;
constexpr int Background1 = 26;
constexpr int Background2 = 27;
constexpr int Background3 = 28;
constexpr int Background4 = 29;
constexpr int DeadTipBoss = 30;
constexpr int DeadTipCombo = 31;
constexpr int DeadTipMidFish = 32;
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
}  // namespace Setting

namespace Sound {
constexpr int GotDiamond = 1;
constexpr int GotCoin = 2;
constexpr int MFDead = 3;
constexpr int BFDead = 4;
constexpr int ButtonTap = 5;
constexpr int FormOpen = 6;
constexpr int CannonUnlcok = 7;
constexpr int Upgrade = 8;
constexpr int NewSkillTool = 9;
constexpr int NewChapter = 10;
constexpr int TaskCoin = 11;
constexpr int BossIn = 12;
constexpr int BossFailed = 13;
constexpr int FormClose = 14;
constexpr int PassGame = 15;
}  // namespace Sound

}  // namespace tw::game::Constant
