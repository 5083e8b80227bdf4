/*
 * Builds the GLSL text for meshes, sphere impostors and glass, and compiles none of it. The vertex
 * strings stand alone, and the fragment programs are joined from smaller pieces that meet only
 * through shared names: varyings, uniforms and macros. Since the preprocessor reads the joined
 * text from top to bottom, switches come first, then the source of colours and picture, the
 * optional sphere trace, the lighting helpers and at last a main(). A name changed in one piece
 * must be changed in the pieces that use it, as C++ sees only strings.
 */
#include "engine/gfx/shaders_3d.hpp"

#include <string>

namespace gfx::shaders {


// Per-draw version: the matrices are uniforms. World position is passed on because the fragment
// stage lights in world space, where u_camera_pos lies. Normals have their own matrix, since a
// non-uniform scale in u_model would tilt them off the surface. They are not normalised here,
// because interpolation would shorten them again; the fragment bodies do it per pixel. The three
// outputs must keep the names and types that kSurfaceBody and kGlassBody read.
const char* const kMeshVertex = R"(
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec3 a_normal;
layout(location = 2) in vec2 a_uv;
uniform mat4 u_model;
uniform mat4 u_view_proj;
uniform mat3 u_normal_matrix;
out vec3 v_world;
out vec3 v_normal;
out vec2 v_uv;
void main() {
    vec4 world = u_model * vec4(a_position, 1.0);
    v_world = world.xyz;
    v_normal = u_normal_matrix * a_normal;
    v_uv = a_uv;
    gl_Position = u_view_proj * world;
}
)";

// The same, with the model and normal matrices, colour, emissive, alpha and
// picture layer given per instance (Renderer3D's batched draws).
const char* const kMeshInstancedVertex = R"(
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec3 a_normal;
layout(location = 2) in vec2 a_uv;
layout(location = 3) in mat4 i_model;
layout(location = 7) in mat3 i_normal_matrix;
layout(location = 10) in vec4 i_color;
layout(location = 11) in vec4 i_emissive_alpha;
layout(location = 12) in float i_layer;
uniform mat4 u_view_proj;
out vec3 v_world;
out vec3 v_normal;
out vec2 v_uv;
flat out vec4 v_color;
flat out vec4 v_emissive_alpha;
flat out float v_layer;
flat out vec3 v_color_linear;
flat out vec3 v_emissive_linear;
void main() {
    // Once per instance what every pixel of it would work out alike.
    v_color_linear = pow(max(i_color.rgb, vec3(0.0)), vec3(2.2));
    v_emissive_linear = pow(max(i_emissive_alpha.rgb, vec3(0.0)), vec3(2.2));
    vec4 world = i_model * vec4(a_position, 1.0);
    v_world = world.xyz;
    v_normal = i_normal_matrix * a_normal;
    v_uv = a_uv;
    v_color = i_color;
    v_emissive_alpha = i_emissive_alpha;
    v_layer = i_layer;
    gl_Position = u_view_proj * world;
}
)";

