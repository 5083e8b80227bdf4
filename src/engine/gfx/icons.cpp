/*
 * Draws the pictograms from distance functions instead of stored bitmaps. shape_of describes an
 * icon as strokes, polygons and rings in a unit square, and shape_distance merges them into one
 * signed distance by taking the minimum. make_icon evaluates that for the points paint asks about
 * and turns the distance into coverage. Because the description has no pixel units, one set of
 * coordinates serves any size.
 */
#include "engine/gfx/icons.hpp"

#include <numbers>
#include <utility>
#include <vector>

#include "engine/gfx/sdf.hpp"

namespace gfx {

namespace {

using glm::vec2;
using namespace sdf;

// Distances in unit space (the icon is 1 x 1, y down); strokes are this wide.
constexpr float kStroke = 0.075f;

// One icon as a union of parts: overlapping parts merge, and none can cut a hole in another. Holes
// come from stroking an outline instead of filling it.
struct Shape {
    std::vector<std::vector<vec2>> lines;  // open polylines, stroked
    std::vector<std::vector<vec2>> fills;  // closed polygons, filled
    struct Ring {
        vec2 c;
        float r;
        // With y down, angles run clockwise on screen from the right, so pi to 2 pi is the upper
        // half. shape_distance ignores this range when fill is set.
        float from = 0.0f, to = 2.0f * std::numbers::pi_v<float>;  // radians, y down
        bool fill = false;
    };
    std::vector<Ring> rings;
};

float polyline_distance(vec2 p, const std::vector<vec2>& pts) {
    // Large enough to lose every minimum, so a line with fewer than two points adds nothing to the
    // shape.
    float d = 1e9f;
    for (std::size_t i = 1; i < pts.size(); ++i) d = std::min(d, segment_distance(p, pts[i - 1], pts[i]));
    return d;
}

// Even-odd test: casts a ray to the right of p and flips at each edge it crosses. j starts at the
// last point, so the closing edge is included.
bool inside(vec2 p, const std::vector<vec2>& poly) {
    bool in = false;
    for (std::size_t i = 0, j = poly.size() - 1; i < poly.size(); j = i++) {
        // Comparing both ends with the same strict test counts a vertex level with p once, and
        // skips horizontal edges, so the division below can't be by zero.
        if ((poly[i].y > p.y) != (poly[j].y > p.y) &&
            p.x < (poly[j].x - poly[i].x) * (p.y - poly[i].y) / (poly[j].y - poly[i].y) + poly[i].x)
            in = !in;
    }
    return in;
}

float arc_distance(vec2 p, const Shape::Ring& r) {
    vec2 d = p - r.c;
    float a = std::atan2(d.y, d.x);
    const float two_pi = 2.0f * std::numbers::pi_v<float>;
    auto norm = [&](float x) {
        while (x < 0.0f) x += two_pi;
        while (x >= two_pi) x -= two_pi;
        return x;
    };
    const float span = r.to - r.from;
    // The angle is measured from the arc's start, so arcs across angle 0 work: for -0.3 pi to 0.3
    // pi, a point at 0.1 pi gives 0.4 pi, within the span of 0.6 pi. A point at pi gives 1.3 pi,
    // and the nearer end decides.
    if (span >= two_pi - 1e-4f || norm(a - r.from) <= span) return std::abs(glm::length(d) - r.r);
    vec2 e0 = r.c + r.r * vec2(std::cos(r.from), std::sin(r.from));
    vec2 e1 = r.c + r.r * vec2(std::cos(r.to), std::sin(r.to));
    return std::min(glm::length(p - e0), glm::length(p - e1));
}

// Signed distance in unit space: below 0 inside the drawn shape.
float shape_distance(vec2 p, const Shape& s) {
    float d = 1e9f;
    for (auto& l : s.lines) d = std::min(d, polyline_distance(p, l) - kStroke * 0.5f);
    for (auto& f : s.fills) {
        // polyline_distance doesn't join the last point to the first, so the closing edge is added
        // here. The polygon must have at least one point.
        std::vector<vec2> closed = f;
        closed.push_back(f.front());
        float e = polyline_distance(p, closed);
        d = std::min(d, inside(p, f) ? -e : e);
    }
    for (auto& r : s.rings) {
        if (r.fill) d = std::min(d, glm::length(p - r.c) - r.r);
        else d = std::min(d, arc_distance(p, r) - kStroke * 0.5f);
    }
    return d;
}

Shape shape_of(Icon icon) {
    const float pi = std::numbers::pi_v<float>;
    Shape s;
    switch (icon) {
        case Icon::History:  // a clock
            s.rings.push_back({{0.5f, 0.5f}, 0.34f});
            s.lines.push_back({{0.5f, 0.3f}, {0.5f, 0.5f}, {0.64f, 0.6f}});
            break;
        case Icon::Names:  // a person
            s.rings.push_back({{0.5f, 0.36f}, 0.14f});
            s.rings.push_back({{0.5f, 0.86f}, 0.28f, pi, 2.0f * pi});
            break;
        case Icon::Colours:  // three drops of paint
            s.rings.push_back({{0.36f, 0.4f}, 0.15f, 0.0f, 2.0f * pi, true});
            s.rings.push_back({{0.64f, 0.4f}, 0.15f, 0.0f, 2.0f * pi, true});
            s.rings.push_back({{0.5f, 0.65f}, 0.15f, 0.0f, 2.0f * pi, true});
            break;
        case Icon::SavedPlans:  // a folder
            s.lines.push_back({{0.17f, 0.29f}, {0.4f, 0.29f}, {0.47f, 0.37f}, {0.83f, 0.37f}, {0.83f, 0.75f},
                               {0.17f, 0.75f}, {0.17f, 0.29f}});
            break;
        case Icon::Background:  // a picture: frame, hills and a sun
            s.lines.push_back({{0.17f, 0.25f}, {0.83f, 0.25f}, {0.83f, 0.75f}, {0.17f, 0.75f}, {0.17f, 0.25f}});
            s.fills.push_back({{0.2f, 0.72f}, {0.42f, 0.48f}, {0.56f, 0.62f}, {0.64f, 0.54f}, {0.8f, 0.72f}});
            s.rings.push_back({{0.64f, 0.39f}, 0.06f, 0.0f, 2.0f * pi, true});
            break;
        case Icon::SoundOn:
        case Icon::SoundOff:  // a speaker, with waves or crossed out
            s.fills.push_back({{0.16f, 0.41f}, {0.3f, 0.41f}, {0.48f, 0.25f}, {0.48f, 0.75f}, {0.3f, 0.59f}, {0.16f, 0.59f}});
            if (icon == Icon::SoundOn) {
                s.rings.push_back({{0.48f, 0.5f}, 0.14f, -0.3f * pi, 0.3f * pi});
                s.rings.push_back({{0.48f, 0.5f}, 0.27f, -0.3f * pi, 0.3f * pi});
            } else {
                s.lines.push_back({{0.6f, 0.38f}, {0.82f, 0.62f}});
                s.lines.push_back({{0.82f, 0.38f}, {0.6f, 0.62f}});
            }
            break;
        case Icon::Feedback:  // an envelope
            s.lines.push_back({{0.17f, 0.28f}, {0.83f, 0.28f}, {0.83f, 0.72f}, {0.17f, 0.72f}, {0.17f, 0.28f}});
            s.lines.push_back({{0.17f, 0.3f}, {0.5f, 0.53f}, {0.83f, 0.3f}});
            break;
        case Icon::Settings: {  // a gear: eight teeth round a hole
            std::vector<vec2> rim;
            for (int k = 0; k < 8; ++k) {
                const float a = static_cast<float>(k) * pi / 4.0f;
                // Four points make a tooth: root, tip, tip, root. They span 0.6 of the 0.785
                // radians between teeth, and the line on to the next tooth forms the gap.
                for (auto [r, da] : {std::pair{0.26f, -0.3f}, {0.37f, -0.17f}, {0.37f, 0.17f}, {0.26f, 0.3f}})
                    rim.push_back(vec2(0.5f) + r * vec2(std::cos(a + da), std::sin(a + da)));
            }
            // Lines are stroked open, so the outline has to return to its first point.
            rim.push_back(rim.front());
            s.lines.push_back(std::move(rim));
            s.rings.push_back({{0.5f, 0.5f}, 0.1f});
            break;
        }
        case Icon::Close:
            s.lines.push_back({{0.28f, 0.28f}, {0.72f, 0.72f}});
            s.lines.push_back({{0.72f, 0.28f}, {0.28f, 0.72f}});
            break;
        case Icon::Back:
            s.lines.push_back({{0.6f, 0.24f}, {0.34f, 0.5f}, {0.6f, 0.76f}});
            break;
        case Icon::Plus:
            s.lines.push_back({{0.5f, 0.24f}, {0.5f, 0.76f}});
            s.lines.push_back({{0.24f, 0.5f}, {0.76f, 0.5f}});
            break;
        case Icon::Enlarge:  // four corners pointing out, as "full screen" does everywhere
            s.lines.push_back({{0.22f, 0.42f}, {0.22f, 0.22f}, {0.42f, 0.22f}});
            s.lines.push_back({{0.58f, 0.22f}, {0.78f, 0.22f}, {0.78f, 0.42f}});
            s.lines.push_back({{0.78f, 0.58f}, {0.78f, 0.78f}, {0.58f, 0.78f}});
            s.lines.push_back({{0.42f, 0.78f}, {0.22f, 0.78f}, {0.22f, 0.58f}});
            break;
        // Leaves the shape empty, so its distance stays at 1e9, far outside.
        case Icon::Count: break;
    }
    return s;
}

}  // namespace

Image make_icon(Icon icon, int size) {
    const Shape s = shape_of(icon);
    const float n = static_cast<float>(std::max(size, 1));
    // Dividing by n takes pixels to the unit square, and multiplying takes the distance back to
    // pixels, so the edge is equally soft at every size. At size 96, pixel position 48 maps to 0.5
    // and a stroke is 7.2 pixels wide.
    return paint(size, size, [&](vec2 p) { return coverage(shape_distance(p / n, s) * n); });
}

}  // namespace gfx
