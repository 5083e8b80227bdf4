#pragma once
// Where a frame's GL work goes, for the benchmarks. A part is timed from the moment
// the GL work before it has finished to the moment its own has (glFinish on both
// sides), so with llvmpipe on one thread the parts add up to the frame's work.
// Vertices are those sent (indices x instances); samples those that passed the
// depth test (desktop GL only: GLES 3 counts none). Slows the frame down: never on
// in the app.
#include <cstdint>
#include <map>
#include <string>

namespace gfx {

struct PartStats {
    double seconds = 0;
    std::int64_t vertices = 0;
    std::int64_t samples = 0;
    long draws = 0;
};

class PassProbe {
public:
    PassProbe();
    ~PassProbe();
    PassProbe(const PassProbe&) = delete;
    PassProbe& operator=(const PassProbe&) = delete;

    // Closes the open part, if any, and opens this one.
    void open(const std::string& part);
    void add_draw(std::int64_t vertices);
    void close();

    const std::map<std::string, PartStats>& parts() const { return parts_; }
    void reset() { parts_.clear(); }

private:
    std::map<std::string, PartStats> parts_;
    PartStats* open_ = nullptr;
    double started_ = 0;
    unsigned query_ = 0;
    bool counting_ = false;
};

}  // namespace gfx
