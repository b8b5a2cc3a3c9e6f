/*
 * GLSL text for three kinds of drawing: 3D surfaces, the 2D canvas and coloured lines. Each vertex
 * stage fixes its attribute locations, so vertex data has to be bound to the same slots. The
 * surface and canvas fragments define fragment() instead of main() and use names they do not
 * declare, so they compile only together with the text put in front of them.
 */
#include "engine/render/builtin_shaders.hpp"

namespace engine::builtin_shaders {

// OBJ texture coordinates grow upward while images are stored top row first, so v is flipped
// once here and material shaders sample in image space.
const char* const kSpatialVertex = R"(
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec3 a_normal;
layout(location = 2) in vec2 a_uv;
uniform mat4 u_model;
uniform mat4 u_viewProjection;
uniform mat3 u_normalMatrix;
out vec3 v_normal;
out vec2 v_uv;
out vec3 v_worldPosition;
void main() {
    vec4 world = u_model * vec4(a_position, 1.0);
    v_worldPosition = world.xyz;
    v_normal = u_normalMatrix * a_normal;
    v_uv = vec2(a_uv.x, 1.0 - a_uv.y);
    gl_Position = u_viewProjection * world;
}
)";

// Interpolation across a triangle shortens the normal, so it is normalised again for each pixel.
// Alpha is fixed at 1.
const char* const kPlainFragment = R"(
void fragment() {
    fragColor = vec4(albedo.rgb * spatialShade(normalize(v_normal)), 1.0);
}
)";

// Turns window pixels with y down into clip space with y up: in a 1280 by 720 viewport (0, 0)
// becomes (-1, 1) and (1280, 720) becomes (1, -1).
const char* const kCanvasVertex = R"(
layout(location = 0) in vec2 a_position;
layout(location = 1) in vec2 a_uv;
layout(location = 2) in vec4 a_color;
uniform vec2 u_viewport;
out vec2 v_uv;
out vec4 v_color;
out vec2 v_pixel;
void main() {
    v_uv = a_uv;
    v_color = a_color;
    v_pixel = a_position;
    gl_Position = vec4(a_position.x / u_viewport.x * 2.0 - 1.0,
                       1.0 - a_position.y / u_viewport.y * 2.0, 0.0, 1.0);
}
)";

const char* const kCanvasFragment = R"(
void fragment() {
    fragColor = canvasBaseColor();
}
)";

const char* const kLineVertex = R"(
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec4 a_color;
uniform mat4 u_viewProjection;
out vec4 v_color;
void main() {
    v_color = a_color;
    gl_Position = u_viewProjection * vec4(a_position, 1.0);
}
)";

const char* const kLineFragment = R"(
in vec4 v_color;
out vec4 fragColor;
void main() {
    fragColor = v_color;
}
)";

}  // namespace engine::builtin_shaders
