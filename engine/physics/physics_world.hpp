#pragma once

#include <cstdint>
#include <functional>
#include <glm/mat3x3.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <memory>
#include <optional>
#include <vector>

#include "engine/physics/triangle_mesh_shape.hpp"

namespace engine {

class Node;
class Node3D;

struct RayHit {
    glm::vec3 point{0.0f};
    // Unit normal of the hit triangle, facing the ray's origin.
    glm::vec3 normal{0.0f};
    float distance = 0.0f;
    Node* body = nullptr;
    std::uint32_t bodyId = 0;
};

// The simple volume of a trigger area, in the area's local space.
struct AreaShape {
    enum class Kind { Sphere, Box };
    Kind kind = Kind::Sphere;
    float radius = 1.0f;
    glm::vec3 halfExtents{1.0f};

    static AreaShape sphere(float radius) { return {Kind::Sphere, radius, glm::vec3(radius)}; }
    static AreaShape box(const glm::vec3& halfExtents) { return {Kind::Box, 0.0f, halfExtents}; }
};

struct TapHit {
    Node* owner = nullptr;
    std::uint32_t areaId = 0;
};

// Collision queries of one scene: rays against static triangle meshes, trigger areas that
// report entering and leaving each other, and a point test against 2D tap rectangles. One per
// scene tree, handed to whatever needs it. Ids are never 0 and never reused.
class PhysicsWorld {
  public:
    using BodyId = std::uint32_t;
    using AreaId = std::uint32_t;
    using TapAreaId = std::uint32_t;
    // The other area's owner is given too, since a removed area can no longer be looked up.
    using OverlapHandler = std::function<void(AreaId other, Node* otherOwner, bool entered)>;
    static constexpr std::uint32_t kAllLayers = 0xffffffffu;
    static constexpr std::size_t kMaxTapHits = 32;

    PhysicsWorld();
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // Static bodies. A body with a transform source follows that node's global transform,
    // read when a query needs it (the source must outlive the body or be cleared).
    BodyId addStaticBody(std::shared_ptr<const TriangleMeshShape> shape, const glm::mat4& transform,
                         std::uint32_t layer, Node* owner);
    void removeBody(BodyId id);
    void setBodyShape(BodyId id, std::shared_ptr<const TriangleMeshShape> shape);
    void setBodyTransform(BodyId id, const glm::mat4& transform);
    void setBodyTransformSource(BodyId id, const Node3D* source);
    void setBodyLayer(BodyId id, std::uint32_t layer);
    std::size_t bodyCount() const;

    // Nearest hit of the segment from origin along direction (any length, not zero) over
    // `length`, against bodies whose layer shares a bit with `mask`.
    std::optional<RayHit> intersectRay(const glm::vec3& origin, const glm::vec3& direction,
                                       float length, std::uint32_t mask = kAllLayers) const;
    // The same answer found by testing every triangle of every body: the yardstick for the
    // hierarchy, in tests and benchmarks.
    std::optional<RayHit> intersectRayEveryTriangle(const glm::vec3& origin,
                                                    const glm::vec3& direction, float length,
                                                    std::uint32_t mask = kAllLayers) const;

    // Trigger areas. Area A hears of area B when A's mask shares a bit with B's layer. The
    // handler runs from updateAreas() and, for an area removed while overlapping, from
    // removeArea(). Boxes are tested by their world-space bounding boxes.
    AreaId addArea(const AreaShape& shape, const glm::mat4& transform, std::uint32_t layer,
                   std::uint32_t mask, Node* owner, OverlapHandler handler);
    void removeArea(AreaId id);
    void setAreaShape(AreaId id, const AreaShape& shape);
    void setAreaTransform(AreaId id, const glm::mat4& transform);
    void setAreaTransformSource(AreaId id, const Node3D* source);
    void setAreaLayers(AreaId id, std::uint32_t layer, std::uint32_t mask);
    Node* areaOwner(AreaId id) const;
    bool areasOverlap(AreaId a, AreaId b) const;
    // Compares every pair once and reports what began or ended overlapping since last time.
    void updateAreas();
    // updateAreas() at most once per frame, however many areas ask for it.
    void updateAreasForFrame(std::uint64_t frame);

    // 2D tap areas: a rectangle (centre, half extents) in the area's own space, placed on the
    // screen by a 2D affine transform (which may shear), in window pixels.
    TapAreaId addTapArea(const glm::vec2& centre, const glm::vec2& halfExtents,
                         const glm::mat3& transform, std::uint32_t layer, Node* owner);
    void removeTapArea(TapAreaId id);
    void setTapArea(TapAreaId id, const glm::vec2& centre, const glm::vec2& halfExtents,
                    const glm::mat3& transform);
    void setTapAreaEnabled(TapAreaId id, bool enabled);
    void setTapAreaLayer(TapAreaId id, std::uint32_t layer);
    // Tap areas containing the point, topmost first: later in tree order is drawn later and so
    // on top; areas outside a tree count as added order. With `under`, only areas whose owner
    // lies below that node. At most maxResults (and never more than 32).
    std::vector<TapHit> intersectPoint(const glm::vec2& point, std::uint32_t mask = kAllLayers,
                                       std::size_t maxResults = kMaxTapHits,
                                       const Node* under = nullptr) const;

    // Expires with the world, so that bodies outliving it do not reach into it.
    std::weak_ptr<const void> lifetime() const { return lifetime_; }

  private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
    std::shared_ptr<const void> lifetime_;
};

}  // namespace engine
