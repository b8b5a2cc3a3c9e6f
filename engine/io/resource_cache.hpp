#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/io/image.hpp"
#include "engine/io/mesh_data.hpp"
#include "engine/io/mesh_pack.hpp"
#include "engine/io/resource_error.hpp"
#include "engine/io/resource_root.hpp"

namespace engine {

// Loads each resource of the read-only folder once per run and shares it. Every getter throws
// ResourceError, naming the file, for a missing or damaged resource; a failed load is not
// remembered, so a later call tries again.
class ResourceCache {
  public:
    using Bytes = std::vector<std::uint8_t>;

    explicit ResourceCache(ResourceRoot root);
    ResourceCache(const ResourceCache&) = delete;
    ResourceCache& operator=(const ResourceCache&) = delete;

    const ResourceRoot& root() const { return root_; }
    bool exists(std::string_view path) const;

    std::shared_ptr<const std::string> readText(std::string_view path);
    std::shared_ptr<const Bytes> bytes(std::string_view path);
    std::shared_ptr<const Bytes> fontBytes(std::string_view path) { return bytes(path); }
    // Objects keep the order of their keys as the file writes them.
    std::shared_ptr<const nlohmann::ordered_json> json(std::string_view path);
    // A mesh from a Wavefront OBJ file.
    std::shared_ptr<const MeshData> mesh(std::string_view path);
    // A file of many meshes, decoded whole when first asked for (see MeshPack).
    std::shared_ptr<MeshPack> meshPack(std::string_view path);
    // For packs opened from now on (MeshPack::DrawnMeshes); whole by default.
    void setDrawnMeshes(MeshPack::DrawnMeshes drawn) { drawnMeshes_ = drawn; }
    // MeshPack::releaseArrays on whichever of the cached packs made `mesh`.
    bool releaseMeshArrays(const MeshData& mesh);
    std::shared_ptr<const Image> image(std::string_view path);

  private:
    template <class T>
    using Table = std::map<std::string, std::shared_ptr<const T>, std::less<>>;

    std::string readFile(std::string_view path) const;
    Bytes readBytes(std::string_view path) const;

    ResourceRoot root_;
    Table<std::string> texts_;
    Table<Bytes> bytes_;
    Table<nlohmann::ordered_json> json_;
    Table<MeshData> meshes_;
    std::map<std::string, std::shared_ptr<MeshPack>, std::less<>> meshPacks_;
    Table<Image> images_;
    MeshPack::DrawnMeshes drawnMeshes_ = MeshPack::DrawnMeshes::Whole;
};

}  // namespace engine
