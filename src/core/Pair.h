#pragma once
// Two values carried together: (level, sublevel), start and end positions, pairs of objects or texts.
#include <utility>

namespace tw::game {

template <class T1, class T2>
struct Pair {
    T1 First{};
    T2 Second{};

    Pair() = default;
    Pair(T1 f, T2 s) : First(std::move(f)), Second(std::move(s)) {}

    friend bool operator==(const Pair&, const Pair&) = default;
};

}  // namespace tw::game