// One quad per sphere, square to the line from the camera to its centre and as wide
// as the sphere's tangent cone there, so every pixel of its outline is covered.
const char* const kSphereInstancedVertex = R"(
layout(location = 0) in vec3 a_position;
layout(location = 3) in mat4 i_model;
layout(location = 10) in vec4 i_color;
layout(location = 11) in vec4 i_emissive_alpha;
layout(location = 12) in float i_layer;
uniform mat4 u_view_proj;
uniform vec3 u_camera_pos;
uniform float u_sphere_radius;
out vec3 v_on_quad;
flat out vec4 v_sphere;
flat out mat3 v_to_object;
flat out vec4 v_color;
flat out vec4 v_emissive_alpha;
flat out float v_layer;
flat out vec3 v_color_linear;
flat out vec3 v_emissive_linear;
void main() {
    v_color_linear = pow(max(i_color.rgb, vec3(0.0)), vec3(2.2));
    v_emissive_linear = pow(max(i_emissive_alpha.rgb, vec3(0.0)), vec3(2.2));
    vec3 centre = i_model[3].xyz;
    float scale = length(i_model[0].xyz);
    float r = u_sphere_radius * scale;
    vec3 to_centre = centre - u_camera_pos;
    float d = length(to_centre);
    vec3 f = to_centre / d;
    vec3 side = normalize(cross(abs(f.y) < 0.99 ? vec3(0.0, 1.0, 0.0) : vec3(1.0, 0.0, 0.0), f));
    vec3 up = cross(f, side);
    float half_width = 1.01 * r * d / sqrt(max(d * d - r * r, 1e-8));
    vec3 world = centre + (side * a_position.x + up * a_position.y) * half_width;
    v_on_quad = world;
    v_sphere = vec4(centre, r);
    v_to_object = transpose(mat3(i_model) / scale);
    v_color = i_color;
    v_emissive_alpha = i_emissive_alpha;
    v_layer = i_layer;
    gl_Position = u_view_proj * vec4(world, 1.0);
}
)";

namespace {

// Per draw: the material's colours as uniforms, the picture a plain texture.
const char* const kSurfaceSingle = R"(
uniform vec4 u_color;
uniform vec3 u_emissive;
uniform float u_alpha;
uniform sampler2D u_texture;
#define PICTURE(uv) texture(u_texture, uv)
#define COLOR_LINEAR to_linear(u_color.rgb)
#define EMISSIVE_LINEAR to_linear(u_emissive)
)";

// Per instance: the colours come flat from the vertex stage, the picture is a layer.
const char* const kSurfaceInstanced = R"(
flat in vec4 v_color;
flat in vec4 v_emissive_alpha;
flat in float v_layer;
uniform sampler2DArray u_pictures;
#define u_color v_color
#define u_emissive v_emissive_alpha.rgb
#define u_alpha v_emissive_alpha.a
#define PICTURE(uv) texture(u_pictures, vec3(uv, v_layer))
flat in vec3 v_color_linear;
flat in vec3 v_emissive_linear;
#define COLOR_LINEAR v_color_linear
#define EMISSIVE_LINEAR v_emissive_linear
)";

// The traced sphere of kSphereInstancedVertex: where the pixel's ray meets it, its
// normal, and the label's uv there with its screen gradients. A pixel whose ray
// misses takes the outline point nearest its ray, so the gradients stay smooth to
// the edge, and is discarded once they are known.
const char* const kSphereTrace = R"(
in vec3 v_on_quad;
flat in vec4 v_sphere;
flat in mat3 v_to_object;
uniform mat4 u_view_proj;

// gfx::label_uv with u mirrored (the views are mirrored): the azimuthal projection of
// the hemisphere the direction lies in (back: seen from -z).
vec2 label_uv(vec3 d, float back) {
    float x = d.x * back, z = d.z * back;
    float len = max(length(vec2(x, d.y)), 1e-6);
    float rho = acos(clamp(z, -1.0, 1.0)) * 0.31830988618;
    return vec2(0.5 - rho * x / len, 0.5 - rho * d.y / len);
}

