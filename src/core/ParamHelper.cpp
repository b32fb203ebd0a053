/*
 * Draws how many diamonds a killed fish drops. Both draws call Build() first, which parses the
 * weighted groups once per run; the groups then stay in two parallel lists with their weight
 * total.
 */
#include "core/ParamHelper.h"

#include "core/DataTables/DRParam.h"
#include "engine/Engine.h"
#include "engine/Format.h"
#include "engine/Log.h"

namespace tw::game {

ParamHelper& ParamHelper::Instance() { return Engine::Get().RunScoped<ParamHelper>(); }

bool ParamHelper::Build() {
    // Also true after a failed build, so callers must test DDiamonds for emptiness as well.
    if (m_Built) return true;
    const DRParam* row = DRParam::Find(kPoisonGoldParam);
    if (!row) {
        // The parameter is required; without it no fish drops diamonds.
        Log::Error(Format("Parameter '{0}' is missing; killed fish drop no diamonds.", kPoisonGoldParam));
        m_Built = true;  // once per run, not once per kill
        return false;
    }
    // Collected locally and moved to the members only when all groups are valid, so a bad group
    // leaves no half-filled table.
    std::vector<int> diamonds, weights;
    int total = 0;
    for (const ParamItem& group : row->Items) {
        if (!group.Ok || group.Second < 0) {
            Log::Error(
                Format("Parameter '{0}' is '{1}': group '{2}' is not diamonds and a weight joined by ','; "
                       "killed fish drop no diamonds.",
                       kPoisonGoldParam, row->Value, group.Text));
            m_Built = true;
            return false;
        }
        diamonds.push_back(group.First);
        weights.push_back(group.Second);
        total += group.Second;
    }
    DDiamonds = std::move(diamonds);
    DDWeights = std::move(weights);
    DDTotal = total;
    m_Built = true;
    return true;
}

int ParamHelper::GetDeadDiamondCount() {
    Engine* engine = Engine::Current();
    if (!engine || !Build() || DDiamonds.empty()) return 0;
    // Range's upper end is exclusive: DDTotal + 1 values.
    return GetDeadDiamondCount(engine->random().Range(0, DDTotal + 1));
}

int ParamHelper::GetDeadDiamondCount(int r) {
    if (!Build() || DDiamonds.empty()) return 0;
    int sum = 0;
    for (std::size_t i = 0; i < DDiamonds.size(); ++i) {
        sum += DDWeights[i];
        // With weights 70 and 30, r from 0 to 69 picks the first group and 70 to 99 the second; r
        // = 100 passes the loop and gets the first.
        if (r < sum) return DDiamonds[i];
    }
    return DDiamonds.front();
}

}  // namespace tw::game
