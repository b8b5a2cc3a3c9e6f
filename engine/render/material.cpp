/*
 * Holds one value per shader parameter, with values_ running parallel to shader_->params(): an
 * index from findParam() serves both. The typed setters write through setParam(), which checks the
 * type, and the typed getters read through param().
 */
#include "engine/render/material.hpp"

#include <atomic>
#include <cassert>

#include "engine/core/log.hpp"

namespace engine {

namespace {
// Atomic, so materials made on different threads still draw different serials.
std::atomic<std::uint64_t> nextMaterialSerial{1};

// A value of another type also yields the fallback: getColor() on a vec3 parameter returns white
// instead of throwing.
template <class T>
T valueOr(const ParamValue* value, T fallback) {
    if (value == nullptr)
        return fallback;
    if (const T* typed = std::get_if<T>(value))
        return *typed;
    return fallback;
}
}  // namespace

Material::Material(std::string name, std::shared_ptr<const Shader> shader)
    : name_(std::move(name)), shader_(std::move(shader)), serial_(nextMaterialSerial++) {
    assert(shader_ && "a Material needs a shader");
    values_.reserve(shader_->params().size());
    for (const ParamDecl& decl : shader_->params())
        values_.push_back(decl.defaultValue);
}

// Going through the constructor gives the copy its own serial; the defaults it fills in are then
// overwritten.
std::shared_ptr<Material> Material::duplicate(std::string newName) const {
    auto copy = std::make_shared<Material>(std::move(newName), shader_);
    copy->values_ = values_;
    return copy;
}

bool Material::setParam(std::string_view name, const ParamValue& value) {
    const int index = shader_->findParam(name);
    if (index < 0) {
        logWarn("render", "material '" + name_ + "' has no parameter '" + std::string(name) + "'");
        return false;
    }
    const ParamType wanted = shader_->params()[index].type;
    const ParamType given = paramTypeOf(value);
    // The value is widened before it is stored, (1,0,0) becoming (1,0,0,1), because colorParams()
    // calls std::get<glm::vec4> on colour slots and would throw on a vec3.
    if (wanted == ParamType::Color && given == ParamType::Vec3) {
        values_[index] = glm::vec4(std::get<glm::vec3>(value), 1.0f);
        return true;
    }
    if (wanted != given) {
        logWarn("render", "material '" + name_ + "': parameter '" + std::string(name) + "' is a " +
                              paramTypeName(wanted) + ", not a " + paramTypeName(given));
        return false;
    }
    values_[index] = value;
    return true;
}

// The pointer aims into values_, which is not resized once the material is built, so it also sees
// later setParam() calls.
const ParamValue* Material::param(std::string_view name) const {
    const int index = shader_->findParam(name);
    return index < 0 ? nullptr : &values_[index];
}

float Material::getFloat(std::string_view name) const {
    return valueOr(param(name), 0.0f);
}
bool Material::getBool(std::string_view name) const {
    return valueOr(param(name), false);
}
glm::vec2 Material::getVec2(std::string_view name) const {
    return valueOr(param(name), glm::vec2{0.0f});
}
glm::vec4 Material::getColor(std::string_view name) const {
    return valueOr(param(name), glm::vec4{1.0f});
}
TextureRef Material::getTexture(std::string_view name) const {
    return valueOr(param(name), TextureRef{});
}

std::vector<std::pair<std::string, glm::vec4>> Material::colorParams() const {
    std::vector<std::pair<std::string, glm::vec4>> out;
    const auto& decls = shader_->params();
    for (std::size_t i = 0; i < decls.size(); ++i) {
        if (decls[i].type == ParamType::Color)
            out.emplace_back(decls[i].name, std::get<glm::vec4>(values_[i]));
    }
    return out;
}

}  // namespace engine
