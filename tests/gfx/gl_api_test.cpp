#include <gtest/gtest.h>

#include <string>

#include "engine/gfx/gl_api.hpp"
#include "gfx/gl_test_context.hpp"
#include "platform/window.hpp"

namespace {

using gfx_test::GlTest;

// The suite runs twice, once with PLINKORA_GLES=1: each run must really be on
// the context it claims, and the shaders get that context's header.
TEST_F(GlTest, ContextKindAndShaderHeaderFollowTheSwitch) {
    const bool es = plat::gles_from_environment();
    EXPECT_EQ(gfx::context_is_gles(), es);
    const std::string header = gfx::shader_header();
    EXPECT_EQ(header.rfind(es ? "#version 300 es\n" : "#version 330 core\n", 0), 0u) << header;
    EXPECT_EQ(header.find("precision highp float;") != std::string::npos, es) << header;
}

}  // namespace
