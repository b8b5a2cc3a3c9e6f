#pragma once

#include <string>

#include <glm/vec4.hpp>

#include "engine/core/node.hpp"

namespace engine {

// The scene's surroundings: the colour the frame is cleared to behind every 3D object. The
// first visible Environment of the drawn tree wins; without one the renderer's own clear
// colour is used.
class Environment : public Node {
public:
    explicit Environment(std::string name = "Environment");

    const glm::vec4& backgroundColor() const { return background_; }
    void setBackgroundColor(const glm::vec4& color) { background_ = color; }

    const char* typeName() const override { return "Environment"; }

private:
    glm::vec4 background_{0.3f, 0.3f, 0.3f, 1.0f};
};

}  // namespace engine
