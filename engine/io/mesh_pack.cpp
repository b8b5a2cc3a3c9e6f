#include "engine/io/mesh_pack.hpp"

#include <algorithm>
#include <array>
#include <atomic>
#include <bit>
#include <cstring>
#include <exception>
#include <limits>
#include <mutex>
#include <span>
#include <thread>

#include <glm/common.hpp>
#include <meshoptimizer.h>
#include <zstd.h>

#include "engine/core/heap_trim.hpp"
#include "engine/core/thread_group.hpp"
#include "engine/io/mapped_file.hpp"
#include "engine/io/resource_error.hpp"

namespace engine {

namespace {

constexpr char kMagic[8] = {'A', 'T', 'M', 'E', 'S', 'H', '\0', '\0'};
constexpr std::uint32_t kVersion = 2;
constexpr std::size_t kDrawnStride = 20;
constexpr std::size_t kPickStride = 12;
constexpr float kPositionScale = 1000.0f;
constexpr std::size_t kMaxShrink = 256;
// Phones have four cores or more; the map's meshes split evenly between four, and so do its pick
// shapes alone (some hundred kilobytes, a millisecond's work). Below some tens of kilobytes of
// encoded meshes (a test's few) starting threads costs more than it saves.
constexpr unsigned kDecodeThreads = 4;
constexpr std::size_t kBytesPerThread = 64 * 1024;

template <class T>
T little(const std::uint8_t* p) {
    static_assert(std::endian::native == std::endian::little, "a big-endian host must swap here");
    T v;
    std::memcpy(&v, p, sizeof v);
    return v;
}

// The float nearest to v / scale, as a text reader of the decimal gives: v and scale are exact
// in float (|v| < 2^24), and one correctly rounded division makes the nearest float.
float fixed(std::int32_t v, float scale) {
    return static_cast<float>(v) / scale;
}

glm::vec3 position(const std::array<std::int32_t, 3>& p) {
    return {fixed(p[0], kPositionScale), fixed(p[1], kPositionScale),
            fixed(p[2], kPositionScale)};
}

}  // namespace

// The pack's bytes, unpacked as far as a reader asks. The pipeline writes the pack as zstd
// frames one after the other (meshoptimizer's codecs leave byte patterns that a general
// compressor shrinks by almost half again): the table of contents and the pick shapes in the
// first, the drawn meshes after, so that a run that draws nothing unpacks the first alone. A
// bare pack (as the test fixtures are) is read as it stands.
class MeshPack::Unpacked {
public:
    Unpacked(std::vector<std::uint8_t> file, const std::string& name)
        : name_(name), owned_(std::move(file)), file_(owned_) {
        findFrames();
    }
    Unpacked(std::span<const std::uint8_t> file, const std::string& name)
        : name_(name), file_(file) {
        findFrames();
    }

    std::size_t size() const { return size_; }
    const std::uint8_t* data() const { return unpacked_ ? unpacked_.get() : file_.data(); }

    // Unpacks frames in order until the first `end` bytes are there; false past the end. Once
    // all are unpacked the file's bytes go.
    bool reach(std::size_t end) {
        if (end > size_)
            return false;
        for (; ready_ < frames_.size() && frames_[ready_].at < end; ++ready_) {
            const Frame& f = frames_[ready_];
            const std::size_t got =
                ZSTD_decompress(unpacked_.get() + f.at, f.size, file_.data() + f.in, f.packed);
            if (ZSTD_isError(got) || got != f.size)
                throw damaged(ZSTD_isError(got) ? ZSTD_getErrorName(got) : "short");
            if (ready_ + 1 == frames_.size()) {
                file_ = {};
                std::vector<std::uint8_t>().swap(owned_);
            }
        }
        return true;
    }

private:
    struct Frame {
        std::size_t in = 0;      // where the frame lies in the file
        std::size_t packed = 0;  // its length there
        std::size_t at = 0;      // where its bytes go
        std::size_t size = 0;    // how many
    };

