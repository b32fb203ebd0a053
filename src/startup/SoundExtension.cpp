/*
 * Keeps at most one piece of music going: PlayMusic stops the old one, looks up the row and asks
 * the sound service for the new one. s_MusicSerialId links the calls, since StopMusic needs that
 * id to fade out the right sound.
 */
#include "startup/SoundExtension.h"

#include "core/DataTables/DRMusic.h"
#include "core/DataTables/DataTableExtension.h"
#include "engine/Format.h"
#include "engine/Log.h"
#include "framework/SoundService.h"
#include "startup/AssetUtility.h"
#include "startup/Constant.h"
#include "startup/GameEntry.h"

namespace tw::game {

std::optional<int> SoundExtension::PlayMusic(int musicId, fw::UserData userData) {
    // Comes before the lookup, so an unknown musicId still ends the current music and leaves no
    // serial id behind.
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
    s_MusicSerialId = serialId;
    return serialId;
}

void SoundExtension::StopMusic() {
    if (!s_MusicSerialId) return;
    if (GameEntry::Sound) GameEntry::Sound->StopSound(*s_MusicSerialId, FadeVolumeDuration);
    // Cleared even when no sound service is bound, so a second StopMusic returns at once.
    s_MusicSerialId.reset();
}

}  // namespace tw::game
