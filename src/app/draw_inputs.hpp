#pragma once
// What a user may do during the headless back-to-back draws, done the way a user does it:
// pressing Pause as each glass starts filling and Resume once it blows, and tapping the
// glass at random moments of each blow at random points of its front. For checking that
// the draw stays fair whatever the user does.
#include <cstdint>
#include <random>
#include <vector>

#include <glm/glm.hpp>

namespace eng {
class Runtime;
}

namespace app {

struct DrawInputOptions {
    bool pause_fill = false;  // every filling runs paused
    int taps = 0;             // taps on the glass in every blow
};

class DrawInputs {
public:
    DrawInputs(DrawInputOptions options, std::uint64_t seed) : options_(options), rng_(seed ^ 0x9e3779b97f4a7c15ull) {}
    // Once a frame while a draw runs.
    void on_frame(eng::Runtime& rt);

private:
    DrawInputOptions options_;
    std::mt19937_64 rng_;  // the user's own choices, apart from the machine's random stream
    bool paused_ = false;
    bool in_blow_ = false;
    long blow_frame_ = 0;
    std::vector<long> tap_frames_;
    bool releasing_ = false;
    glm::vec2 at_{0.0f};
    void tap_glass(eng::Runtime& rt);
};

}  // namespace app