    void findFrames() {
        static constexpr std::uint8_t kZstdMagic[4] = {0x28, 0xb5, 0x2f, 0xfd};
        if (file_.size() < 4 || !std::equal(kZstdMagic, kZstdMagic + 4, file_.begin())) {
            size_ = file_.size();
            return;
        }
        // A damaged size field may not make the reader reserve gigabytes.
        constexpr unsigned long long kMaxUnpacked = 512ull << 20;
        for (std::size_t at = 0; at < file_.size();) {
            const std::uint8_t* frame = file_.data() + at;
            const std::size_t left = file_.size() - at;
            const std::size_t packed = ZSTD_findFrameCompressedSize(frame, left);
            if (ZSTD_isError(packed))
                throw damaged(ZSTD_getErrorName(packed));
            const unsigned long long size = ZSTD_getFrameContentSize(frame, left);
            if (size == ZSTD_CONTENTSIZE_ERROR || size == ZSTD_CONTENTSIZE_UNKNOWN)
                throw ResourceError(name_, "compressed mesh pack without a readable size");
            if (size > kMaxUnpacked - size_)
                throw ResourceError(name_, "compressed mesh pack claims " +
                                               std::to_string(size_ + size) + " bytes");
            frames_.push_back({at, packed, size_, static_cast<std::size_t>(size)});
            at += packed;
            size_ += size;
        }
        // Not zero-filled: every byte is unpacked before it is read, and the pages of frames
        // that are never unpacked are never touched.
        unpacked_ = std::unique_ptr<std::uint8_t[]>(new std::uint8_t[size_]);
    }

    ResourceError damaged(const char* why) const {
        return ResourceError(name_, std::string("damaged compressed mesh pack (") + why + ")");
    }

    const std::string& name_;
    std::vector<std::uint8_t> owned_;     // the file's bytes, when they were handed over
    std::span<const std::uint8_t> file_;  // the file's bytes, until all are unpacked
    std::unique_ptr<std::uint8_t[]> unpacked_;  // none for a bare pack
    std::size_t size_ = 0;
    std::vector<Frame> frames_;
    std::size_t ready_ = 0;  // frames unpacked, from the first
};

// Reads little-endian fields off the front of the bytes, unpacking them as it goes; any read
// past the end throws.
class MeshPack::Reader {
public:
    Reader(Unpacked& bytes, const std::string& name) : bytes_(bytes), name_(name) {}

