/*
 * Runs one scenario of balls in a glass on whatever physics engine the caller adapts, and prints
 * one JSON line of timings and motion figures. main_of reads and checks the scenario, places the
 * balls and passes them to the caller's function, which builds an engine and calls run. One seeded
 * generator serves the placement first and the force schedule after it, so the order and number of
 * draws fix all later forces, and one extra draw shifts everything behind it. Bad input is thrown
 * as std::runtime_error and ends in main_of as a message and exit code 1.
 */
#pragma once
// What every native runner of bench/peers/scenario.json shares: the scenario file, the seeded
// draws, the placement, the force schedule, the glass mesh and the step loop, done exactly as
// bench/peers/lib/*.mjs does them, and the one-line result.
#include <algorithm>
#include <cctype>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <map>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include <glm/glm.hpp>

namespace peer {

// ---- scenario file: one flat object of numbers, arrays of numbers and strings ----

struct ScenarioFile {
    // Keys whose value holds no number, such as strings and empty arrays, are not stored, so
    // asking for one reports it as missing.
    std::map<std::string, std::vector<double>> values;  // a number is a one-entry array

    double number(const std::string& key) const {
        const auto& v = at(key);
        if (v.size() != 1) throw std::runtime_error("scenario: \"" + key + "\" must be a number");
        return v[0];
    }
    glm::dvec3 vec3(const std::string& key) const {
        const auto& v = at(key);
        if (v.size() != 3) throw std::runtime_error("scenario: \"" + key + "\" must be three numbers");
        return {v[0], v[1], v[2]};
    }
    // The reference points into the map and is good only as long as this object lives and keeps
    // the entry.
    const std::vector<double>& at(const std::string& key) const {
        auto it = values.find(key);
        if (it == values.end()) throw std::runtime_error("scenario: \"" + key + "\" is missing");
        return it->second;
    }
};

// A single forward pass over the text with one position and no nesting: an object or array inside
// an array is refused as a bad number. Tokens are read through peek, which skips white space, so
// layout between them does not matter.
class FlatJsonReader {
public:
    explicit FlatJsonReader(std::string text) : s_(std::move(text)) {}

    // Returns at the closing brace and does not look at text behind it. Keys the scenario does not
    // use are accepted and simply stay in the map.
    ScenarioFile read() {
        ScenarioFile out;
        expect('{');
        if (peek() == '}') return out;
        for (;;) {
            std::string key = string_token();
            expect(':');
            std::vector<double> nums;
            // Strings (the name, the comment lines) are read and dropped.
            if (peek() == '"') {
                string_token();
            } else if (peek() == '[') {
                expect('[');
                if (peek() != ']') {
                    for (;;) {
                        if (peek() == '"') {
                            string_token();
                        } else {
                            nums.push_back(number_token());
                        }
                        if (peek() == ',') {
                            ++pos_;
                            // After a comma another entry must follow: in "[1, ]" the next token
                            // is the bracket, which number_token refuses.
                            continue;
                        }
                        break;
                    }
                }
                expect(']');
            } else {
                nums.push_back(number_token());
            }
            // Only keys with numbers are checked for repeats, so a comment key with a string value
            // may appear many times.
            if (!nums.empty() && !out.values.emplace(key, std::move(nums)).second)
                throw std::runtime_error("scenario: \"" + key + "\" appears twice");
            if (peek() == ',') {
                ++pos_;
                continue;
            }
            expect('}');
            return out;
        }
    }

private:
    std::string s_;
    std::size_t pos_ = 0;

