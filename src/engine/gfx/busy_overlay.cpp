/*
 * Dims the canvas, then draws one ring texture twice in a centred box: whole as the track, and as
 * a radial slice for the moving arc. The animation derives from t alone, so draw keeps no state
 * between frames.
 */
#include "engine/gfx/busy_overlay.hpp"

#include <cmath>

#include <glm/gtc/constants.hpp>

#include "engine/gfx/renderer2d.hpp"
#include "engine/gfx/sprites.hpp"

namespace gfx {

BusyOverlay::BusyOverlay() : ring_(make_ring(128, 16.0f), TextureOptions{true, true, Wrap::Clamp}) {}

void BusyOverlay::draw(Renderer2D& r, float w, float h, float t, const BusyOverlayStyle& style) const {
    r.draw(&r.white_texture(), {0.0f, 0.0f, w, h}, style.dim);
    const float s = style.ring_size;
    const Rect box{(w - s) * 0.5f, (h - s) * 0.5f, s, s};
    r.draw(&ring_, box, style.track);

    const float two_pi = glm::two_pi<float>();
    const float phase = t * style.turns_per_second;
    // The arc's length breathes between 10% and 70% of the circle while its
    // head keeps turning, the usual material-style spinner.
    const float breathe = 0.5f - 0.5f * std::cos(phase * two_pi * 0.5f);
    // breathe is 0 at phase 0, 1 at phase 1 and 0 again at phase 2, so one cycle of the length
    // takes two turns.
    const float amount = 0.1f + 0.6f * breathe;
    const float start = std::fmod(phase * two_pi + breathe * two_pi * 0.35f, two_pi);
    r.draw(&ring_, box, style.arc, {0, 0, 1, 1}, Fill{FillMode::Radial360, amount, false, start});
}

}  // namespace gfx
