#pragma once

#include <string>

#include "engine/render/shader.hpp"

namespace engine::glsl {

// Shaders are written once for desktop GL 3.3 core and GLSL ES 3.00; the context's dialect is
// chosen here, and only here.
enum class Dialect { Gl33Core, Es300 };

// The #version line and, for ES, the default precisions.
std::string versionHeader(Dialect dialect);

enum class Kind { Vertex, Fragment };

// The full source of one stage of a material shader: version, the stage's declarations (the
// varyings, the canvas uniforms and helpers, the shared light), the material's uniforms, the
// body, whose `void fragment()` sets `fragColor`, and the main() that calls it.
std::string materialSource(Dialect dialect, const Shader& shader, Kind kind);

// A source of the engine's own that declares everything itself.
std::string plainSource(Dialect dialect, const char* body);

}  // namespace engine::glsl