bool trace_sphere(vec3 camera, out vec3 world, out vec3 normal, out vec2 uv, out vec2 uv_dx, out vec2 uv_dy) {
    vec3 dir = normalize(v_on_quad - camera);
    vec3 oc = camera - v_sphere.xyz;
    float b = dot(oc, dir);
    // From the nearest point of the ray, not b * b - c: the camera is far off.
    vec3 nearest = oc - b * dir;
    float r = v_sphere.w;
    float h = r * r - dot(nearest, nearest);
    float t = -b - sqrt(max(h, 0.0));
    world = camera + t * dir;
    normal = normalize(world - v_sphere.xyz);
    vec3 d = v_to_object * normal;
    bool is_back = d.z < 0.0;
#ifdef NEAREST_PICTURE
    // One level, nearest texel: no gradients wanted, only the pixel's own half.
    uv = label_uv(d, is_back ? -1.0 : 1.0);
    uv_dx = uv_dy = vec2(0.0);
#else
    // Both halves' uv everywhere, each smooth across the seam, so a pixel's gradient
    // is taken from its own half's formula even where its neighbours are on the other.
    vec2 front = label_uv(d, 1.0), back = label_uv(d, -1.0);
    vec2 fx = dFdx(front), fy = dFdy(front), bx = dFdx(back), by = dFdy(back);
    uv = is_back ? back : front;
    uv_dx = is_back ? bx : fx;
    uv_dy = is_back ? by : fy;
#endif
#ifndef BY_STENCIL
    vec4 clip = u_view_proj * vec4(world, 1.0);
    gl_FragDepth = clip.z / clip.w * 0.5 + 0.5;
#endif
    return h >= 0.0;
}
)";

// Shared by both fragment programs: light uniforms, gamma, tone curve and a
// small studio environment used for reflections.
const char* const kLightingCommon = R"(
uniform vec3 u_camera_pos;
uniform vec3 u_key_dir;
uniform vec3 u_key_color;
uniform vec3 u_fill_dir;
uniform vec3 u_fill_color;
uniform vec3 u_sky;
uniform vec3 u_ground;
uniform float u_exposure;

vec3 to_linear(vec3 c) { return pow(max(c, vec3(0.0)), vec3(2.2)); }
vec3 to_display(vec3 c) { return pow(clamp(c, 0.0, 1.0), vec3(1.0 / 2.2)); }

// Identity up to 0.8, then a smooth shoulder into white, so base colours stay
// true and only highlights are compressed.
vec3 tone(vec3 c) {
    c *= u_exposure;
    vec3 over = max(c - vec3(0.8), vec3(0.0));
    return min(c, vec3(0.8)) + 0.2 * (vec3(1.0) - exp(-over / 0.2));
}

// Ground / horizon / sky gradient plus a soft box towards the key light.
vec3 environment(vec3 dir) {
    float up = dir.y;
    vec3 horizon = mix(u_ground, u_sky, 0.5) * 1.4;
    vec3 c = up > 0.0 ? mix(horizon, u_sky * 1.8, smoothstep(0.0, 0.7, up))
                      : mix(horizon, u_ground, smoothstep(0.0, 0.4, -up));
    c += u_key_color * 2.5 * pow(max(dot(dir, u_key_dir), 0.0), 20.0);
    return c;
}

float blinn(vec3 n, vec3 l, vec3 v, float shininess) {
    vec3 h = normalize(l + v);
    // Fade out as the light goes behind the surface, so no highlight shows on the dark side.
    return pow(max(dot(n, h), 0.0), shininess) * smoothstep(0.0, 0.15, dot(n, l));
}
)";

// The main() of every surface program. It relies on earlier text for u_color, u_alpha,
// COLOR_LINEAR, EMISSIVE_LINEAR and PICTURE. When traced, the v_ names are locals filled by
// trace_sphere, and uv_dx and uv_dy must keep their names because the traced PICTURE macro picks
// them up here. The facing flip is left out then, as facing would describe the quad and not the
// sphere. Light is summed in linear space and encoded last. With exposure 1, a linear 1.0 leaves
// tone() as 0.8 + 0.2 * (1 - exp(-1)), about 0.93. Unlit colours skip tone() and so ignore
// exposure.
const char* const kSurfaceBody = R"(
#ifndef TRACED
in vec3 v_world;
in vec3 v_normal;
in vec2 v_uv;
#endif
uniform int u_flip_v;
uniform float u_shininess;
uniform float u_specular;
uniform float u_reflectivity;
out vec4 o_color;

