/*
 * GLSL that places 2D vertices with a matrix and multiplies the texture by the interpolated vertex
 * colour; neither source has a #version line, which ShaderProgram's header must supply.
 */
#include "engine/gfx/shaders_2d.hpp"

namespace gfx::shaders {

const char* const kSpriteVertex = R"(
layout(location = 0) in vec2 a_pos;
layout(location = 1) in vec2 a_uv;
layout(location = 2) in vec4 a_color;
uniform mat4 u_matrix;
out vec2 v_uv;
out vec4 v_color;
void main() {
    v_uv = a_uv;
    v_color = a_color;
    gl_Position = u_matrix * vec4(a_pos, 0.0, 1.0);
}
)";

const char* const kSpriteFragment = R"(
in vec2 v_uv;
in vec4 v_color;
uniform sampler2D u_texture;
out vec4 o_color;
void main() {
    o_color = texture(u_texture, v_uv) * v_color;
}
)";

}  // namespace gfx::shaders
