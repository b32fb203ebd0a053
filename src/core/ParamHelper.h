#pragma once
// The diamonds a killed fish drops, drawn from the weighted groups of parameter "Poison_Gold"
// ("diamonds,weight;diamonds,weight;...").
#include <vector>

namespace tw::game {

class ParamHelper {
public:
    static constexpr const char* kPoisonGoldParam = "Poison_Gold";

    // The one of the running engine (Engine::Get()): made on first use, gone with the run.
    static ParamHelper& Instance();

    // Draws r uniformly from 0 to DDTotal inclusive and returns the diamonds of the first group
    // whose running weight exceeds r; the first group's when none does (r == DDTotal).
    int GetDeadDiamondCount();
    // The same with r given.
    int GetDeadDiamondCount(int r);

    // Built on the first call from the parameter and kept for the run.
    std::vector<int> DDiamonds;
    std::vector<int> DDWeights;
    int DDTotal = 0;

private:
    bool Build();
    bool m_Built = false;
};

}  // namespace tw::game
