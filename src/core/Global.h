#pragma once
// Run-wide state shared by forms, sea entities and the platform bridge. Memory only: every run
// starts afresh.
namespace tw::game {

class Global {
public:
    Global() = delete;

    // Preload items issued and finished (the splash progress bar).
    static int TotalPreloadCount;
    static int PreloadCount;

    // Small-fish scale range, set while the parameter table is parsed ("SmallFish_Scale").
    static float SFScaleLow;
    static float SFScaleHigh;

    // One more preload item finished (count items): steps the splash progress while items remain.
    static void PreloadAssetLoaded(int count);
    // Fires a ProgressUpdateEvent (sender null) with the fraction 0..1.
    static void FireProgressUpdateEvent(float value);
};

}  // namespace tw::game