    // Returns the next character that is not white space without consuming it. It throws at the
    // end of the text, so after a call s_[pos_] is a valid character.
    char peek() {
        while (pos_ < s_.size() && std::isspace(static_cast<unsigned char>(s_[pos_]))) ++pos_;
        if (pos_ >= s_.size()) throw std::runtime_error("scenario: the file ends too early");
        return s_[pos_];
    }
    // peek has already moved past white space when the message is built, so the reported byte is
    // that of the offending character.
    void expect(char c) {
        if (peek() != c) throw std::runtime_error(std::string("scenario: expected '") + c + "' at byte " +
                                                  std::to_string(pos_));
        ++pos_;
    }
    // A backslash is dropped and the character after it kept as it stands, so an escaped quote
    // does not end the string. A string that is never closed ends in the "ends too early" error.
    std::string string_token() {
        expect('"');
        std::string out;
        while (pos_ < s_.size() && s_[pos_] != '"') {
            if (s_[pos_] == '\\') ++pos_;  // escapes only matter inside dropped strings
            if (pos_ < s_.size()) out += s_[pos_++];
        }
        expect('"');
        return out;
    }
    // strtod also takes "inf" and "nan", which the finite test refuses. It follows the C locale,
    // so the point is the decimal sign only while the program keeps the default locale.
    double number_token() {
        peek();
        const char* start = s_.c_str() + pos_;
        char* end = nullptr;
        double v = std::strtod(start, &end);
        if (end == start || !std::isfinite(v))
            throw std::runtime_error("scenario: expected a number at byte " + std::to_string(pos_));
        pos_ += static_cast<std::size_t>(end - start);
        return v;
    }
};

inline ScenarioFile load_file(const char* path) {
    // Binary mode keeps the byte positions in error messages equal to those in the file.
    std::ifstream f(path, std::ios::binary);
    if (!f) throw std::runtime_error(std::string("cannot read ") + path);
    std::ostringstream ss;
    ss << f.rdbuf();
    return FlatJsonReader(ss.str()).read();
}

// ---- the scenario's figures ----

inline int whole(const ScenarioFile& f, const std::string& key) {
    double v = f.number(key);
    // The range is tested before the cast, because converting a double that does not fit an int is
    // undefined. 3.0 passes; 3.5 throws.
    if (v != std::floor(v) || std::abs(v) > 2147483647.0)
        throw std::runtime_error("scenario: \"" + key + "\" must be a whole number");
    return static_cast<int>(v);
}

// The zeros only give the fields a defined start: read_scenario sets each of them and then checks
// the ranges that later code relies on.
struct Scenario {
    std::uint32_t seed = 0;
    int balls = 0;
    double ball_radius = 0, ball_mass = 0, shell_radius = 0;
    glm::dvec3 gravity{0.0};
    double linear_drag = 0, restitution = 0, friction = 0, dt = 0;
    int warmup_steps = 0, steps = 0;
    double pull_fraction = 0;
    double lattice_spacing = 0, lattice_jitter = 0, wall_gap = 0;
    int gap_min = 0, gap_max = 0, power_min = 0, power_max = 0;
    glm::dvec3 burst_origin{0.0}, pull_target{0.0}, downward_force{0.0};
    double escape_margin = 0;
    int solver_iterations = 0;
    int shell_subdivisions = 0;
    std::vector<std::uint32_t> prng_check;

