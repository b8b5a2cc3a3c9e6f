/*
 * Turns a scene tree and a 2D draw list into a FramePlan for a backend, and keeps the records of
 * textures and uploaded meshes that the plan relies on. renderFrame releases data of meshes that
 * are gone, walks the tree once for items, index runs and lines, sorts the items, loads their
 * textures and hands the plan to drawPlan, unless skipping is on and the plan's digest equals that
 * of the last frame drawn. The public texture calls check their arguments against the same records
 * before reaching a backend hook, and each accepted change raises a counter that is part of the
 * digest.
 */
#include "engine/render/renderer.hpp"

#include <algorithm>
#include <cassert>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <variant>

#include <glm/geometric.hpp>
#include <glm/matrix.hpp>

#include "engine/core/log.hpp"
#include "engine/render/builtin_shaders.hpp"
#include "engine/render/camera_3d.hpp"
#include "engine/render/environment.hpp"
#include "engine/render/immediate_lines_3d.hpp"
#include "engine/render/mesh_instance_3d.hpp"
#include "engine/render/texture_cache.hpp"

namespace engine {

namespace {

// True when the box lies wholly outside one plane of the view volume.
bool outsideView(const glm::mat4& modelViewProjection, const glm::vec3& lo, const glm::vec3& hi) {
    glm::vec4 corners[8];
    for (int i = 0; i < 8; ++i) {
        // Bits 0, 1 and 2 of i choose hi or lo for x, y and z: i = 5 is (hi.x, lo.y, hi.z).
        const glm::vec3 p((i & 1) ? hi.x : lo.x, (i & 2) ? hi.y : lo.y, (i & 4) ? hi.z : lo.z);
        corners[i] = modelViewProjection * glm::vec4(p, 1.0f);
    }
    // Compared in clip space without dividing by w, which may be zero or negative for corners
    // behind the eye. All eight corners must fail the same plane, so a box that misses the view
    // only near an edge or corner of the volume may be kept: that costs a draw but never drops
    // something visible.
    for (int axis = 0; axis < 3; ++axis) {
        bool allBelow = true;
        bool allAbove = true;
        for (const glm::vec4& c : corners) {
            allBelow = allBelow && c[axis] < -c.w;
            allAbove = allAbove && c[axis] > c.w;
        }
        if (allBelow || allAbove)
            return true;
    }
    return false;
}

// A level of detail may stray from the full mesh by this many pixels on screen: about a pixel,
// so that a coarser level shows no change a player could point at.
constexpr float kLodPixelError = 1.0f;

// The index run of level `lod`; level 0 of a mesh without levels is all of its indices.
std::pair<std::uint32_t, std::uint32_t> levelRun(const MeshData& mesh, std::size_t lod) {
    if (mesh.lods.empty())
        return {0, static_cast<std::uint32_t>(mesh.indices.size())};
    // lod must be below lods.size(); it comes from levelOfDetail or from a loop over the levels.
    return {mesh.lods[lod].firstIndex, mesh.lods[lod].indexCount};
}

// The level to draw: the coarsest whose error, seen from the nearest point of the mesh's box,
// spans no more than kLodPixelError. A camera inside the box sees the full mesh.
std::size_t levelOfDetail(const MeshData& mesh, const glm::mat4& model, const glm::vec3& lo,
                          const glm::vec3& hi, const glm::vec3& eye, float focalPixels) {
    if (mesh.lods.empty())
        return 0;
    // The world-space box around the transformed corners. Corner 0 seeds it, so the loop starts at
    // 1.
    glm::vec3 boxLo(model * glm::vec4(lo, 1.0f));
    glm::vec3 boxHi = boxLo;
    for (int i = 1; i < 8; ++i) {
        const glm::vec3 p((i & 1) ? hi.x : lo.x, (i & 2) ? hi.y : lo.y, (i & 4) ? hi.z : lo.z);
        const glm::vec3 w(model * glm::vec4(p, 1.0f));
        boxLo = glm::min(boxLo, w);
        boxHi = glm::max(boxHi, w);
    }
    // Clamping the eye to the box gives the box's nearest point. Inside the box that is the eye
    // itself, the distance is 0, and a level with any error fails the test below.
    const float distance = glm::distance(eye, glm::clamp(eye, boxLo, boxHi));
    // The longest axis of the model matrix brings the error to world units, so an instance
    // stretched along one axis is judged by that axis.
    const float scale =
        std::max({glm::length(glm::vec3(model[0])), glm::length(glm::vec3(model[1])),
                  glm::length(glm::vec3(model[2]))});
    // Coarsest first. The error in pixels is error * scale * focalPixels / distance, multiplied
    // out so that a distance of 0 divides nothing. With error 0.01, scale 1 and focalPixels 1000,
    // a level is accepted from a distance of about 10 on. Level 0 needs no test, being what is
    // left.
    for (std::size_t i = mesh.lods.size() - 1; i > 0; --i) {
        if (mesh.lods[i].error * scale * focalPixels <= kLodPixelError * distance)
            return i;
    }
    return 0;
}

// Triangles per chunk of a large level. A chunk's test against the view costs about as much
// as drawing a few triangles, a draw call as much as drawing a hundred or so: chunks much
// smaller would split the drawn part into many calls, much larger would cull little.
constexpr std::uint32_t kChunkTriangles = 256;
// Levels with fewer triangles are drawn whole: their parts out of view cost less to draw than
// to find.
constexpr std::uint32_t kChunkedLevelTriangles = 4 * kChunkTriangles;

}  // namespace

Renderer::Renderer() {
    auto shader = std::make_shared<const Shader>(
        "plain", ShaderStage::Spatial, "", builtin_shaders::kPlainFragment,
        std::vector<ParamDecl>{{"albedo", ParamType::Color, glm::vec4{1.0f}}});
    // collect() falls back on this material, so every item has one and the sort in renderFrame can
    // read its shader without a null check.
    defaultMaterial_ = std::make_shared<Material>("default", std::move(shader));
}

Renderer::~Renderer() = default;

TextureId Renderer::createTexture(int width, int height, TextureFormat format,
                                  const std::uint8_t* pixels, TextureOptions options) {
    // The record is made first, since it yields the id that the backend hook files its texture
    // under. A refused size gives 0 and the hook is not called.
    const TextureId id = addTexture(width, height, format);
    if (id != 0)
        onCreateTexture(id, width, height, format, pixels, options);
    return id;
}

TextureId Renderer::createTexture(const TextureTexels& texels, TextureOptions options) {
    const TextureId id = addTexture(texels.width(), texels.height(), texels.format);
    if (id != 0)
        onCreatePreparedTexture(id, texels, options);
    return id;
}

TextureId Renderer::addTexture(int width, int height, TextureFormat format) {
    // The assert stops a debug build; where asserts are compiled out, the check below logs the
    // size and returns 0.
    assert(width > 0 && height > 0 && "a texture needs a positive size");
    if (width <= 0 || height <= 0) {
        logError("render", "texture of size " + std::to_string(width) + "x" +
                               std::to_string(height) + " refused");
        return 0;
    }
    // Ids count up from 1 and are not handed out again after a destroy, so 0 stays free for "no
    // texture" and a stale id does not come to name a newer one.
    const TextureId id = nextTexture_++;
    textures_[id] = {width, height, format};
    ++textureChanges_;
    return id;
}

void Renderer::onCreatePreparedTexture(TextureId id, const TextureTexels& texels,
                                       TextureOptions options) {
    // There must be at least one level, as front() of an empty vector is undefined. A first level
    // without texels is passed on as null: a size with no pixels yet.
    const auto& first = texels.levels.front().texels;
    onCreateTexture(id, texels.width(), texels.height(), texels.format,
                    first.empty() ? nullptr : first.data(), options);
}

void Renderer::updateTexture(TextureId texture, int x, int y, int width, int height,
                             const std::uint8_t* pixels) {
    auto found = textures_.find(texture);
    if (found == textures_.end()) {
        logError("render", "update of unknown texture " + std::to_string(texture));
        return;
    }
    const TextureInfo& info = found->second;
    // The rectangle is refused, not clipped, when any part lies outside: on a texture 64 wide, x =
    // 60 takes a width of 4 but not of 5.
    if (x < 0 || y < 0 || width <= 0 || height <= 0 || x + width > info.width ||
        y + height > info.height || pixels == nullptr) {
        logError("render", "texture update outside texture " + std::to_string(texture));
        return;
    }
    ++textureChanges_;
    onUpdateTexture(texture, x, y, width, height, info.format, pixels);
}

void Renderer::fillTextureLevel(TextureId texture, int level, int y, int rows,
                                const std::uint8_t* texels) {
    auto found = textures_.find(texture);
    if (found == textures_.end()) {
        logError("render", "fill of unknown texture " + std::to_string(texture));
        return;
    }
    const TextureInfo& info = found->second;
    // Each level halves the size, rounding down but not below 1: a 100x30 texture is 12x3 at level
    // 3 and 1x1 at level 6. The clamp keeps the shift valid even for a negative level, which is
    // refused only afterwards.
    const int width = std::max(info.width >> std::clamp(level, 0, 30), 1);
    const int height = std::max(info.height >> std::clamp(level, 0, 30), 1);
    if (level < 0 || y < 0 || rows <= 0 || y + rows > height || texels == nullptr) {
        logError("render", "texture fill outside texture " + std::to_string(texture));
        return;
    }
    ++textureChanges_;
    onFillTextureLevel(texture, level, y, width, rows, info.format, texels);
}

void Renderer::destroyTexture(TextureId texture) {
    // erase tells whether the id was known, so destroying an unknown texture, or the same one
    // twice, does not reach the backend.
    if (textures_.erase(texture) == 0)
        return;
    ++textureChanges_;
    onDestroyTexture(texture);
}

bool Renderer::hasTexture(TextureId texture) const {
    return textures_.count(texture) != 0;
}

glm::ivec2 Renderer::textureSize(TextureId texture) const {
    if (texture == 0)
        return {1, 1};
    auto found = textures_.find(texture);
    return found == textures_.end() ? glm::ivec2{0}
                                    : glm::ivec2{found->second.width, found->second.height};
}

TextureFormat Renderer::textureFormat(TextureId texture) const {
    auto found = textures_.find(texture);
    // An unknown id, 0 included, also reports Rgba8, so this cannot tell whether a texture exists;
    // hasTexture does.
    return found == textures_.end() ? TextureFormat::Rgba8 : found->second.format;
}

void Renderer::setViewportSize(glm::ivec2 size) {
    // Each side is at least 1, so (0, 720) becomes (1, 720) and sizes taken from the viewport are
    // not zero.
    viewport_ = glm::max(size, glm::ivec2{1});
}

TextureId Renderer::resolveTexture(const TextureRef& ref) {
    // A non-zero id wins over the path. If its texture is gone the answer is 0; the path is not
    // tried instead.
    if (ref.id != 0)
        return hasTexture(ref.id) ? ref.id : 0;
    if (ref.path.empty())
        return 0;
    if (failedTexturePaths_.count(ref.path) != 0)
        return 0;
    // Success returns from inside the try. An exception or a missing cache falls through to the
    // insert below, so the path is logged once and then answered with 0 on every later frame, even
    // after another cache is set.
    if (textureCache_ != nullptr) {
        try {
            return textureCache_->get(ref.path);
        } catch (const std::exception& error) {
            logError("render", error.what());
        }
    } else {
        logError("render", "no texture cache to load " + ref.path);
    }
    failedTexturePaths_.insert(ref.path);
    return 0;
}

Renderer::MeshEntry& Renderer::meshEntryFor(const std::shared_ptr<const MeshData>& mesh) {
    auto found = meshes_.find(mesh.get());
    // An expired owner at the same address is a different mesh that reuses the memory.
    if (found != meshes_.end() && !found->second.owner.expired())
        return found->second;
    // The entry holds its mesh weakly and so does not keep it alive; releaseUnusedMeshes relies on
    // that to notice when it is gone.
    MeshEntry entry{mesh, onUploadMesh(*mesh), {}};
    // The chunks' boxes are taken now, while the mesh's data is at hand.
    const std::size_t levels = std::max<std::size_t>(1, mesh->lods.size());
    for (std::size_t lod = 0; lod < levels; ++lod) {
        const auto [first, count] = levelRun(*mesh, lod);
        // Added before the test below, so that a level drawn whole still has its empty list:
        // addRunsInView indexes the lists by level.
        std::vector<IndexChunk>& chunks = entry.chunks.emplace_back();
        // A mesh whose vertices stay on the backend alone is drawn whole.
        if (count / 3 < kChunkedLevelTriangles || first + count > mesh->indices.size() ||
            mesh->positions.empty())
            continue;
        // Steps are whole triangles. A level of 1100 triangles, 3300 indices, gives four chunks of
        // 768 indices and a last one of 228.
        for (std::uint32_t at = first; at < first + count; at += 3 * kChunkTriangles) {
            IndexChunk chunk;
            chunk.run = {at, std::min(3 * kChunkTriangles, first + count - at)};
            // Seeded with the chunk's first vertex; starting from the default zero box would
            // stretch each box to the origin.
            chunk.lo = chunk.hi = mesh->positions[mesh->indices[at]];
            for (std::uint32_t i = at + 1; i < at + chunk.run.indexCount; ++i) {
                chunk.lo = glm::min(chunk.lo, mesh->positions[mesh->indices[i]]);
                chunk.hi = glm::max(chunk.hi, mesh->positions[mesh->indices[i]]);
            }
            chunks.push_back(chunk);
        }
    }
    // The assignment also replaces an expired entry at this address, which frees its backend data.
    // Later inserts into a std::map leave references valid, so the one returned holds until this
    // entry is erased.
    MeshEntry& stored = meshes_[mesh.get()] = std::move(entry);
    if (meshUploaded_)
        meshUploaded_(*mesh);
    return stored;
}

std::uint32_t Renderer::addRunsInView(const MeshEntry& entry, const MeshData& mesh,
                                      std::size_t lod, const glm::mat4& modelViewProjection,
                                      FramePlan& plan) {
    const std::vector<IndexChunk>& chunks = entry.chunks[lod];
    // No chunks means the level goes in as one run; collect() has already tested the box of the
    // whole instance.
    if (chunks.empty()) {
        const auto [first, count] = levelRun(mesh, lod);
        plan.runs.push_back({first, count});
        return 1;
    }
    // Chunks in view next to each other make one run, drawn in one call.
    std::uint32_t runs = 0;
    bool extending = false;
    for (const IndexChunk& chunk : chunks) {
        if (outsideView(modelViewProjection, chunk.lo, chunk.hi)) {
            // A chunk out of view ends the run: with chunks 0, 1 and 3 in view, 0 and 1 share a
            // run, 3 starts another, and 2 is returned.
            extending = false;
            continue;
        }
        if (extending) {
            // Chunks follow each other without gaps in the index array, so a longer count is
            // enough to take in the next one. The run changed is the plan's copy, not the stored
            // chunk.
            plan.runs.back().indexCount += chunk.run.indexCount;
        } else {
            plan.runs.push_back(chunk.run);
            ++runs;
            extending = true;
        }
    }
    return runs;
}

void Renderer::releaseUnusedMeshes() {
    for (auto it = meshes_.begin(); it != meshes_.end();) {
        // erase returns the entry after the removed one; stepping on from an erased iterator would
        // be undefined. Removing the entry destroys its GpuMesh as well.
        it = it->second.owner.expired() ? meshes_.erase(it) : std::next(it);
    }
}

Renderer::NodeKind Renderer::kindOf(const Node& node) {
    // typeid on a reference gives the object's most derived type, so a subclass gets an entry of
    // its own. Should one type have two type_info objects, the address comparison only adds a
    // second entry of the same kind.
    const std::type_info* type = &typeid(node);
    for (const auto& [known, kind] : nodeKinds_) {
        if (known == type)
            return kind;
    }
    NodeKind kind = NodeKind::Other;
    // Reached once per type. The casts accept derived classes too, so a subclass of MeshInstance3D
    // is drawn as a mesh.
    if (dynamic_cast<const MeshInstance3D*>(&node) != nullptr) {
        kind = NodeKind::Mesh;
    } else if (dynamic_cast<const ImmediateLines3D*>(&node) != nullptr) {
        kind = NodeKind::Lines;
    } else if (dynamic_cast<const Environment*>(&node) != nullptr) {
        kind = NodeKind::Environment;
    }
    // Other is stored as well, which spares plain nodes the three failing casts next time.
    nodeKinds_.emplace_back(type, kind);
    return kind;
}

void Renderer::collect(Node* node, bool meshes, const glm::mat4& viewProjection,
                       FramePlan& plan, const Environment*& environment) {
    // A hidden node hides its whole subtree, including any environment in it.
    if (!node->visible())
        return;
    const NodeKind kind = kindOf(*node);
    // Parents are visited before their children and children in order; the first environment met
    // wins and later ones are ignored.
    if (kind == NodeKind::Environment && environment == nullptr) {
        environment = static_cast<const Environment*>(node);
    } else if (kind == NodeKind::Mesh && meshes) {
        auto* instance = static_cast<MeshInstance3D*>(node);
        const auto& mesh = instance->mesh();
        if (mesh && mesh->fullIndexCount() != 0) {
            const glm::mat4& model = instance->globalTransform();
            const glm::mat4 modelViewProjection = viewProjection * model;
            // Tested before meshEntryFor, so a mesh is uploaded only once an instance of it may be
            // in view.
            if (!outsideView(modelViewProjection, instance->boundsMin(), instance->boundsMax())) {
                const MeshEntry& entry = meshEntryFor(mesh);
                const std::size_t lod =
                    levelOfDetail(*mesh, model, instance->boundsMin(), instance->boundsMax(),
                                  plan.eye, plan.focalPixels);
                DrawItem item;
                // Read before addRunsInView appends: with 5 runs in the plan and 2 added, the item
                // covers runs 5 and 6.
                item.firstRun = static_cast<std::uint32_t>(plan.runs.size());
                item.runCount = addRunsInView(entry, *mesh, lod, modelViewProjection, plan);
                // Every chunk can be out of view although the instance's box is not. No run was
                // appended then, so dropping the item leaves nothing to undo.
                if (item.runCount > 0) {
                    item.node = instance;
                    item.mesh = mesh.get();
                    item.gpu = entry.gpu.get();
                    item.material = instance->materialOverride()
                                        ? instance->materialOverride().get()
                                        : defaultMaterial_.get();
                    item.model = model;
                    plan.items.push_back(item);
                }
            }
        }
    } else if (kind == NodeKind::Lines && meshes) {
        auto* lines = static_cast<ImmediateLines3D*>(node);
        const glm::mat4& model = lines->globalTransform();
        // Ends are moved to world space here, so the segments of all nodes share one list and need
        // no matrix of their own.
        for (const auto& segment : lines->segments()) {
            plan.lines.push_back({glm::vec3(model * glm::vec4(segment.from, 1.0f)), segment.color});
            plan.lines.push_back({glm::vec3(model * glm::vec4(segment.to, 1.0f)), segment.color});
        }
    }
    for (const auto& child : node->children())
        collect(child.get(), meshes, viewProjection, plan, environment);
}

void Renderer::loadTextures(const FramePlan& plan) {
    std::vector<const TextureRef*> refs;
    for (const DrawItem& item : plan.items) {
        // Depends on the flags that renderFrame sets after sorting; before that they are all false
        // and no texture would be found.
        if (!item.newMaterial)
            continue;
        for (const ParamValue& value : item.material->values()) {
            if (const auto* texture = std::get_if<TextureRef>(&value)) {
                if (texture->id == 0 && !texture->path.empty())
                    refs.push_back(texture);
            }
        }
    }
    if (refs.empty())
        return;
    // The files a frame first needs decode side by side (the map's first frame needs ten).
    if (textureCache_ != nullptr) {
        std::vector<std::string> paths;
        for (const TextureRef* ref : refs) {
            // Paths that failed before are left out, as resolveTexture would turn them down
            // anyway.
            if (failedTexturePaths_.count(ref->path) == 0)
                paths.push_back(ref->path);
        }
        textureCache_->prefetch(paths);
    }
    // All are made before the first draw: a texture made between draws makes a software
    // driver finish the draws queued so far first.
    for (const TextureRef* ref : refs)
        resolveTexture(*ref);
}

namespace {

// FNV-1a over the bytes of what a frame draws.
class FrameDigest {
public:
    template <typename T>
    void add(const T& value) {
        // The raw bytes are hashed, padding included, so equal values of a padded type could
        // differ. digest() therefore adds items, runs and line vertices member by member.
        static_assert(std::is_trivially_copyable_v<T>);
        addBytes(&value, sizeof(T));
    }
    template <typename T>
    void addAll(const std::vector<T>& values) {
        // The length goes first, so that neighbouring lists cannot trade elements unnoticed: {1,
        // 2}, {3} and {1}, {2, 3} would otherwise give the same bytes.
        add(values.size());
        if (!values.empty())
            addBytes(values.data(), values.size() * sizeof(T));
    }
    void add(const std::string& text) {
        add(text.size());
        addBytes(text.data(), text.size());
    }
    void add(const Material* material) {
        // The address alone would miss a parameter changed in place, so the values follow it.
        addBytes(&material, sizeof(material));
        if (!material)
            return;
        for (const ParamValue& v : material->values()) {
            // The index tells apart alternatives of different types whose bytes happen to match.
            add(v.index());
            std::visit(
                [this](const auto& x) {
                    // A TextureRef holds a string, whose own bytes say where the text is and not
                    // what it says, so its members are added one by one.
                    if constexpr (std::is_same_v<std::decay_t<decltype(x)>, TextureRef>) {
                        add(x.path);
                        add(x.id);
                    } else {
                        add(x);
                    }
                },
                v);
        }
    }
    std::uint64_t value() const { return hash_; }

private:
    void addBytes(const void* data, std::size_t size) {
        const auto* bytes = static_cast<const unsigned char*>(data);
        for (std::size_t i = 0; i < size; ++i)
            hash_ = (hash_ ^ bytes[i]) * 0x100000001b3ull;
    }
    std::uint64_t hash_ = 0xcbf29ce484222325ull;
};

}  // namespace

std::uint64_t Renderer::digest(const FramePlan& plan) const {
    FrameDigest d;
    d.add(plan.viewport);
    d.add(plan.clearColor);
    // The plan's eye and focalPixels are not added: they follow from the view, the projection and
    // the viewport.
    d.add(plan.view);
    d.add(plan.projection);
    // Texels are not hashed. Any accepted create, update, fill or destroy changes this count
    // instead, so it brings a redraw even when the frame does not use that texture.
    d.add(textureChanges_);
    d.add(plan.items.size());
    for (const DrawItem& item : plan.items) {
        d.add(item.mesh);
        d.add(item.material);
        d.add(item.model);
        d.add(item.firstRun);
        d.add(item.runCount);
    }
    for (const IndexRun& run : plan.runs) {
        d.add(run.firstIndex);
        d.add(run.indexCount);
    }
    for (const LineVertex& v : plan.lines) {
        d.add(v.position);
        d.add(v.color);
    }
    if (plan.canvas) {
        d.addAll(plan.canvas->vertices());
        d.addAll(plan.canvas->indices());
        for (const DrawList2D::Command& c : plan.canvas->commands()) {
            d.add(c.texture);
            d.add(c.textureIsAlphaMask);
            d.add(c.material);
            d.add(c.clip);
            d.add(c.materialOrigin);
            d.add(c.materialScale);
            d.add(c.firstIndex);
            d.add(c.indexCount);
        }
    }
    return d.value();
}

bool Renderer::renderFrame(Node* scene, const DrawList2D* canvas) {
    // Done even for a frame that is then skipped, so backend data of dropped meshes does not pile
    // up on an idle screen.
    releaseUnusedMeshes();
    FramePlan plan;
    plan.viewport = viewport_;
    plan.clearColor = clearColor_;
    plan.canvas = canvas;
    // Statistics are filled before the skip test below, so they describe the frame asked for
    // whether or not it is drawn.
    stats_ = RenderStats{};

    if (scene != nullptr) {
        Camera3D* camera = Camera3D::findCurrent(scene);
        if (camera != nullptr) {
            camera->setViewportSize(viewport_);
            plan.view = camera->viewMatrix();
            plan.projection = camera->projectionMatrix();
            // The view matrix takes world to camera space, so the last column of its inverse is
            // the camera's place in the world.
            plan.eye = glm::vec3(glm::inverse(plan.view)[3]);
            // The projection's y scale is 1 / tan(half the vertical field of view).
            plan.focalPixels = plan.projection[1][1] * 0.5f * static_cast<float>(viewport_.y);
            stats_.hadCamera = true;
        }
        const Environment* environment = nullptr;
        // Without a camera the walk still runs, but only to find the environment, whose background
        // replaces the clear colour.
        collect(scene, camera != nullptr, plan.projection * plan.view, plan, environment);
        if (environment != nullptr)
            plan.clearColor = environment->backgroundColor();
    }

    // Group by shader, then material, then mesh: each group is one program bind and one upload
    // of parameters. Stable, so that equal keys keep tree order.
    std::stable_sort(plan.items.begin(), plan.items.end(),
                     [](const DrawItem& a, const DrawItem& b) {
                         const auto sa = a.material->shader().serial();
                         const auto sb = b.material->shader().serial();
                         if (sa != sb)
                             return sa < sb;
                         if (a.material->serial() != b.material->serial()) {
                             return a.material->serial() < b.material->serial();
                         }
                         // The address means nothing as an order; it just brings instances of the
                         // same mesh together.
                         return a.mesh < b.mesh;
                     });
    // Flags compare each item with the one before, so they must be set after the sort. Materials
    // A, A, B of one shader give newMaterial true, false, true and newShader true, false, false:
    // two material changes and one shader change.
    const Shader* lastShader = nullptr;
    const Material* lastMaterial = nullptr;
    for (DrawItem& item : plan.items) {
        item.newShader = &item.material->shader() != lastShader;
        item.newMaterial = item.material != lastMaterial;
        lastShader = &item.material->shader();
        lastMaterial = item.material;
        stats_.shaderChanges += item.newShader ? 1 : 0;
        stats_.materialChanges += item.newMaterial ? 1 : 0;
        stats_.visibleInstances.emplace_back(const_cast<MeshInstance3D*>(item.node));
        // The sort moved the items but not the runs, so each item finds its own through firstRun.
        for (std::uint32_t i = item.firstRun; i < item.firstRun + item.runCount; ++i)
            stats_.meshTriangles += plan.runs[i].indexCount / 3;
    }
    // Runs before the digest is taken: a texture created here raises textureChanges_, and an
    // earlier digest would be out of date by the next frame.
    loadTextures(plan);
    stats_.meshDraws = static_cast<int>(plan.items.size());
    stats_.lineSegments = static_cast<int>(plan.lines.size() / 2);
    stats_.canvasCommands = canvas != nullptr ? static_cast<int>(canvas->commands().size()) : 0;
    // An item counts as one call however many runs it holds.
    stats_.drawCalls = stats_.meshDraws + (plan.lines.empty() ? 0 : 1) + stats_.canvasCommands;
    stats_.clearColor = plan.clearColor;

    if (skipUnchanged_) {
        const std::uint64_t now = digest(plan);
        // An empty lastDrawn_, as at the start or after drawNextFrame(), equals no digest, so that
        // frame is drawn.
        if (lastDrawn_ == now)
            return false;
        lastDrawn_ = now;
    }
    drawPlan(plan);
    return true;
}

}  // namespace engine
