#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/render/draw_list_2d.hpp"

namespace engine {

// Where a shader draws: on meshes of the 3D scene, or on quads of the 2D layer.
enum class ShaderStage { Spatial, Canvas };

enum class ParamType { Float, Bool, Vec2, Vec3, Color, Texture };

// A texture parameter names a resource path (loaded through the renderer's texture cache) or
// holds a texture the program made itself. An empty path and id 0 is plain white.
struct TextureRef {
    std::string path;
    TextureId id = 0;
    bool operator==(const TextureRef&) const = default;
};

using ParamValue = std::variant<float, bool, glm::vec2, glm::vec3, glm::vec4, TextureRef>;

struct ParamDecl {
    std::string name;
    ParamType type = ParamType::Float;
    ParamValue defaultValue;
};

const char* paramTypeName(ParamType type);
ParamType paramTypeOf(const ParamValue& value);

// The GLSL of a material and the parameters it declares. Bodies carry no #version line: the
// backend prepends the one of the context together with the declarations of its stage. A
// parameter is a uniform of the same name. An empty vertex body takes the stage's default.
class Shader {
public:
    Shader(std::string name, ShaderStage stage, std::string vertexBody, std::string fragmentBody,
           std::vector<ParamDecl> params);
    Shader(const Shader&) = delete;
    Shader& operator=(const Shader&) = delete;

    const std::string& name() const { return name_; }
    ShaderStage stage() const { return stage_; }
    const std::string& vertexBody() const { return vertexBody_; }
    const std::string& fragmentBody() const { return fragmentBody_; }
    const std::vector<ParamDecl>& params() const { return params_; }
    // Index into params(), or -1.
    int findParam(std::string_view name) const;
    // Distinct for every shader made during the run; renderers key their programs on it.
    std::uint64_t serial() const { return serial_; }

private:
    std::string name_;
    ShaderStage stage_;
    std::string vertexBody_;
    std::string fragmentBody_;
    std::vector<ParamDecl> params_;
    std::uint64_t serial_;
};

}  // namespace engine
