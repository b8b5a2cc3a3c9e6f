#pragma once

#include <string>
#include <vector>

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/core/node_3d.hpp"

namespace engine {

// Line segments in the node's own space, redrawn every frame until cleared: guides, outlines,
// debug rays. Lines are one pixel wide and depth tested against the scene.
class ImmediateLines3D : public Node3D {
public:
    struct Segment {
        glm::vec3 from;
        glm::vec3 to;
        glm::vec4 color;
    };

    explicit ImmediateLines3D(std::string name = "ImmediateLines3D");

    void addLine(const glm::vec3& from, const glm::vec3& to, const glm::vec4& color);
    void clear() { segments_.clear(); }
    const std::vector<Segment>& segments() const { return segments_; }

    const char* typeName() const override { return "ImmediateLines3D"; }

private:
    std::vector<Segment> segments_;
};

}  // namespace engine