    int total_steps() const { return warmup_steps + steps; }
    // The first step of the steady downward force, which then lasts to the end. With 120 warm-up
    // steps, 600 steps and a fraction of 0.25 it is 720 - 150 = 570.
    int pull_start() const {
        // JS Math.round: halves go up.
        return total_steps() - static_cast<int>(std::floor(steps * pull_fraction + 0.5));
    }
    // The farthest a ball's centre may be from the origin with its surface still inside the glass.
    double clamp_radius() const { return shell_radius - ball_radius; }
    // Velocity is divided by 1 + drag * dt, so a positive drag slows a ball but cannot turn it
    // round, however long the step. A drag of 0.5 with a dt of 0.02 gives 1 / 1.01, about 0.990.
    double drag_factor() const { return 1.0 / (1.0 + linear_drag * dt); }
};

inline Scenario read_scenario(const char* path) {
    ScenarioFile f = load_file(path);
    Scenario s;
    // Checked here and not by whole(), whose limit of 2147483647 would refuse the upper half of
    // the uint32 range.
    double seed = f.number("seed");
    if (seed < 0 || seed > 4294967295.0 || seed != std::floor(seed))
        throw std::runtime_error("scenario: \"seed\" must be a uint32");
    s.seed = static_cast<std::uint32_t>(seed);
    s.balls = whole(f, "balls");
    s.ball_radius = f.number("ball_radius");
    s.ball_mass = f.number("ball_mass");
    s.shell_radius = f.number("shell_radius");
    s.gravity = f.vec3("gravity");
    s.linear_drag = f.number("linear_drag");
    s.restitution = f.number("restitution");
    s.friction = f.number("friction");
    s.dt = f.number("dt");
    s.warmup_steps = whole(f, "warmup_steps");
    s.steps = whole(f, "steps");
    s.pull_fraction = f.number("pull_fraction");
    s.lattice_spacing = f.number("lattice_spacing");
    s.lattice_jitter = f.number("lattice_jitter");
    s.wall_gap = f.number("wall_gap");
    s.gap_min = whole(f, "gap_min");
    s.gap_max = whole(f, "gap_max");
    s.power_min = whole(f, "power_min");
    s.power_max = whole(f, "power_max");
    s.burst_origin = f.vec3("burst_origin");
    s.pull_target = f.vec3("pull_target");
    s.downward_force = f.vec3("downward_force");
    s.escape_margin = f.number("escape_margin");
    s.solver_iterations = whole(f, "solver_iterations");
    s.shell_subdivisions = whole(f, "shell_subdivisions");
    for (double v : f.at("prng_check_first_u32")) s.prng_check.push_back(static_cast<std::uint32_t>(v));
    // Each subdivision makes four triangles of one, from 20 at the start: 3 gives 1280 and 6 gives
    // 81,920.
    if (s.shell_subdivisions < 0 || s.shell_subdivisions > 6)
        throw std::runtime_error("scenario: shell_subdivisions must be 0 to 6");
    if (s.solver_iterations < 1) throw std::runtime_error("scenario: solver_iterations must be positive");
    // run divides by the number of balls and takes the mean and median of the timed steps, so it
    // needs at least one of each.
    if (s.balls < 1 || s.steps < 1 || s.warmup_steps < 0 || !(s.dt > 0))
        throw std::runtime_error("scenario: balls, steps and dt must be positive");
    // A gap of 0 would leave the next event on a step that has already gone by, and no burst or
    // pull would come after it.
    if (s.gap_min < 1 || s.gap_max < s.gap_min) throw std::runtime_error("scenario: bad gap range");
    if (s.power_max < s.power_min) throw std::runtime_error("scenario: bad power range");
    return s;
}

// ---- the shared draws ----

class Mulberry32 {
public:
    explicit Mulberry32(std::uint32_t seed) : state_(seed) {}
    std::uint32_t next_u32() {
        // Unsigned arithmetic wraps at 32 bits, as Math.imul does in JS; a wider or signed type
        // here would change the sequence.
        state_ += 0x6D2B79F5u;
        std::uint32_t t = state_;
        t = (t ^ (t >> 15)) * (t | 1u);
        t ^= t + (t ^ (t >> 7)) * (t | 61u);
        return t ^ (t >> 14);
    }
    // The divisor is 2^32, so the result can be 0 but stays below 1.
    double unit() { return next_u32() / 4294967296.0; }
    // Takes the high half of draw * span in place of a remainder. For 3 to 6 the span is 4, and a
    // draw of 2^31 gives 2, so 5. It needs hi >= lo and uses up one draw even when both are equal.
    int int_inclusive(int lo, int hi) {
        const std::uint64_t span = static_cast<std::uint64_t>(hi - lo + 1);
        return lo + static_cast<int>((static_cast<std::uint64_t>(next_u32()) * span) >> 32);
    }

private:
    std::uint32_t state_;
};

// Uses a generator of its own, so the check takes nothing from the sequence that places and blows
// the balls.
inline void check_prng(const Scenario& s) {
    Mulberry32 check(s.seed);
    if (s.prng_check.size() != 4) throw std::runtime_error("scenario: prng_check_first_u32 needs four values");
    for (std::size_t i = 0; i < s.prng_check.size(); ++i) {
        std::uint32_t got = check.next_u32();
        if (got != s.prng_check[i])
            throw std::runtime_error("PRNG check failed at output " + std::to_string(i) + ": got " +
                                     std::to_string(got) + ", want " + std::to_string(s.prng_check[i]));
    }
}

// Fills a face-centred cubic lattice from the bottom of the glass up and moves each ball a little
// at random. It takes exactly three draws a ball from rng, which the force schedule then
// continues.
inline std::vector<glm::dvec3> place_balls(const Scenario& s, Mulberry32& rng) {
    // Nearest lattice points differ by one step on two axes, so they lie h * sqrt(2) apart, which
    // is lattice_spacing. A spacing of 1.0 gives an h of about 0.707.
    const double h = s.lattice_spacing / std::sqrt(2.0);
    const double r_max = s.shell_radius - s.ball_radius - s.wall_gap;
    const int n = static_cast<int>(std::ceil(r_max / h));
    struct Cell {
        int i, j, k;
    };
    std::vector<Cell> cells;
    for (int i = -n; i <= n; ++i)
        for (int j = -n; j <= n; ++j)
            for (int k = -n; k <= n; ++k) {
                // Keeps points with an even index sum. In C++ the remainder of a negative number
                // can be negative, -3 % 2 being -1, so adding 2 brings it to 1.
                if (((i + j + k) % 2 + 2) % 2 != 0) continue;
                const double x = i * h, y = j * h, z = k * h;
                if (x * x + y * y + z * z <= r_max * r_max) cells.push_back({i, j, k});
            }
    if (static_cast<int>(cells.size()) < s.balls)
        throw std::runtime_error("placement: only " + std::to_string(cells.size()) + " lattice points fit");
    // Height comes first, so the lowest points are taken. The ties go on to i and k, which leaves
    // no two cells equal, so the order does not depend on the sort in use.
    std::sort(cells.begin(), cells.end(), [](const Cell& a, const Cell& b) {
        if (a.j != b.j) return a.j < b.j;
        if (a.i != b.i) return a.i < b.i;
        return a.k < b.k;
    });
    std::vector<glm::dvec3> pos(static_cast<std::size_t>(s.balls));
    for (int b = 0; b < s.balls; ++b) {
        const Cell& c = cells[static_cast<std::size_t>(b)];
        auto& p = pos[static_cast<std::size_t>(b)];
        // Three separate statements fix the order of the draws as x, y, z; as arguments of one
        // function call their order would be unspecified. A draw of 0.75 moves the ball by half of
        // lattice_jitter. The shift comes after the test against r_max, so a ball may end up
        // slightly beyond it.
        p.x = c.i * h + (2 * rng.unit() - 1) * s.lattice_jitter;
        p.y = c.j * h + (2 * rng.unit() - 1) * s.lattice_jitter;
        p.z = c.k * h + (2 * rng.unit() - 1) * s.lattice_jitter;
    }
    return pos;
}

// The force of each step: bursts and pulls at seeded gaps, then the steady downward pull.
class Blow {
public:
    // Keeps references to the scenario and the generator, so both must outlive this object. The
    // first gap is drawn right here, which is why it must be built after the balls are placed.
    Blow(const Scenario& s, Mulberry32& rng)
        : s_(s), rng_(rng), next_event_(rng.int_inclusive(s.gap_min, s.gap_max)) {}

