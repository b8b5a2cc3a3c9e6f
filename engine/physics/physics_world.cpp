/*
 * Keeps three separate collections: mesh bodies for ray queries, trigger areas for overlap events
 * and 2D rectangles for taps. Ray queries first pull changed node transforms and rebuild the tree
 * over the bodies if needed, then test meshes in their own space. Areas are compared only in
 * updateAreas(), which tells the listeners' handlers what differs from the recorded overlaps. Area
 * setters therefore show their effect at the next update, while tap queries read the current
 * rectangles directly.
 */
#include "engine/physics/physics_world.hpp"

#include <algorithm>
#include <cmath>
#include <glm/common.hpp>
#include <glm/geometric.hpp>
#include <glm/mat3x3.hpp>
#include <glm/matrix.hpp>
#include <set>
#include <unordered_map>

#include "engine/core/log.hpp"
#include "engine/core/node.hpp"
#include "engine/core/node_3d.hpp"
#include "engine/core/owner_lifetime.hpp"

namespace engine {

namespace {
// A node's position in its tree as the chain of child indexes from the top; comparing two
// chains gives tree order.
std::vector<std::size_t> treePosition(const Node* n) {
    // The climb collects indexes from the node upwards, so they are reversed at the end: index 0
    // under a parent with index 2 is collected as {0, 2} and returned as {2, 0}. The top node
    // itself gives an empty chain.
    std::vector<std::size_t> chain;
    for (; n && n->parent(); n = n->parent()) {
        chain.push_back(n->indexInParent());
    }
    std::reverse(chain.begin(), chain.end());
    return chain;
}

// Under rotation any corner can become an extreme, so all eight are transformed. The bits of i
// choose the corner: i = 5 (binary 101) takes max.x, min.y and max.z.
Aabb transformBox(const Aabb& local, const glm::mat4& m) {
    Aabb out;
    // An empty box has its limits inverted; taking corners from them would produce a huge box
    // instead of an empty one.
    if (local.empty()) {
        return out;
    }
    for (int i = 0; i < 8; ++i) {
        const glm::vec3 corner((i & 1) ? local.max.x : local.min.x,
                               (i & 2) ? local.max.y : local.min.y,
                               (i & 4) ? local.max.z : local.min.z);
        out.extend(glm::vec3(m * glm::vec4(corner, 1.0f)));
    }
    return out;
}

bool finite(const glm::vec3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

// The unit direction of a ray query, or nothing for a ray that cannot hit anything.
std::optional<glm::vec3> rayDirection(const glm::vec3& origin, const glm::vec3& direction,
                                      float length) {
    const float dirLength = glm::length(direction);
    // The comparisons are negated so that a NaN length is rejected too. An infinite ray length
    // passes, but not an infinite origin or direction.
    if (!(dirLength > 0.0f) || !(length > 0.0f) || !finite(origin) || !finite(direction)) {
        return std::nullopt;
    }
    return direction / dirLength;
}

// A transform source read only while its node lives.
struct Source {
    const Node3D* node = nullptr;
    std::weak_ptr<const void> life;
    std::uint64_t version = 0;

    void set(const Node3D* n) {
        node = n;
        life = n ? n->lifetime() : std::weak_ptr<const void>{};
        version = 0;
    }
    // The node's new global transform when it changed since last read.
    std::optional<glm::mat4> poll() {
        // The lifetime is tested before the node is touched. Once the node is gone, poll() yields
        // nothing and the body or area stays at its last transform.
        if (!node || life.expired()) {
            return std::nullopt;
        }
        const std::uint64_t v = node->transformVersion();
        if (v == version) {
            return std::nullopt;
        }
        version = v;
        return node->globalTransform();
    }
};
}  // namespace

// The lookups body(), area() and tap() return pointers into vectors, so a pointer holds only until
// the next add or remove in that collection. Ids count up from 1 and are not reused when something
// is removed.
struct PhysicsWorld::Impl {
    struct Body {
        BodyId id = 0;
        std::shared_ptr<const TriangleMeshShape> shape;
        glm::mat4 transform{1.0f};
        glm::mat4 inverse{1.0f};
        glm::mat3 normalMatrix{1.0f};
        Aabb worldBox;
        std::uint32_t layer = 1;
        Node* owner = nullptr;
        Source source;
    };
    struct Area {
        AreaId id = 0;
        AreaShape shape;
        glm::mat4 transform{1.0f};
        std::uint32_t layer = 1;
        std::uint32_t mask = 1;
        Node* owner = nullptr;
        OverlapHandler handler;
        Source source;
    };
    struct TapArea {
        TapAreaId id = 0;
        glm::vec2 centre{0.0f};
        glm::vec2 halfExtents{0.0f};
        glm::mat3 inverse{1.0f};
        bool invertible = true;
        bool enabled = true;
        std::uint32_t layer = 1;
        Node* owner = nullptr;
        OwnerLifetime ownerLife;
    };

