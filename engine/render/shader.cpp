/*
 * Shaders keep their bodies and parameter declarations unchanged from construction on, and each
 * takes its identity from one counter shared by the whole program.
 */
#include "engine/render/shader.hpp"

#include <atomic>

namespace engine {

namespace {
// Atomic, so that shaders constructed on different threads still get different serials; the first
// one gets 1.
std::atomic<std::uint64_t> nextShaderSerial{1};
}

const char* paramTypeName(ParamType type) {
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
            return "color";
        case ParamType::Texture:
            return "texture";
    }
    return "?";
}

// A glm::vec4 sits at index 4, so it comes out as Color.
ParamType paramTypeOf(const ParamValue& value) {
    // The variant's alternatives are in the order of ParamType.
    return static_cast<ParamType>(value.index());
}

Shader::Shader(std::string name, ShaderStage stage, std::string vertexBody,
               std::string fragmentBody, std::vector<ParamDecl> params)
    : name_(std::move(name)),
      stage_(stage),
      vertexBody_(std::move(vertexBody)),
      fragmentBody_(std::move(fragmentBody)),
      params_(std::move(params)),
      serial_(nextShaderSerial++) {}

// Searches in declaration order, so the first of two equal names wins.
int Shader::findParam(std::string_view name) const {
    for (std::size_t i = 0; i < params_.size(); ++i) {
        if (params_[i].name == name)
            return static_cast<int>(i);
    }
    return -1;
}

}  // namespace engine
