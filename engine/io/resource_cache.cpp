/*
 * Resolves each resource path through the root, loads and decodes the file, and keeps the result
 * in a table for its kind, keyed by the path exactly as the caller spelled it. Two spellings of
 * one file are therefore loaded and held twice. Meshes and images decode from an uncached read, so
 * the raw file is dropped afterwards, while JSON goes through the text table and leaves its source
 * text there as well. The tables are filled without a lock, so loading calls must not overlap
 * between threads.
 */
#include "engine/io/resource_cache.hpp"

#include <system_error>

#include "engine/io/json_reader.hpp"
#include "engine/io/mapped_file.hpp"
#include "engine/io/obj_loader.hpp"
#include "engine/io/read_file.hpp"
#include "engine/io/resource_error.hpp"

namespace engine {

namespace fs = std::filesystem;

namespace {

// `load` runs before the table is touched, so an exception from it leaves no entry behind.
template <class T, class Table, class Load>
std::shared_ptr<const T> cached(Table& table, std::string_view path, Load&& load) {
    if (auto it = table.find(path); it != table.end())
        return it->second;
    auto value = std::make_shared<const T>(load());
    table.emplace(std::string(path), value);
    return value;
}

}  // namespace

ResourceCache::ResourceCache(ResourceRoot root) : root_(std::move(root)) {}

// A path that resolve() rejects counts as absent here instead of throwing, and so does a folder.
bool ResourceCache::exists(std::string_view path) const {
    try {
        std::error_code ec;
        return fs::is_regular_file(root_.resolve(path), ec);
    } catch (const ResourceError&) {
        return false;
    }
}

std::string ResourceCache::readFile(std::string_view path) const {
    return readResourceText(root_.resolve(path));
}

ResourceCache::Bytes ResourceCache::readBytes(std::string_view path) const {
    return readResourceBytes(root_.resolve(path));
}

std::shared_ptr<const std::string> ResourceCache::readText(std::string_view path) {
    return cached<std::string>(texts_, path, [&] { return readFile(path); });
}

std::shared_ptr<const ResourceCache::Bytes> ResourceCache::bytes(std::string_view path) {
    return cached<Bytes>(bytes_, path, [&] { return readBytes(path); });
}

std::shared_ptr<const nlohmann::ordered_json> ResourceCache::json(std::string_view path) {
    return cached<nlohmann::ordered_json>(json_, path, [&] {
        // Read outside the try: ResourceError is itself a runtime_error, so a failed read would
        // otherwise be caught below and wrapped again, naming the file twice.
        const auto text = readText(path);
        try {
            return JsonReader::parse(*text);
        } catch (const std::runtime_error& e) {
            throw ResourceError(root_.resolve(path).string(), e.what());
        }
    });
}

std::shared_ptr<const MeshData> ResourceCache::mesh(std::string_view path) {
    return cached<MeshData>(meshes_, path,
                            [&] { return parseObj(readFile(path), root_.resolve(path).string()); });
}

// Packs are shared as non-const, since releaseMeshArrays() changes them later; cached() hands out
// const objects only.
std::shared_ptr<MeshPack> ResourceCache::meshPack(std::string_view path) {
    if (auto it = meshPacks_.find(path); it != meshPacks_.end())
        return it->second;
    const fs::path file = root_.resolve(path);
    // A run that draws nothing reads the front of the pack alone, so the file is mapped rather
    // than read whole; a run that draws reads all of it, and lets its copy go once unpacked.
    auto pack = drawnMeshes_ == MeshPack::DrawnMeshes::BoundsOnly
                    ? std::make_shared<MeshPack>(MappedFile(file), file.string(), drawnMeshes_)
                    : std::make_shared<MeshPack>(readBytes(path), file.string(), drawnMeshes_);
    meshPacks_.emplace(std::string(path), pack);
    return pack;
}

// Asks the packs in turn and stops at the first that reports a release; false when none does.
bool ResourceCache::releaseMeshArrays(const MeshData& mesh) {
    for (auto& [path, pack] : meshPacks_) {
        if (pack->releaseArrays(mesh))
            return true;
    }
    return false;
}

std::shared_ptr<const Image> ResourceCache::image(std::string_view path) {
    return cached<Image>(images_, path, [&] {
        const std::string data = readFile(path);
        // The span only borrows `data`, which is gone once this load returns.
        return decodeImage(
            std::span(reinterpret_cast<const std::uint8_t*>(data.data()), data.size()),
            root_.resolve(path).string());
    });
}

}  // namespace engine