    std::vector<Body> bodies;
    // Maps a body's id to its position in bodies; removeBody() moves bodies around and must keep
    // it in step.
    std::unordered_map<BodyId, std::size_t> bodyIndex;
    BodyId nextBody = 1;
    // Set whenever a world box or a position in bodies changes, because the tree refers to bodies
    // by position. syncBodies() clears it after rebuilding.
    bool bodiesDirty = true;
    Bvh top;
    // Number of bodies with a source node set, so that worlds of purely fixed bodies skip polling.
    std::size_t sourcedBodies = 0;

    std::vector<Area> areas;
    AreaId nextArea = 1;
    // (listener, other): listener has been told that other overlaps it.
    std::set<std::pair<AreaId, AreaId>> overlaps;
    // Starts at the largest value so that frame 0 is not mistaken for one already handled.
    std::uint64_t lastAreaFrame = ~0ull;

    std::vector<TapArea> taps;
    TapAreaId nextTap = 1;

    Body* body(BodyId id) {
        auto it = bodyIndex.find(id);
        if (it == bodyIndex.end()) {
            logError("physics", "no body " + std::to_string(id));
            return nullptr;
        }
        return &bodies[it->second];
    }
    Area* area(AreaId id) {
        for (auto& a : areas) {
            if (a.id == id) {
                return &a;
            }
        }
        logError("physics", "no area " + std::to_string(id));
        return nullptr;
    }
    TapArea* tap(TapAreaId id) {
        for (auto& t : taps) {
            if (t.id == id) {
                return &t;
            }
        }
        logError("physics", "no tap area " + std::to_string(id));
        return nullptr;
    }

    // Recomputes everything derived from the transform and the shape, so it must run when either
    // changes; the caller marks the tree dirty. Normals need the inverse transpose to stay
    // perpendicular under uneven scale: with scale (2, 1, 1) they are multiplied by (0.5, 1, 1)
    // and normalised later.
    static void place(Body& b, const glm::mat4& m) {
        b.transform = m;
        b.inverse = glm::inverse(m);
        b.normalMatrix = glm::transpose(glm::mat3(b.inverse));
        b.worldBox = b.shape ? transformBox(b.shape->bounds(), m) : Aabb{};
    }

    // Must run before each ray query, since source nodes move without notifying the world. Several
    // changes between two queries cost a single rebuild.
    void syncBodies() {
        if (sourcedBodies > 0) {
            for (auto& b : bodies) {
                if (auto m = b.source.poll()) {
                    place(b, *m);
                    bodiesDirty = true;
                }
            }
        }
        if (bodiesDirty) {
            std::vector<Aabb> boxes(bodies.size());
            for (std::size_t i = 0; i < bodies.size(); ++i) {
                boxes[i] = bodies[i].worldBox;
            }
            top.build(boxes);
            bodiesDirty = false;
        }
    }

    RayHit makeHit(const Body& b, const TriangleMeshShape::Hit& h, const glm::vec3& origin,
                   const glm::vec3& dir) const {
        RayHit hit;
        hit.distance = h.distance;
        hit.point = origin + dir * h.distance;
        glm::vec3 n = b.normalMatrix * h.normal;
        const float len = glm::length(n);
        // A normal that collapses to zero length is replaced by one pointing straight back along
        // the ray.
        n = len > 0.0f ? n / len : -dir;
        // Flips the normal when it points along the ray, so the reported one faces the side the
        // ray came from, whichever way the triangle is wound.
        hit.normal = glm::dot(n, dir) > 0.0f ? -n : n;
        hit.body = b.owner;
        hit.bodyId = b.id;
        return hit;
    }

