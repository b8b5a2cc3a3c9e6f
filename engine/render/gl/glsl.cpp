/*
 * Builds the GLSL text of one material stage as a single string. The version header comes first
 * because GLSL allows only comments and white space ahead of #version. A vertex stage then gets
 * just its body, the shader's own or the built-in one. A fragment stage gets the prelude for its
 * stage, the parameter uniforms, the body and a closing main() that turns the prelude's fragColor
 * into the real output.
 */
#include "engine/render/gl/glsl.hpp"

#include "engine/render/builtin_shaders.hpp"

namespace engine::glsl {

namespace {

// fragColor is an ordinary global; the output o_color is declared after the body. With unit
// normals, a floor (0,1,0) shades to 1.0, a south wall (0,0,1) to 0.75 and a north wall to 0.6.
const char* const kSpatialFragmentPrelude = R"(
in vec3 v_normal;
in vec2 v_uv;
in vec3 v_worldPosition;
vec4 fragColor;
// One light for every 3D material: faces turned up get it all, walls less, and walls facing
// the viewer (south, +z) more than those facing away, so a tilted slab reads as solid.
float spatialShade(vec3 n) {
    float up = clamp(n.y, 0.0, 1.0);
    float south = clamp(n.z, 0.0, 1.0);
    float side = 1.0 - abs(n.y);
    return 0.6 + 0.4 * up + 0.15 * south * side;
}
)";

const char* const kCanvasFragmentPrelude = R"(
in vec2 v_uv;
in vec4 v_color;
in vec2 v_pixel;
vec4 fragColor;
uniform sampler2D u_texture;
uniform bool u_alphaMask;
uniform vec2 u_origin;
uniform float u_scale;
// The quad's own look, straight alpha: texel times vertex colour, or the colour with a glyph's
// coverage. Textures are stored premultiplied, so filtering never darkens a soft edge.
vec4 canvasBaseColor() {
    vec4 t = texture(u_texture, v_uv);
    if (u_alphaMask) return vec4(v_color.rgb, v_color.a * t.r);
    vec3 rgb = t.a > 0.0 ? t.rgb / t.a : vec3(0.0);
    return v_color * vec4(rgb, t.a);
}
// Coordinates in the space the draw list gave the material (a control's own units).
vec2 canvasLocal() {
    return (v_pixel - u_origin) / u_scale;
}
)";

// Color is four floats on the GPU, unlike Vec3, which matches the glm::vec4 a colour parameter
// holds.
const char* glslType(ParamType type) {
    switch (type) {
        case ParamType::Float:
            return "float";
        case ParamType::Bool:
            return "bool";
        case ParamType::Vec2:
            return "vec2";
        case ParamType::Vec3:
            return "vec3";
        case ParamType::Color:
            return "vec4";
        case ParamType::Texture:
            return "sampler2D";
    }
    return "float";
}

}  // namespace

std::string versionHeader(Dialect dialect) {
    if (dialect == Dialect::Es300) {
        return "#version 300 es\nprecision highp float;\nprecision highp int;\n";
    }
    return "#version 330 core\n";
}

std::string plainSource(Dialect dialect, const char* body) {
    return versionHeader(dialect) + body;
}

std::string materialSource(Dialect dialect, const Shader& shader, Kind kind) {
    const bool spatial = shader.stage() == ShaderStage::Spatial;
    std::string out = versionHeader(dialect);
    if (kind == Kind::Vertex) {
        // This branch returns before the parameter uniforms are written, so a custom vertex body
        // must declare those it reads, as well as outputs matching the prelude's inputs.
        if (!shader.vertexBody().empty()) {
            out += shader.vertexBody();
        } else {
            out += spatial ? builtin_shaders::kSpatialVertex : builtin_shaders::kCanvasVertex;
        }
        return out;
    }
    out += spatial ? kSpatialFragmentPrelude : kCanvasFragmentPrelude;
    // Names go in verbatim, so each must be a valid GLSL identifier that the prelude does not
    // already declare.
    for (const ParamDecl& param : shader.params()) {
        out += "uniform ";
        out += glslType(param.type);
        out += ' ';
        out += param.name;
        out += ";\n";
    }
    // Restarts line numbering so that compile errors in the body count from the first line of the
    // material's own source.
    out += "#line 1\n";
    out += shader.fragmentBody();
    // Materials write straight alpha; the 2D layer blends premultiplied.
    out +=
        spatial
            ? "\nout vec4 o_color;\nvoid main() {\n    fragment();\n    o_color = fragColor;\n}\n"
            : "\nout vec4 o_color;\nvoid main() {\n    fragment();\n"
              "    o_color = vec4(fragColor.rgb * fragColor.a, fragColor.a);\n}\n";
    return out;
}

}  // namespace engine::glsl
