/*
 * Charges time, vertices, draws and samples to named parts: open selects a part, add_draw counts
 * into it, and close waits for GL and books the rest.
 */
#include "engine/gfx/pass_probe.hpp"

#include <chrono>

#include "engine/gfx/gl.hpp"
#include "engine/gfx/gl_api.hpp"

namespace gfx {

namespace {
double now_seconds() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}
}  // namespace

PassProbe::PassProbe() : counting_(!context_is_gles()) {
    if (counting_) glGenQueries(1, &query_);
}

PassProbe::~PassProbe() {
    if (query_) glDeleteQueries(1, &query_);
}

void PassProbe::open(const std::string& part) {
    close();
    glFinish();
    // Map entries don't move on later insertions, so the pointer stays good while the part is
    // open. Reopening a name adds to its earlier totals.
    open_ = &parts_[part];
    if (counting_) glBeginQuery(GL_SAMPLES_PASSED, query_);
    started_ = now_seconds();
}

void PassProbe::add_draw(std::int64_t vertices) {
    if (!open_) return;
    open_->vertices += vertices;
    ++open_->draws;
}

void PassProbe::close() {
    if (!open_) return;
    glFinish();
    open_->seconds += now_seconds() - started_;
    if (counting_) {
        glEndQuery(GL_SAMPLES_PASSED);
        GLuint64 samples = 0;
        // Asking for the result waits until it is available.
        glGetQueryObjectui64v(query_, GL_QUERY_RESULT, &samples);
        open_->samples += static_cast<std::int64_t>(samples);
    }
    open_ = nullptr;
}

}  // namespace gfx
