/*
 * Starts music and sounds from data table rows, and changes sound groups while remembering mute
 * and volume in the settings store. Both play calls look the row up first, then ask the sound
 * service, and turn its refusal code 0 into nullopt. The serial id of the last started music is
 * the shared state: PlayMusic sets it, and the next PlayMusic or StopMusic uses it to fade that
 * music out. The group calls go through FindGroup, so an empty or unknown name gives one warning
 * and no change.
 */
#include "core/SoundExtension.h"

#include "core/DataTables/DRMusic.h"
#include "core/DataTables/DRSound.h"
#include "core/DataTables/DataTableExtension.h"
#include "engine/Format.h"
#include "engine/Log.h"
#include "framework/SettingService.h"
#include "framework/SoundService.h"
#include "core/AssetUtility.h"
#include "core/Constant.h"
#include "core/GameEntry.h"

namespace tw::game {

std::optional<int> SoundExtension::PlayMusic(int musicId, fw::UserData userData) {
    // The old music is stopped before the row is looked up, so an unknown id or a refused clip
    // leaves no current music instead of keeping the previous one.
    StopMusic();
    const auto* table = DataTableExtension::GetTable<DRMusic>();
    const DRMusic* row = table ? table->GetDataRow(musicId) : nullptr;
    if (!row) {
        Log::Warning(Format("Can not load music '{0}' from data table.", musicId));
        return std::nullopt;
    }
    if (!GameEntry::Sound) return std::nullopt;
    fw::PlaySoundParams params;
    params.Priority = 64;
    params.Loop = true;
    params.VolumeInSoundGroup = 1.0f;
    params.FadeInSeconds = FadeVolumeDuration;
    params.SpatialBlend = 0.0f;
    int serialId = GameEntry::Sound->PlaySound(AssetUtility::GetMusicAsset(row->AssetName), MusicGroup,
                                               Constant::AssetPriority::MusicAsset, params, std::move(userData));
    // 0: refused at once (already logged by the sound service).
    if (serialId == 0) return std::nullopt;
    // Stored only after the check for 0, so a set id always stands for a request the service
    // accepted.
    s_MusicSerialId = serialId;
    return serialId;
}

void SoundExtension::StopMusic() {
    if (!s_MusicSerialId) return;
    if (GameEntry::Sound) GameEntry::Sound->StopSound(*s_MusicSerialId, FadeVolumeDuration);
    // Forgotten even without a sound service, so a second StopMusic does nothing.
    s_MusicSerialId.reset();
}

std::optional<int> SoundExtension::PlaySound(int soundId, const fw::Entity*, fw::UserData userData) {
    const auto* table = DataTableExtension::GetTable<DRSound>();
    const DRSound* row = table ? table->GetDataRow(soundId) : nullptr;
    if (!row) {
        Log::Warning(Format("Can not load sound '{0}' from data table.", soundId));
        return std::nullopt;
    }
    // A missing service gives nullopt without a log line, unlike the missing row above.
    if (!GameEntry::Sound) return std::nullopt;
    fw::PlaySoundParams params;
    params.Priority = row->Priority;
    params.Loop = row->Loop;
    params.VolumeInSoundGroup = row->Volume;
    params.SpatialBlend = row->SpatialBlend;
    int serialId = GameEntry::Sound->PlaySound(AssetUtility::GetSoundAsset(row->AssetName), SoundGroup,
                                               Constant::AssetPriority::SoundAsset, params, std::move(userData));
    // The id goes to the caller alone. Nothing here keeps it, so StopMusic leaves sounds started
    // this way playing.
    if (serialId == 0) return std::nullopt;
    return serialId;
}

namespace {
// The group, or nullptr after the warning that every group operation gives.
fw::SoundGroup* FindGroup(const std::string& name) {
    if (name.empty()) {
        Log::Warning("Sound group is invalid.");
        return nullptr;
    }
    // Without a sound service every name ends here as an unknown group, with the same warning.
    fw::SoundGroup* group = GameEntry::Sound ? GameEntry::Sound->GetSoundGroup(name) : nullptr;
    if (!group) Log::Warning(Format("Sound group '{0}' is invalid.", name));
    return group;
}
}  // namespace

bool SoundExtension::IsMuted(const std::string& soundGroupName) {
    const fw::SoundGroup* group = FindGroup(soundGroupName);
    return group ? group->Mute() : true;
}

float SoundExtension::GetVolume(const std::string& soundGroupName) {
    const fw::SoundGroup* group = FindGroup(soundGroupName);
    return group ? group->Volume() : 0.0f;
}

void SoundExtension::Mute(const std::string& soundGroupName, bool mute) {
    fw::SoundGroup* group = FindGroup(soundGroupName);
    if (!group) return;
    // The group changes first: without a settings service the mute still takes effect and is just
    // not remembered.
    group->SetMute(mute);
    if (fw::SettingService* settings = GameEntry::Setting) {
        settings->SetBool(Format(Constant::Setting::SoundGroupMuted, soundGroupName), mute);
        settings->Save();
    }
}

void SoundExtension::SetVolume(const std::string& soundGroupName, float volume) {
    fw::SoundGroup* group = FindGroup(soundGroupName);
    if (!group) return;
    group->SetVolume(volume);
    if (fw::SettingService* settings = GameEntry::Setting) {
        // What the group holds (clamped to 0..1), so the next launch applies the same volume.
        settings->SetFloat(Format(Constant::Setting::SoundGroupVolume, soundGroupName), group->Volume());
        settings->Save();
    }
}

}  // namespace tw::game
