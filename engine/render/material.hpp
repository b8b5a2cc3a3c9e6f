#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/render/shader.hpp"

namespace engine {

// A shader with its parameter values, shared by pointer between every object that draws with
// it: a change shows on all of them. duplicate() gives an independent copy for one object.
class Material {
public:
    // Every parameter starts at the shader's default.
    Material(std::string name, std::shared_ptr<const Shader> shader);
    Material(const Material&) = delete;
    Material& operator=(const Material&) = delete;

    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }
    const Shader& shader() const { return *shader_; }
    const std::shared_ptr<const Shader>& shaderPtr() const { return shader_; }

    // Same shader, same values, a new name; later changes on either side stay on that side.
    std::shared_ptr<Material> duplicate(std::string newName) const;

    bool hasParam(std::string_view name) const { return shader_->findParam(name) >= 0; }
    // An unknown name or a value of the wrong type is logged and ignored (false). A vec3 for a
    // colour is taken as opaque.
    bool setParam(std::string_view name, const ParamValue& value);
    void setFloat(std::string_view name, float value) { setParam(name, value); }
    void setBool(std::string_view name, bool value) { setParam(name, value); }
    void setVec2(std::string_view name, glm::vec2 value) { setParam(name, value); }
    void setVec3(std::string_view name, glm::vec3 value) { setParam(name, value); }
    void setColor(std::string_view name, glm::vec4 value) { setParam(name, value); }
    void setTexture(std::string_view name, std::string path) {
        setParam(name, TextureRef{std::move(path), 0});
    }
    void setTexture(std::string_view name, TextureId id) { setParam(name, TextureRef{{}, id}); }

    // Null for an unknown name.
    const ParamValue* param(std::string_view name) const;
    // The value, or the type's zero (white for a colour) when the name is unknown.
    float getFloat(std::string_view name) const;
    bool getBool(std::string_view name) const;
    glm::vec2 getVec2(std::string_view name) const;
    glm::vec4 getColor(std::string_view name) const;
    TextureRef getTexture(std::string_view name) const;

    // Values in the shader's declaration order.
    const std::vector<ParamValue>& values() const { return values_; }
    // The colour parameters by name, for tools that list what an object looks like.
    std::vector<std::pair<std::string, glm::vec4>> colorParams() const;

    // Distinct for every material made during the run; draw order groups by it.
    std::uint64_t serial() const { return serial_; }

private:
    std::string name_;
    std::shared_ptr<const Shader> shader_;
    std::vector<ParamValue> values_;
    std::uint64_t serial_;
};

}  // namespace engine