    // Fills out with this step's force on every ball; false when the step has none.
    bool forces(int step, const std::vector<glm::dvec3>& pos, std::vector<glm::dvec3>& out) {
        // Tested before the events, so from pull_start on there are no more bursts and no more
        // draws.
        if (step >= s_.pull_start()) {
            std::fill(out.begin(), out.end(), s_.downward_force);
            return true;
        }
        // Steps must be passed one by one in rising order: if the step of an event is left out,
        // later ones never match. On false, out keeps its old content and must not be used.
        if (step != next_event_) return false;
        for (std::size_t i = 0; i < pos.size(); ++i) {
            const double power = rng_.int_inclusive(s_.power_min, s_.power_max);
            if (burst_next_) {
                // A burst pushes away from its origin with the same strength at any distance: an
                // offset of (0, 2, 0) and a power of 5 give (0, 5, 0).
                const glm::dvec3 d = pos[i] - s_.burst_origin;
                const double len = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
                out[i] = {(power * d.x) / len, (power * d.y) / len, (power * d.z) / len};
            } else {
                // A pull is not normalised and grows with distance: 2 units from the target, a
                // power of 5 gives a force of 10.
                out[i] = (s_.pull_target - pos[i]) * power;
            }
        }
        burst_next_ = !burst_next_;
        // The gap counts from this event, so one at step 10 with a gap of 7 is followed by one at
        // 17. It is drawn after the powers of all balls.
        next_event_ += rng_.int_inclusive(s_.gap_min, s_.gap_max);
        return true;
    }

private:
    const Scenario& s_;
    Mulberry32& rng_;
    int next_event_;
    bool burst_next_ = true;
};

// ---- the glass mesh, as lib/icosphere.mjs builds it (faces looking inwards) ----

struct Mesh {
    std::vector<glm::dvec3> vertices;
    std::vector<std::uint32_t> indices;  // three a triangle
};

// Splits the 20 faces of an icosahedron again and again on the unit sphere and scales the result
// to the radius only at the end. Three rounds give 1280 triangles on 642 vertices.
inline Mesh icosphere(int subdivisions, double radius) {
    // The golden ratio: with it the twelve points below are the corners of a regular icosahedron.
    const double t = (1 + std::sqrt(5.0)) / 2;
    std::vector<glm::dvec3> v = {{-1, t, 0}, {1, t, 0}, {-1, -t, 0}, {1, -t, 0}, {0, -1, t}, {0, 1, t},
                                 {0, -1, -t}, {0, 1, -t}, {t, 0, -1}, {t, 0, 1}, {-t, 0, -1}, {-t, 0, 1}};
    for (auto& p : v) p = glm::normalize(p);
    struct Face {
        std::uint32_t a, b, c;
    };
    std::vector<Face> faces = {{0, 11, 5}, {0, 5, 1},  {0, 1, 7},   {0, 7, 10}, {0, 10, 11}, {1, 5, 9}, {5, 11, 4},
                               {11, 10, 2}, {10, 7, 6}, {7, 1, 8},   {3, 9, 4},  {3, 4, 2},   {3, 2, 6}, {3, 6, 8},
                               {3, 8, 9},  {4, 9, 5},  {2, 4, 11},  {6, 2, 10}, {8, 6, 7},   {9, 8, 1}};
    for (int s = 0; s < subdivisions; ++s) {
        // Two triangles share each edge, so its midpoint is looked up before it is made. Both then
        // use one vertex and the surface stays closed.
        std::map<std::pair<std::uint32_t, std::uint32_t>, std::uint32_t> cache;
        auto mid = [&](std::uint32_t a, std::uint32_t b) {
            // minmax returns references to a and b, which are the lambda's own copies and so last
            // until it returns. Ordering the pair makes edge (a, b) and edge (b, a) the same key.
            const auto key = std::minmax(a, b);
            auto it = cache.find(key);
            if (it != cache.end()) return it->second;
            // The midpoint is computed into its own variable before push_back, which may move the
            // vertices to new memory.
            const glm::dvec3 m = (v[a] + v[b]) / 2.0;
            v.push_back(m / std::sqrt(m.x * m.x + m.y * m.y + m.z * m.z));
            const auto idx = static_cast<std::uint32_t>(v.size() - 1);
            cache.emplace(key, idx);
            return idx;
        };
        std::vector<Face> next;
        for (const Face& f : faces) {
            // These initialisers run from left to right, so the new vertices get the same numbers
            // on each build.
            const std::uint32_t ab = mid(f.a, f.b), bc = mid(f.b, f.c), ca = mid(f.c, f.a);
            // Three corner triangles and the middle one, all in the winding of the parent face, so
            // the single swap at the end turns every face.
            next.insert(next.end(), {{f.a, ab, ca}, {f.b, bc, ab}, {f.c, ca, bc}, {ab, bc, ca}});
        }
        faces = std::move(next);
    }
    Mesh mesh;
    for (const auto& p : v) mesh.vertices.push_back(p * radius);
    // Swapping two corners turns each face to look inwards.
    for (const Face& f : faces) mesh.indices.insert(mesh.indices.end(), {f.a, f.c, f.b});
    return mesh;
}

// ---- the glass modes ----

enum class Glass { Best, Mesh, None };

// A null text means best. The match is exact, so upper case is refused.
inline Glass parse_glass(const char* text) {
    const std::string g = text ? text : "best";
    if (g == "best") return Glass::Best;
    if (g == "mesh") return Glass::Mesh;
    if (g == "none") return Glass::None;
    throw std::runtime_error("glass mode must be one of best, mesh, none, not \"" + g + "\"");
}

inline const char* glass_name(Glass g) {
    switch (g) {
        case Glass::Best: return "best";
        case Glass::Mesh: return "mesh";
        case Glass::None: return "none";
    }
    return "?";
}

// ---- the run ----

inline double median_of(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    // The list is a sorted copy, so the caller's order is untouched. It must not be empty. For 1,
    // 2, 3, 4 the result is 2.5.
    const std::size_t m = v.size() / 2;
    return v.size() % 2 ? v[m] : (v[m - 1] + v[m]) / 2;
}

// The 99th percentile: the value 99 % of the way up the sorted list (no interpolation).
inline double p99_of(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    // With 600 values this is 0.99 * 599 = 593.01, so index 593. An empty list has no valid index.
    return v[static_cast<std::size_t>(std::floor(0.99 * static_cast<double>(v.size() - 1)))];
}

// The deepest overlap of any two balls (all of radius r), as a share of a diameter.
inline double deepest_overlap(const std::vector<glm::dvec3>& pos, double r) {
    // Starts at the squared distance of two balls that just touch, so balls that are all apart
    // give 0 and not a negative share. With r = 0.5 and centres 0.9 apart the result is 0.1.
    double closest2 = 4 * r * r;
    for (std::size_t i = 0; i < pos.size(); ++i)
        for (std::size_t j = i + 1; j < pos.size(); ++j) {
            const glm::dvec3 d = pos[i] - pos[j];
            closest2 = std::min(closest2, d.x * d.x + d.y * d.y + d.z * d.z);
        }
    return (2 * r - std::sqrt(closest2)) / (2 * r);
}

// The engine side of a run, as the JS adapters have it:
//   engine, version, glass_shape                         strings for the result line
//   glm::dvec3 velocity(i), set_velocity(i, v)           ball i's linear velocity
//   add_force(i, f)                                      acts for the next step only
//   step()                                               one world step of the scenario's dt
//   glm::dvec3 position(i), set_position(i, p)           ball centre; teleport keeps velocity
template <class Engine>
int run(const Scenario& s, Glass glass, Blow& blow, std::vector<glm::dvec3> pos, Engine& e) {
    const std::size_t n = pos.size();
    const double rc = s.clamp_radius();
    // Passing the clamp radius only moves a ball back; it has to be beyond this margin as well to
    // count as escaped.
    const double escape_r = rc + s.escape_margin;
    const double drag = s.drag_factor();
    std::vector<glm::dvec3> forces(n);
    // One flag a ball, so a ball that leaves many times is counted once.
    std::vector<bool> escaped(n, false);
    std::vector<double> times, overlaps;
    times.reserve(static_cast<std::size_t>(s.steps));
    std::vector<glm::dvec3> raw(n);  // where the engine left the balls, before the clamp
    double deepest = 0.0;
    double speed_sum = 0.0;

    for (int k = 0; k < s.total_steps(); ++k) {
        // The timed span takes in the force schedule, the calls into the adapter and the clamp as
        // well as the engine's own step.
        const auto t0 = std::chrono::steady_clock::now();
        const bool active = blow.forces(k, pos, forces);
        double speeds = 0.0;
        for (std::size_t i = 0; i < n; ++i) {
            // The speed is read before the drag is applied, and drag and force both go in before
            // the step, so each engine integrates the same input.
            const glm::dvec3 v = e.velocity(i);
            speeds += std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
            e.set_velocity(i, v * drag);
            if (active) e.add_force(i, forces[i]);
        }
        e.step();
        for (std::size_t i = 0; i < n; ++i) {
            // pos goes on to the next step's forces with the clamp applied, while raw keeps what
            // the engine itself produced.
            raw[i] = pos[i] = e.position(i);
            const double d = glm::length(pos[i]);
            if (d > escape_r) escaped[i] = true;
            if (d > rc) {
                deepest = std::max(deepest, d - rc);
                // Moves the ball back along its own radius: at distance 5 with a limit of 4 it is
                // scaled by 0.8.
                pos[i] *= rc / d;
                e.set_position(i, pos[i]);
            }
        }
        const auto t1 = std::chrono::steady_clock::now();
        // Warm-up steps are left out of the times and speeds only; escapes, the deepest excursion
        // and the overlaps cover them too.
        if (k >= s.warmup_steps) {
            times.push_back(std::chrono::duration<double, std::micro>(t1 - t0).count());
            speed_sum += speeds / static_cast<double>(n);
        }
        // Comes after the clock has stopped, because comparing all pairs grows with the square of
        // the ball count and is not the engine's work.
        overlaps.push_back(deepest_overlap(raw, s.ball_radius));
    }

    double sum_y = 0.0;
    for (std::size_t i = 0; i < n; ++i) {
        // The sum is not finite if any coordinate is infinite or NaN. A NaN passes the clamp
        // unnoticed, since comparisons with it are false, so this test is what stops a broken run
        // from printing a result.
        if (!std::isfinite(pos[i].x + pos[i].y + pos[i].z))
            throw std::runtime_error(std::string(e.engine) + ": ball " + std::to_string(i) +
                                     " has a non-finite position");
        sum_y += pos[i].y;
    }
    double mean = 0.0;
    for (double t : times) mean += t;
    mean /= static_cast<double>(times.size());
    // The strings are written without escaping, so an adapter's engine, version and glass_shape
    // must hold no quotes or backslashes.
    std::printf(
        "{\"engine\":\"%s\",\"version\":\"%s\",\"steps\":%d,\"balls\":%zu,\"us_per_step\":%.2f,"
        "\"median_us\":%.2f,\"iterations\":%d,\"escaped\":%ld,\"deepest\":%.4f,\"mean_speed\":%.3f,"
        "\"final_mean_height\":%.4f,\"overlap_max\":%.4f,\"overlap_p99\":%.4f,\"glass\":\"%s\","
        "\"glass_shape\":\"%s\"}\n",
        e.engine, e.version, s.steps, n, mean, median_of(times), s.solver_iterations,
        static_cast<long>(std::count(escaped.begin(), escaped.end(), true)), deepest,
        speed_sum / static_cast<double>(s.steps), sum_y / static_cast<double>(n),
        *std::max_element(overlaps.begin(), overlaps.end()), p99_of(overlaps), glass_name(glass),
        e.glass_shape.c_str());
    return 0;
}

// argv: scenario path, then the glass mode (default best). Reads and checks the scenario,
// places the balls and hands them to make_and_run(scenario, glass, blow, positions).
template <class MakeAndRun>
int main_of(const char* program, int argc, char** argv, MakeAndRun make_and_run) {
    // Wrong usage returns 2 and a thrown error 1; otherwise the result is that of make_and_run.
    if (argc < 2 || argc > 3) {
        std::fprintf(stderr, "usage: %s path/to/scenario.json [best|mesh|none]\n", program);
        return 2;
    }
    try {
        const Glass glass = parse_glass(argc == 3 ? argv[2] : nullptr);
        const Scenario s = read_scenario(argv[1]);
        check_prng(s);
        // A fresh generator from the same seed, so the first placement draw is again the first of
        // the checked values.
        Mulberry32 rng(s.seed);
        std::vector<glm::dvec3> pos = place_balls(s, rng);
        Blow blow(s, rng);
        // blow refers to s and rng, which live in this block, so make_and_run must finish its work
        // with them before it returns.
        return make_and_run(s, glass, blow, std::move(pos));
    } catch (const std::exception& ex) {
        std::fprintf(stderr, "%s: %s\n", program, ex.what());
        return 1;
    }
}

}  // namespace peer