    // World-aligned bounds of the area, used both for the sweep and as the box's shape in
    // touching(). A sphere is bounded by its world centre plus and minus its scaled radius.
    static Aabb areaBox(const Area& a) {
        if (a.shape.kind == AreaShape::Kind::Box) {
            Aabb local;
            local.extend(-a.shape.halfExtents);
            local.extend(a.shape.halfExtents);
            return transformBox(local, a.transform);
        }
        const glm::vec3 c(a.transform[3]);
        const float r = sphereRadius(a);
        Aabb box;
        box.extend(c - glm::vec3(r));
        box.extend(c + glm::vec3(r));
        return box;
    }
    // The lengths of the first three columns are the scales per axis. A sphere stays a sphere by
    // taking the largest: radius 2 under scales 1, 3 and 2 becomes 6.
    static float sphereRadius(const Area& a) {
        const float sx = glm::length(glm::vec3(a.transform[0]));
        const float sy = glm::length(glm::vec3(a.transform[1]));
        const float sz = glm::length(glm::vec3(a.transform[2]));
        return a.shape.radius * std::max({sx, sy, sz});
    }
    static bool touching(const Area& a, const Aabb& boxA, const Area& b, const Aabb& boxB) {
        if (!boxA.overlaps(boxB)) {
            return false;
        }
        const bool sa = a.shape.kind == AreaShape::Kind::Sphere;
        const bool sb = b.shape.kind == AreaShape::Kind::Sphere;
        if (sa && sb) {
            // Squared distances avoid a root, and exact contact counts: radii 1 and 2 with centres
            // 3 apart give 9 <= 9.
            const float r = sphereRadius(a) + sphereRadius(b);
            const glm::vec3 d = glm::vec3(a.transform[3]) - glm::vec3(b.transform[3]);
            return glm::dot(d, d) <= r * r;
        }
        if (sa || sb) {
            const Area& sphere = sa ? a : b;
            const Aabb& box = sa ? boxB : boxA;
            const glm::vec3 c(sphere.transform[3]);
            // Clamping the centre to the box gives the box's nearest point. For a box ending at x
            // = 3 and a sphere of radius 2 centred level with it at x = 5, that point is 2 away,
            // so they touch. A centre inside the box gives distance 0.
            const glm::vec3 closest = glm::clamp(c, box.min, box.max);
            const float r = sphereRadius(sphere);
            return glm::dot(closest - c, closest - c) <= r * r;
        }
        return true;  // two boxes: their bounding boxes overlap
    }
};

PhysicsWorld::PhysicsWorld()
    : impl_(std::make_unique<Impl>()), lifetime_(std::make_shared<char>(0)) {}

PhysicsWorld::~PhysicsWorld() {
    // Drops the lifetime token before the members are destroyed, so that it does not outlast the
    // data it stands for.
    lifetime_.reset();
}

PhysicsWorld::BodyId PhysicsWorld::addStaticBody(std::shared_ptr<const TriangleMeshShape> shape,
                                                 const glm::mat4& transform, std::uint32_t layer,
                                                 Node* owner) {
    Impl::Body b;
    b.id = impl_->nextBody++;
    b.shape = std::move(shape);
    b.layer = layer;
    b.owner = owner;
    Impl::place(b, transform);
    impl_->bodyIndex[b.id] = impl_->bodies.size();
    impl_->bodies.push_back(std::move(b));
    impl_->bodiesDirty = true;
    return impl_->bodies.back().id;
}

void PhysicsWorld::removeBody(BodyId id) {
    auto it = impl_->bodyIndex.find(id);
    if (it == impl_->bodyIndex.end()) {
        return;
    }
    // Copied out because erasing the map entry invalidates the iterator.
    const std::size_t index = it->second;
    impl_->bodyIndex.erase(it);
    auto& bodies = impl_->bodies;
    if (bodies[index].source.node) {
        --impl_->sourcedBodies;
    }
    // Fills the gap with the last body instead of shifting the rest. Removing position 1 of 4
    // moves the body at 3 to 1, and its map entry must follow. When the last body itself is
    // removed there is nothing to move.
    if (index + 1 != bodies.size()) {
        bodies[index] = std::move(bodies.back());
        impl_->bodyIndex[bodies[index].id] = index;
    }
    bodies.pop_back();
    impl_->bodiesDirty = true;
}

void PhysicsWorld::setBodyShape(BodyId id, std::shared_ptr<const TriangleMeshShape> shape) {
    if (auto* b = impl_->body(id)) {
        b->shape = std::move(shape);
        // The transform is unchanged, but the world box depends on the new shape's bounds.
        Impl::place(*b, b->transform);
        impl_->bodiesDirty = true;
    }
}

void PhysicsWorld::setBodyTransform(BodyId id, const glm::mat4& transform) {
    if (auto* b = impl_->body(id)) {
        Impl::place(*b, transform);
        impl_->bodiesDirty = true;
    }
}

void PhysicsWorld::setBodyTransformSource(BodyId id, const Node3D* source) {
    if (auto* b = impl_->body(id)) {
        // Counts the new source and uncounts the old one, so replacing one node by another leaves
        // the total as it was. b->source must still hold the old node here, hence set() comes
        // last.
        impl_->sourcedBodies += (source ? 1 : 0);
        impl_->sourcedBodies -= (b->source.node ? 1 : 0);
        b->source.set(source);
    }
}

void PhysicsWorld::setBodyLayer(BodyId id, std::uint32_t layer) {
    if (auto* b = impl_->body(id)) {
        // No rebuild is needed: the tree holds only boxes, and the layer is tested during the
        // query.
        b->layer = layer;
    }
}

std::size_t PhysicsWorld::bodyCount() const {
    return impl_->bodies.size();
}

std::optional<RayHit> PhysicsWorld::intersectRay(const glm::vec3& origin,
                                                 const glm::vec3& direction, float length,
                                                 std::uint32_t mask) const {
    const auto unit = rayDirection(origin, direction, length);
    if (!unit) {
        return std::nullopt;
    }
    const glm::vec3 dir = *unit;
    impl_->syncBodies();
    const Impl::Body* bestBody = nullptr;
    TriangleMeshShape::Hit best;
    impl_->top.raycast(origin, dir, length, [&](std::uint32_t index, float limit) {
        const Impl::Body& b = impl_->bodies[index];
        if (!(b.layer & mask) || !b.shape) {
            // Returning the limit unchanged tells the tree that nothing was hit and the ray keeps
            // its length.
            return limit;
        }
        // The ray keeps its parameter in the body's space: the direction is transformed
        // unnormalised, so distances need no conversion.
        const glm::vec3 o(b.inverse * glm::vec4(origin, 1.0f));
        // The w of 0 keeps translation out of the direction. For a body scaled by 2, a unit
        // direction becomes 0.5 long in body space, so the parameter 6 means the same point in
        // both spaces.
        const glm::vec3 d(b.inverse * glm::vec4(dir, 0.0f));
        if (auto h = b.shape->intersect(o, d, limit)) {
            best = *h;
            bestBody = &b;
            // The hit becomes the new end of the ray, which lets the tree skip boxes that start
            // beyond it.
            return h->distance;
        }
        return limit;
    });
    if (!bestBody) {
        return std::nullopt;
    }
    return impl_->makeHit(*bestBody, best, origin, dir);
}

// Does the work of intersectRay() without the tree: each body on the mask is tested in turn
// through intersectEvery(). It still needs syncBodies(), which also updates the transforms of
// bodies that follow a node.
std::optional<RayHit> PhysicsWorld::intersectRayEveryTriangle(const glm::vec3& origin,
                                                              const glm::vec3& direction,
                                                              float length,
                                                              std::uint32_t mask) const {
    const auto unit = rayDirection(origin, direction, length);
    if (!unit) {
        return std::nullopt;
    }
    const glm::vec3 dir = *unit;
    impl_->syncBodies();
    const Impl::Body* bestBody = nullptr;
    TriangleMeshShape::Hit best;
    float limit = length;
    for (const auto& b : impl_->bodies) {
        if (!(b.layer & mask) || !b.shape) {
            continue;
        }
        const glm::vec3 o(b.inverse * glm::vec4(origin, 1.0f));
        const glm::vec3 d(b.inverse * glm::vec4(dir, 0.0f));
        if (auto h = b.shape->intersectEvery(o, d, limit)) {
            best = *h;
            bestBody = &b;
            limit = h->distance;
        }
    }
    if (!bestBody) {
        return std::nullopt;
    }
    return impl_->makeHit(*bestBody, best, origin, dir);
}

PhysicsWorld::AreaId PhysicsWorld::addArea(const AreaShape& shape, const glm::mat4& transform,
                                           std::uint32_t layer, std::uint32_t mask, Node* owner,
                                           OverlapHandler handler) {
    Impl::Area a;
    a.id = impl_->nextArea++;
    a.shape = shape;
    a.transform = transform;
    a.layer = layer;
    a.mask = mask;
    a.owner = owner;
    a.handler = std::move(handler);
    impl_->areas.push_back(std::move(a));
    return impl_->areas.back().id;
}

void PhysicsWorld::removeArea(AreaId id) {
    auto& areas = impl_->areas;
    auto it =
        std::find_if(areas.begin(), areas.end(), [id](const Impl::Area& a) { return a.id == id; });
    if (it == areas.end()) {
        return;
    }
    // Saved before the erase, since the handlers below still need to be told whose area left.
    Node* owner = it->owner;
    areas.erase(it);
    // Those still here that saw it inside hear that it left; the removed one hears nothing.
    std::vector<AreaId> told;
    // The records are cleaned completely before any handler runs, because a handler may change the
    // overlaps and upset this iteration.
    for (auto p = impl_->overlaps.begin(); p != impl_->overlaps.end();) {
        if (p->first == id) {
            p = impl_->overlaps.erase(p);
        } else if (p->second == id) {
            told.push_back(p->first);
            p = impl_->overlaps.erase(p);
        } else {
            ++p;
        }
    }
    for (AreaId listener : told) {
        // Each listener is looked up afresh by id, as an earlier handler may have removed it or
        // moved the vector's contents. The break after the call matters for the same reason: the
        // loop's iterators may no longer be valid.
        for (auto& a : impl_->areas) {
            if (a.id == listener && a.handler) {
                OverlapHandler handler = a.handler;  // the handler may remove areas
                handler(id, owner, false);
                break;
            }
        }
    }
}

void PhysicsWorld::setAreaShape(AreaId id, const AreaShape& shape) {
    if (auto* a = impl_->area(id)) {
        a->shape = shape;
    }
}

void PhysicsWorld::setAreaTransform(AreaId id, const glm::mat4& transform) {
    if (auto* a = impl_->area(id)) {
        a->transform = transform;
    }
}

void PhysicsWorld::setAreaTransformSource(AreaId id, const Node3D* source) {
    if (auto* a = impl_->area(id)) {
        a->source.set(source);
    }
}

void PhysicsWorld::setAreaLayers(AreaId id, std::uint32_t layer, std::uint32_t mask) {
    if (auto* a = impl_->area(id)) {
        a->layer = layer;
        a->mask = mask;
    }
}

Node* PhysicsWorld::areaOwner(AreaId id) const {
    for (const auto& a : impl_->areas) {
        if (a.id == id) {
            return a.owner;
        }
    }
    return nullptr;
}

// Pairs are directional, so both orders are checked: it is enough that one of the two areas hears
// the other.
bool PhysicsWorld::areasOverlap(AreaId a, AreaId b) const {
    return impl_->overlaps.count({a, b}) > 0 || impl_->overlaps.count({b, a}) > 0;
}

void PhysicsWorld::updateAreas() {
    auto& areas = impl_->areas;
    for (auto& a : areas) {
        if (auto m = a.source.poll()) {
            a.transform = *m;
        }
    }
    // Sweep along x: only areas whose boxes share some x are compared.
    std::vector<Aabb> boxes(areas.size());
    // Sorting indexes leaves areas in place, so boxes[i] keeps belonging to areas[i].
    std::vector<std::size_t> order(areas.size());
    for (std::size_t i = 0; i < areas.size(); ++i) {
        boxes[i] = Impl::areaBox(areas[i]);
        order[i] = i;
    }
    std::sort(order.begin(), order.end(),
              [&](std::size_t a, std::size_t b) { return boxes[a].min.x < boxes[b].min.x; });
    std::set<std::pair<AreaId, AreaId>> now;
    for (std::size_t i = 0; i < order.size(); ++i) {
        const std::size_t ia = order[i];
        const Impl::Area& a = areas[ia];
        // Boxes are ordered by their left edge, so the first one starting beyond a's right edge
        // ends the search. With x ranges 0 to 2, 1 to 5 and 3 to 4, the first meets the second and
        // stops at the third, and the second meets the third.
        for (std::size_t j = i + 1; j < order.size() && boxes[order[j]].min.x <= boxes[ia].max.x;
             ++j) {
            const std::size_t ib = order[j];
            const Impl::Area& b = areas[ib];
            const bool aHears = (a.mask & b.layer) != 0;
            const bool bHears = (b.mask & a.layer) != 0;
            if ((!aHears && !bHears) || !Impl::touching(a, boxes[ia], b, boxes[ib])) {
                continue;
            }
            // Each direction is recorded on its own: if a's mask includes b's layer but not the
            // reverse, only a is told.
            if (aHears) {
                now.insert({a.id, b.id});
            }
            if (bHears) {
                now.insert({b.id, a.id});
            }
        }
    }
    // `overlaps` holds what listeners have been told. Handlers may move or remove areas, so
    // each pair is checked against it again just before it is reported: a removal has already
    // told of the pairs it ended, and an area removed meanwhile is not reported as entering.
    std::vector<std::pair<AreaId, AreaId>> exits, entries;
    for (const auto& p : impl_->overlaps) {
        if (!now.count(p)) {
            exits.push_back(p);
        }
    }
    for (const auto& p : now) {
        if (!impl_->overlaps.count(p)) {
            entries.push_back(p);
        }
    }
    // Unlike Impl::area(), this logs nothing, since an area vanishing during the handlers is
    // expected here.
    auto find = [&](AreaId id) -> Impl::Area* {
        for (auto& a : impl_->areas) {
            if (a.id == id) {
                return &a;
            }
        }
        return nullptr;
    };
    auto tell = [&](const std::pair<AreaId, AreaId>& p, bool entered) {
        Impl::Area* listener = find(p.first);
        Impl::Area* other = find(p.second);
        if (!listener || !other) {
            return;
        }
        if (entered) {
            // Recorded before the handler runs, so that if the handler removes the other area,
            // removeArea() finds the pair and sends the matching exit.
            impl_->overlaps.insert(p);
        }
        if (listener->handler) {
            // Called through a copy, because a handler that removes its own area would otherwise
            // destroy the function while it runs.
            OverlapHandler handler = listener->handler;
            handler(p.second, other->owner, entered);
        }
    };
    for (const auto& p : exits) {
        // Erasing nothing means the pair was already ended, for example by a removal in an earlier
        // handler, so the exit is not told twice.
        if (impl_->overlaps.erase(p) > 0) {
            tell(p, false);
        }
    }
    for (const auto& p : entries) {
        // A handler that ran an update of its own may have reported this entry already.
        if (!impl_->overlaps.count(p)) {
            tell(p, true);
        }
    }
}

void PhysicsWorld::updateAreasForFrame(std::uint64_t frame) {
    if (impl_->lastAreaFrame == frame) {
        return;
    }
    // Stored before the update so that a handler asking again for the same frame returns at once
    // instead of recursing.
    impl_->lastAreaFrame = frame;
    updateAreas();
}

namespace {
// A transform that flattens the plane, such as a scale of 0, has no inverse; ok then turns false
// and the identity only fills the field. Scales of 0.001 on both axes give a determinant of about
// 1e-6 and pass, while 1e-7 on both gives 1e-14 and is refused.
glm::mat3 invertTap(const glm::mat3& m, bool& ok) {
    const float det = glm::determinant(m);
    ok = std::isfinite(det) && std::abs(det) > 1e-12f;
    return ok ? glm::inverse(m) : glm::mat3(1.0f);
}
}  // namespace

PhysicsWorld::TapAreaId PhysicsWorld::addTapArea(const glm::vec2& centre,
                                                 const glm::vec2& halfExtents,
                                                 const glm::mat3& transform, std::uint32_t layer,
                                                 Node* owner) {
    Impl::TapArea t;
    t.id = impl_->nextTap++;
    t.centre = centre;
    // Negative extents would make the hit test fail at every point, so (-3, 2) is stored as (3,
    // 2).
    t.halfExtents = glm::abs(halfExtents);
    t.inverse = invertTap(transform, t.invertible);
    t.layer = layer;
    t.owner = owner;
    t.ownerLife = OwnerLifetime::of(owner);
    impl_->taps.push_back(std::move(t));
    return impl_->taps.back().id;
}

void PhysicsWorld::removeTapArea(TapAreaId id) {
    std::erase_if(impl_->taps, [id](const Impl::TapArea& t) { return t.id == id; });
}

void PhysicsWorld::setTapArea(TapAreaId id, const glm::vec2& centre, const glm::vec2& halfExtents,
                              const glm::mat3& transform) {
    if (auto* t = impl_->tap(id)) {
        t->centre = centre;
        t->halfExtents = glm::abs(halfExtents);
        // Also refreshes the invertible flag, so an area that was scaled to zero can be hit again
        // once its transform recovers.
        t->inverse = invertTap(transform, t->invertible);
    }
}

void PhysicsWorld::setTapAreaEnabled(TapAreaId id, bool enabled) {
    if (auto* t = impl_->tap(id)) {
        t->enabled = enabled;
    }
}

void PhysicsWorld::setTapAreaLayer(TapAreaId id, std::uint32_t layer) {
    if (auto* t = impl_->tap(id)) {
        t->layer = layer;
    }
}

std::vector<TapHit> PhysicsWorld::intersectPoint(const glm::vec2& point, std::uint32_t mask,
                                                 std::size_t maxResults, const Node* under) const {
    struct Found {
        const Impl::TapArea* area;
        std::size_t added;
        std::vector<std::size_t> position;
    };
    std::vector<Found> found;
    for (std::size_t i = 0; i < impl_->taps.size(); ++i) {
        const Impl::TapArea& t = impl_->taps[i];
        // The owner's lifetime is checked before the code below follows the owner pointer.
        if (!t.enabled || !t.invertible || !(t.layer & mask) || !t.ownerLife.alive()) {
            continue;
        }
        // With a subtree given, only areas owned by that node or its descendants count; areas
        // without an owner are left out.
        if (under && !(t.owner && (t.owner == under || under->isAncestorOf(t.owner)))) {
            continue;
        }
        // The point is taken into the area's own space, where the rectangle is axis-aligned. With
        // an identity transform, centre (10, 0) and half extents (3, 2), the point (12, 1) becomes
        // (2, 1) and hits; points on the edge hit too.
        const glm::vec2 local = glm::vec2(t.inverse * glm::vec3(point, 1.0f)) - t.centre;
        if (std::abs(local.x) <= t.halfExtents.x && std::abs(local.y) <= t.halfExtents.y) {
            found.push_back({&t, i, t.owner ? treePosition(t.owner) : std::vector<std::size_t>{}});
        }
    }
    // Chains compare element by element, and a longer chain beats its own prefix: {2, 0} comes
    // before {2}, so a child is listed ahead of its parent. Equal chains, as with two areas of one
    // owner, put the one added later first.
    std::sort(found.begin(), found.end(), [](const Found& a, const Found& b) {
        if (a.position != b.position) {
            return a.position > b.position;  // later in the tree first
        }
        return a.added > b.added;
    });
    // Applied after sorting, so the cut drops the hits lowest in the order. A maxResults of 0
    // returns none.
    const std::size_t limit = std::min({maxResults, kMaxTapHits, found.size()});
    std::vector<TapHit> hits;
    hits.reserve(limit);
    for (std::size_t i = 0; i < limit; ++i) {
        hits.push_back({found[i].area->owner, found[i].area->id});
    }
    return hits;
}

}  // namespace engine
