#pragma once
// The interface's random draws (combo places, splash shapes and timings):
// one generator for the whole interface, seeded once per process. Nothing
// the server decides is drawn here; these only vary how things look.
// Main thread only.

#include <random>

namespace Kalvex {

class UiRandom {
public:
    // A whole number from `low` to `high`, both included.
    static int Between(int low, int high) { return std::uniform_int_distribution<int>(low, high)(Generator()); }
    // A number from `low` to `high`.
    static float Between(float low, float high) {
        return std::uniform_real_distribution<float>(low, high)(Generator());
    }

private:
    static std::mt19937& Generator() {
        static std::mt19937 generator{std::random_device{}()};
        return generator;
    }
};

}  // namespace Kalvex