// One program per kind (TEXTURED, UNLIT, UNTINTED): a software rasterizer runs both sides
// of a branch, so what a material does not use is left out, not skipped.
void main() {
#ifdef TRACED
    vec3 v_world, v_normal;
    vec2 v_uv, uv_dx, uv_dy;
#ifdef BY_STENCIL
    trace_sphere(u_camera_pos, v_world, v_normal, v_uv, uv_dx, uv_dy);
#else
    if (!trace_sphere(u_camera_pos, v_world, v_normal, v_uv, uv_dx, uv_dy)) discard;
#endif
#endif
#ifdef TEXTURED
    vec2 uv = u_flip_v == 1 ? vec2(v_uv.x, 1.0 - v_uv.y) : v_uv;
    vec4 texel = PICTURE(uv);
#else
    vec4 texel = vec4(1.0);
#endif
    vec3 albedo = COLOR_LINEAR * to_linear(texel.rgb);
    float alpha = u_color.a * texel.a * u_alpha;
    vec3 emissive = EMISSIVE_LINEAR;
#if defined(UNLIT) && defined(UNTINTED)
    // White and nothing added: to display and back is the picture itself.
    o_color = vec4(texel.rgb, alpha);
#elif defined(UNLIT)
    o_color = vec4(to_display(albedo + emissive), alpha);
#else
    vec3 n = normalize(v_normal);
#ifndef TRACED
    if (!gl_FrontFacing) n = -n;
#endif
    vec3 v = normalize(u_camera_pos - v_world);

    vec3 ambient = mix(u_ground, u_sky, n.y * 0.5 + 0.5);
    vec3 light = ambient + u_key_color * max(dot(n, u_key_dir), 0.0)
               + u_fill_color * max(dot(n, u_fill_dir), 0.0);
    vec3 color = albedo * light;

    color += u_specular * (u_key_color * blinn(n, u_key_dir, v, u_shininess)
                         + 0.5 * u_fill_color * blinn(n, u_fill_dir, v, u_shininess));

    float fresnel = pow(1.0 - max(dot(n, v), 0.0), 5.0);
    color += environment(reflect(-v, n)) * u_reflectivity * mix(0.05, 1.0, fresnel);

    o_color = vec4(to_display(tone(color + emissive)), alpha);
#endif
}
)";

// Writes premultiplied colour, so the blend must not multiply by alpha again. Tint, reflection and
// highlight are summed already weighted, then divided by a so that tone and gamma act on the
// straight colour, and multiplied by a once more. The discard has to precede that division,
// because a can be zero. The highlight also raises a, or a glint on nearly clear glass would
// vanish. With u_reflectivity 1, reflection is 0.04 face-on, about 0.21 at ndv 0.5 and 1.0 at the
// rim.
const char* const kGlassBody = R"(
in vec3 v_world;
in vec3 v_normal;
in vec2 v_uv;
uniform vec4 u_color;
uniform float u_shininess;
uniform float u_specular;
uniform float u_reflectivity;
uniform float u_alpha;
out vec4 o_color;

void main() {
    vec3 n = normalize(v_normal);
    bool front = gl_FrontFacing;
    if (!front) n = -n;
    vec3 v = normalize(u_camera_pos - v_world);
    float ndv = clamp(dot(n, v), 0.0, 1.0);

    // Broader than Schlick so the rim reads clearly at phone sizes.
    float rim = pow(1.0 - ndv, 2.5);
    float body = u_color.a * u_alpha;
    float reflect_amount = clamp(u_reflectivity * (0.04 + 0.96 * rim), 0.0, 1.0);
    vec3 env = environment(reflect(-v, n));

    vec3 highlight = u_specular * (u_key_color * blinn(n, u_key_dir, v, u_shininess)
                   + 0.5 * u_fill_color * blinn(n, u_fill_dir, v, u_shininess * 0.5));
    // The far wall, seen through the near one, is fainter.
    float face = front ? 1.0 : 0.55;

    vec3 premul = (to_linear(u_color.rgb) * body * (u_sky + u_key_color * 0.5)
                 + env * reflect_amount + highlight) * face;
    float a = clamp((body + reflect_amount * 0.85) * face
                    + max(highlight.r, max(highlight.g, highlight.b)), 0.0, 1.0);
    if (a <= 0.0001) discard;
    // Blending happens on display-encoded values, as for every other layer.
    vec3 straight = tone(premul / a);
    o_color = vec4(to_display(straight) * a, a);
}
)";

}  // namespace