    const std::uint8_t* take(std::size_t n) {
        if (n > bytes_.size() - at_ || !bytes_.reach(at_ + n))
            throw ResourceError(name_, "mesh pack cut short at byte " + std::to_string(at_));
        const std::uint8_t* p = bytes_.data() + at_;
        at_ += n;
        return p;
    }
    std::uint8_t u8() { return *take(1); }
    std::uint32_t u32() {
        const std::uint8_t* p = take(4);
        return std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 | std::uint32_t(p[2]) << 16 |
               std::uint32_t(p[3]) << 24;
    }
    std::int32_t i32() { return static_cast<std::int32_t>(u32()); }
    float f32() {
        const std::uint32_t bits = u32();
        float v;
        std::memcpy(&v, &bits, sizeof v);
        return v;
    }
    std::size_t at() const { return at_; }

private:
    Unpacked& bytes_;
    const std::string& name_;
    std::size_t at_ = 0;
};

MeshPack::MeshPack(std::vector<std::uint8_t> file, std::string name, DrawnMeshes drawn)
    : name_(std::move(name)), drawn_(drawn) {
    Unpacked bytes(std::move(file), name_);
    read(bytes);
}

MeshPack::MeshPack(const MappedFile& file, std::string name, DrawnMeshes drawn)
    : name_(std::move(name)), drawn_(drawn) {
    Unpacked bytes(file.bytes(), name_);
    read(bytes);
}

void MeshPack::read(Unpacked& bytes) {
    Reader in(bytes, name_);
    if (std::memcmp(in.take(sizeof kMagic), kMagic, sizeof kMagic) != 0)
        throw ResourceError(name_, "not a mesh pack");
    if (const std::uint32_t version = in.u32(); version != kVersion)
        throw ResourceError(name_, "mesh pack of version " + std::to_string(version) +
                                       ", this game reads version " + std::to_string(kVersion));
    const std::uint32_t count = in.u32();
    std::vector<Entry*> inFileOrder;
    for (std::uint32_t i = 0; i < count; ++i) {
        Entry e;
        const std::uint8_t kind = in.u8();
        if (kind > 1)
            throw ResourceError(name_, "mesh " + std::to_string(i) + " of unknown kind");
        e.kind = static_cast<Kind>(kind);
        const std::uint8_t nameLength = in.u8();
        const auto* text = reinterpret_cast<const char*>(in.take(nameLength));
        std::string meshName(text, nameLength);
        e.vertexCount = in.u32();
        e.indexCount = in.u32();
        const std::uint8_t levels = in.u8();
        for (std::uint8_t l = 0; l < levels; ++l) {
            MeshLod lod;
            lod.firstIndex = in.u32();
            lod.indexCount = in.u32();
            lod.error = in.f32();
            if (lod.indexCount % 3 != 0 || lod.firstIndex > e.indexCount ||
                lod.indexCount > e.indexCount - lod.firstIndex)
                throw ResourceError(name_, meshName + ": a level of detail outside its indices");
            e.lods.push_back(lod);
        }
        if (e.indexCount == 0 || e.indexCount % 3 != 0)
            throw ResourceError(name_, meshName + ": no whole triangles");
        for (auto* corner : {&e.lo, &e.hi})
            for (std::int32_t& v : *corner)
                v = in.i32();
        for (int k = 0; k < 3; ++k)
            if (e.lo[k] > e.hi[k])
                throw ResourceError(name_, meshName + ": a box turned inside out");
        e.vertexBytes = in.u32();
        e.indexBytes = in.u32();
        // The codecs shrink a buffer at most some tens of times; counts far beyond what the
        // encoded bytes can hold are damage, refused before anything that size is allocated.
        const std::size_t stride = e.kind == Kind::Drawn ? kDrawnStride : kPickStride;
        if (std::size_t(e.vertexCount) * stride > std::size_t(e.vertexBytes) * kMaxShrink ||
            std::size_t(e.indexCount) > std::size_t(e.indexBytes) * kMaxShrink)
            throw ResourceError(name_, meshName + ": more vertices or indices than its bytes hold");
        const auto [at, added] = entries_.emplace(meshName, std::move(e));
        if (!added)
            throw ResourceError(name_, "mesh " + meshName + " twice");
        inFileOrder.push_back(&at->second);
    }
    // The encoded buffers follow the table, in its order.
    std::size_t end = in.at();
    for (Entry* e : inFileOrder) {
        e->vertexOffset = end;
        e->indexOffset = end + e->vertexBytes;
        end = e->indexOffset + e->indexBytes;
    }
    if (end > bytes.size())
        throw ResourceError(name_, "mesh pack cut short: its meshes end at byte " +
                                       std::to_string(end) + " of " +
                                       std::to_string(bytes.size()));
    // Only what is decoded is unpacked: a run that draws nothing needs the pick shapes alone,
    // which the pipeline puts first.
    std::size_t needed = 0;
    for (const auto& [meshName, entry] : entries_)
        if (decodes(entry))
            needed = std::max(needed, entry.indexOffset + entry.indexBytes);
    bytes.reach(needed);
    decodeAll(bytes.data());
}

bool MeshPack::decodes(const Entry& entry) const {
    return entry.kind == Kind::Pick || drawn_ == DrawnMeshes::Whole;
}

void MeshPack::decodeAll(const std::uint8_t* bytes) {
    std::vector<std::pair<const std::string*, Entry*>> work;
    std::size_t encoded = 0;
    for (auto& [meshName, entry] : entries_) {
        if (!decodes(entry)) {
            entry.decoded = std::make_shared<MeshData>(outline(meshName, entry));
            continue;
        }
        work.emplace_back(&meshName, &entry);
        encoded += entry.vertexBytes + entry.indexBytes;
    }
    // The largest first, so that no thread is left with a large one at the end.
    std::sort(work.begin(), work.end(), [](const auto& a, const auto& b) {
        return a.second->vertexBytes + a.second->indexBytes >
               b.second->vertexBytes + b.second->indexBytes;
    });
    std::atomic<std::size_t> next{0};
    std::exception_ptr error;
    std::mutex errorMutex;
    auto decodeSome = [&] {
        std::vector<std::uint8_t> scratch;
        for (std::size_t i = next++; i < work.size(); i = next++) {
            try {
                auto& [meshName, entry] = work[i];
                entry->decoded =
                    std::make_shared<MeshData>(decode(bytes, *meshName, *entry, scratch));
            } catch (...) {
                std::lock_guard lock(errorMutex);
                if (!error)
                    error = std::current_exception();
                next = work.size();
            }
        }
    };
    const std::size_t threads = std::clamp<std::size_t>(
        encoded / kBytesPerThread, 1,
        std::min<std::size_t>(kDecodeThreads, std::max(1u, std::thread::hardware_concurrency())));
    {
        // A helper that cannot start leaves its share to the others and this thread.
        ThreadGroup helpers;
        for (std::size_t t = 1; t < threads; ++t)
            if (!helpers.start(decodeSome))
                break;
        decodeSome();
    }
    if (error)
        std::rethrow_exception(error);
    // The helpers' decode buffers were freed in their own heaps, which keep freed memory for
    // those threads' next use, which never comes.
    if (threads > 1)
        returnFreedMemory();
}

bool MeshPack::contains(std::string_view mesh) const {
    return entries_.find(mesh) != entries_.end();
}

std::vector<std::string> MeshPack::names() const {
    std::vector<std::string> out;
    out.reserve(entries_.size());
    for (const auto& [name, entry] : entries_)
        out.push_back(name);
    return out;
}

std::shared_ptr<const MeshData> MeshPack::mesh(std::string_view meshName) const {
    auto found = entries_.find(meshName);
    if (found == entries_.end())
        throw ResourceError(name_, "no mesh " + std::string(meshName));
    return found->second.decoded;
}

bool MeshPack::releaseArrays(const MeshData& mesh) {
    for (auto& [meshName, entry] : entries_) {
        if (entry.decoded.get() != &mesh)
            continue;
        if (entry.kind != Kind::Drawn)
            return false;
        entry.decoded->releaseArrays();
        return true;
    }
    return false;
}

MeshData MeshPack::outline(const std::string& meshName, const Entry& e) const {
    MeshData mesh;
    mesh.sourcePath = name_ + " (" + meshName + ")";
    mesh.bounds = MeshData::Box{position(e.lo), position(e.hi)};
    mesh.lods = e.lods;
    if (mesh.lods.empty())
        mesh.lods.push_back({0, e.indexCount, 0.0f});
    return mesh;
}

MeshData MeshPack::decode(const std::uint8_t* bytes, const std::string& meshName,
                          const Entry& e, std::vector<std::uint8_t>& raw) const {
    const std::string where = name_ + " (" + meshName + ")";
    const std::size_t stride = e.kind == Kind::Drawn ? kDrawnStride : kPickStride;
    // One buffer for the decoded form of every mesh a thread decodes: fresh pages for each
    // would cost more than the decoding.
    raw.resize(std::max(raw.size(), std::size_t(e.vertexCount) * stride));
    if (meshopt_decodeVertexBuffer(raw.data(), e.vertexCount, stride, bytes + e.vertexOffset,
                                   e.vertexBytes) != 0)
        throw ResourceError(where, "damaged vertex buffer");
    MeshData mesh;
    mesh.sourcePath = where;
    mesh.indices.resize(e.indexCount);
    if (meshopt_decodeIndexBuffer(mesh.indices.data(), e.indexCount, sizeof(std::uint32_t),
                                  bytes + e.indexOffset, e.indexBytes) != 0)
        throw ResourceError(where, "damaged index buffer");
    if (std::any_of(mesh.indices.begin(), mesh.indices.end(),
                    [&](std::uint32_t i) { return i >= e.vertexCount; }))
        throw ResourceError(where, "an index past the vertices");
    mesh.lods = e.lods;

    mesh.positions.resize(e.vertexCount);
    if (e.kind == Kind::Drawn)
        mesh.fixedNormalsUvs.resize(e.vertexCount);
    constexpr std::int32_t kLeast = std::numeric_limits<std::int32_t>::min();
    constexpr std::int32_t kMost = std::numeric_limits<std::int32_t>::max();
    std::array<std::int32_t, 3> lo{kMost, kMost, kMost}, hi{kLeast, kLeast, kLeast};
    for (std::size_t i = 0; i < e.vertexCount; ++i) {
        const std::uint8_t* v = raw.data() + i * stride;
        const std::array<std::int32_t, 3> p{
            little<std::int32_t>(v),
            e.kind == Kind::Pick ? little<std::int32_t>(v + 8) : little<std::int16_t>(v + 8),
            little<std::int32_t>(v + 4)};
        for (int k = 0; k < 3; ++k) {
            lo[k] = std::min(lo[k], p[k]);
            hi[k] = std::max(hi[k], p[k]);
        }
        mesh.positions[i] = position(p);
        if (e.kind == Kind::Pick)
            continue;
        MeshData::FixedNormalUv& rest = mesh.fixedNormalsUvs[i];
        for (int k = 0; k < 3; ++k)
            rest.normal[k] = little<std::int16_t>(v + 10 + 2 * k);
        rest.uv[0] = little<std::uint16_t>(v + 16);
        rest.uv[1] = little<std::uint16_t>(v + 18);
    }
    // A run that draws nothing takes a drawn mesh's box from the table alone.
    if (lo != e.lo || hi != e.hi)
        throw ResourceError(where, "its box in the table of contents is not its vertices'");
    mesh.bounds = MeshData::Box{position(lo), position(hi)};
    return mesh;
}

}  // namespace engine