// Uses the same trace as the shaded pass, so both agree on the outline and the hit point.
// BY_STENCIL is not defined here, so trace_sphere writes gl_FragDepth from the sphere's surface
// instead of the flat quad's depth. Pixels whose ray misses are discarded and leave neither depth
// nor stencil behind. It needs the outputs of kSphereInstancedVertex.
std::string sphere_depth_fragment() {
    // kSphereTrace takes the camera as a parameter and doesn't declare it. The surface programs
    // get u_camera_pos from kLightingCommon, which is not part of this one, so it is declared
    // here.
    return std::string(kSphereTrace) + R"(
uniform vec3 u_camera_pos;
void main() {
    vec3 world, normal;
    vec2 uv, uv_dx, uv_dy;
    if (!trace_sphere(u_camera_pos, world, normal, uv, uv_dx, uv_dy)) discard;
}
)";
}

// The flags are not independent. traced needs instanced, because its PICTURE macros name
// u_pictures and v_layer, which only kSurfaceInstanced declares. untinted changes the result only
// together with unlit, and shaded_by_stencil and nearest_picture only together with traced. Other
// pairings just add a define that nothing tests.
std::string surface_fragment(bool instanced, bool textured, bool unlit, bool untinted, bool traced,
                             bool shaded_by_stencil, bool nearest_picture) {
    std::string s;
    // Removes both the gl_FragDepth write in kSphereTrace and the discard in kSurfaceBody. A ray
    // that misses is then shaded as the nearest outline point, so the stencil must already have
    // masked those pixels out.
    if (shaded_by_stencil) s += "#define BY_STENCIL 1\n";
    // Makes trace_sphere return zero gradients, which is why the same flag must also choose the
    // textureLod macro below.
    if (nearest_picture) s += "#define NEAREST_PICTURE 1\n";
    // Without it the texel is plain white, so albedo is the base colour and alpha is u_color.a *
    // u_alpha.
    if (textured) s += "#define TEXTURED 1\n";
    if (unlit) s += "#define UNLIT 1\n";
    if (untinted) s += "#define UNTINTED 1\n";
    // Both strings offer the same names, one through uniforms and the other through macros over
    // flat varyings, so a single kSurfaceBody serves both. COLOR_LINEAR may mention to_linear
    // before it is declared, since a macro is expanded only where it is used.
    s += instanced ? kSurfaceInstanced : kSurfaceSingle;
    // Both surface strings have already defined PICTURE, and GLSL rejects a second definition with
    // a different body, hence the #undef before the new one.
    if (traced) {
        // The picture at its one level, or with the traced uv's own gradients.
        s += "#define TRACED 1\n#undef PICTURE\n";
        // Plain texture() would derive its gradients from the chosen uv, which jumps where the two
        // halves of the sphere meet, and would pick a far too small mip level along that seam. The
        // explicit gradients come from one half's formula and stay smooth there.
        s += nearest_picture ? "#define PICTURE(uv) textureLod(u_pictures, vec3(uv, v_layer), 0.0)\n"
                             : "#define PICTURE(uv) textureGrad(u_pictures, vec3(uv, v_layer), uv_dx, uv_dy)\n";
        // GLSL needs a function declared before its call, so the trace goes in ahead of the body.
        s += kSphereTrace;
    }
    // The lighting text must precede the body, which calls its functions and reads its uniforms.
    return s + kLightingCommon + kSurfaceBody;
}
// No surface string is added, because kGlassBody declares u_color and u_alpha itself and would
// clash with one. As it reads them as uniforms, it pairs with kMeshVertex.
std::string glass_fragment() { return std::string(kLightingCommon) + kGlassBody; }

}  // namespace gfx::shaders
