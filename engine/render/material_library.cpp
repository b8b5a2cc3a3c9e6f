/*
 * Turns a JSON description and the GLSL files it names into a shared Material. get() answers from
 * the cache or calls load(), which parses the document, fetches the shader sources and has
 * readParam() convert each parameter. All text arrives through the reader given to the
 * constructor, so paths mean whatever that reader makes of them. Problems found in a resource
 * leave as MaterialError, and since get() stores a material only after load() returns, a failed
 * load is tried afresh on the next call.
 */
#include "engine/render/material_library.hpp"

#include <nlohmann/json.hpp>

#include "engine/io/read_file.hpp"
#include "engine/io/resource_error.hpp"
#include "engine/io/resource_root.hpp"
#include "engine/render/hex_color.hpp"

namespace engine {

namespace {

using Json = nlohmann::ordered_json;

// Makes "a/b" and "a/b.json" share the cache key "a/b". No other normalising is done, so a path
// spelled differently loads a second material.
std::string stripJsonSuffix(const std::string& path) {
    const std::string suffix = ".json";
    if (path.size() > suffix.size() &&
        path.compare(path.size() - suffix.size(), suffix.size(), suffix) == 0) {
        return path.substr(0, path.size() - suffix.size());
    }
    return path;
}

// [[noreturn]] lets callers end a branch or a catch block here without returning a value, as
// readSource in load() does.
[[noreturn]] void fail(const std::string& file, const std::string& what) {
    throw MaterialError(file + ": " + what);
}

// `out` needs room for maxCount floats. Entries past the array's length keep what the caller put
// there: [1, 0, 0] read as a colour leaves alpha at its preset 1. After a false return `out` may
// be partly written.
bool readFloats(const Json& value, std::size_t minCount, std::size_t maxCount, float* out) {
    if (!value.is_array() || value.size() < minCount || value.size() > maxCount)
        return false;
    for (std::size_t i = 0; i < value.size(); ++i) {
        if (!value[i].is_number())
            return false;
        out[i] = value[i].get<float>();
    }
    return true;
}

ParamDecl readParam(const std::string& file, const std::string& name, const Json& entry) {
    if (!entry.is_object() || !entry.contains("type") || !entry["type"].is_string()) {
        fail(file, "parameter '" + name + "' needs a \"type\"");
    }
    const std::string type = entry["type"].get<std::string>();
    const Json fallback;
    // A missing default binds to the null `fallback`, a named local so that the reference stays
    // valid; an explicit null in the JSON counts as missing too.
    const Json& value = entry.contains("default") ? entry["default"] : fallback;
    const bool given = !value.is_null();
    // Throws through fail(), so the code after each bad() call runs only with a good value;
    // *parsed below depends on that.
    auto bad = [&]() { fail(file, "parameter '" + name + "': bad default for a " + type); };
    // Each branch must assign the C++ type that belongs to decl.type, because Material picks
    // values out of the variant by that type.
    ParamDecl decl;
    decl.name = name;
    if (type == "float") {
        decl.type = ParamType::Float;
        if (given && !value.is_number())
            bad();
        decl.defaultValue = given ? value.get<float>() : 0.0f;
    } else if (type == "bool") {
        decl.type = ParamType::Bool;
        if (given && !value.is_boolean())
            bad();
        decl.defaultValue = given ? value.get<bool>() : false;
    } else if (type == "vec2") {
        decl.type = ParamType::Vec2;
        float v[2] = {0.0f, 0.0f};
        if (given && !readFloats(value, 2, 2, v))
            bad();
        decl.defaultValue = glm::vec2{v[0], v[1]};
    } else if (type == "vec3") {
        decl.type = ParamType::Vec3;
        float v[3] = {0.0f, 0.0f, 0.0f};
        if (given && !readFloats(value, 3, 3, v))
            bad();
        decl.defaultValue = glm::vec3{v[0], v[1], v[2]};
    } else if (type == "color") {
        decl.type = ParamType::Color;
        // White when no default is given. "ff0000" and [1, 0, 0] both come out as (1,0,0,1).
        glm::vec4 color{1.0f};
        if (given && value.is_string()) {
            const auto parsed = parseHexColor(value.get<std::string>());
            if (!parsed)
                bad();
            color = *parsed;
        } else if (given) {
            float v[4] = {1.0f, 1.0f, 1.0f, 1.0f};
            if (!readFloats(value, 3, 4, v))
                bad();
            color = {v[0], v[1], v[2], v[3]};
        }
        decl.defaultValue = color;
    } else if (type == "texture") {
        decl.type = ParamType::Texture;
        if (given && !value.is_string())
            bad();
        decl.defaultValue = TextureRef{given ? value.get<std::string>() : std::string{}, 0};
    } else {
        fail(file, "parameter '" + name + "' has the unknown type '" + type + "'");
    }
    return decl;
}

}  // namespace

MaterialLibrary::MaterialLibrary(TextReader reader) : reader_(std::move(reader)) {}

MaterialLibrary::TextReader MaterialLibrary::directoryReader(std::filesystem::path root) {
    // The closure owns its copy of the root, so the reader can outlive the caller's path.
    // ResourceError becomes MaterialError, which load() passes on unchanged when reading the JSON
    // file.
    return [root = std::move(root)](const std::string& path) {
        try {
            return readResourceText(root / path);
        } catch (const ResourceError& e) {
            throw MaterialError(e.what());
        }
    };
}

// The map has no lock, so calls on one library must not overlap between threads.
std::shared_ptr<Material> MaterialLibrary::get(const std::string& path) {
    const std::string key = stripJsonSuffix(path);
    auto found = materials_.find(key);
    if (found != materials_.end())
        return found->second;
    auto material = load(key);
    materials_.emplace(key, material);
    return material;
}

std::shared_ptr<Material> MaterialLibrary::load(const std::string& key) {
    const std::string file = key + ".json";
    Json doc;
    try {
        // MaterialError needs its own handler ahead of std::exception, its base; otherwise the
        // last handler would catch it and put the file name in front a second time.
        doc = Json::parse(reader_(file));
    } catch (const Json::exception& error) {
        fail(file, std::string("malformed JSON: ") + error.what());
    } catch (const MaterialError&) {
        throw;
    } catch (const std::exception& error) {
        fail(file, error.what());
    }
    if (!doc.is_object())
        fail(file, "expected a JSON object");

    ShaderStage stage = ShaderStage::Spatial;
    if (doc.contains("stage")) {
        const Json& s = doc["stage"];
        // A "stage" that is not a string compares unequal to both names and so ends in fail().
        if (s == "spatial") {
            stage = ShaderStage::Spatial;
        } else if (s == "canvas") {
            stage = ShaderStage::Canvas;
        } else {
            fail(file, "\"stage\" must be \"spatial\" or \"canvas\"");
        }
    }
    // A missing field gives an empty string, which for the vertex source means the stage's
    // built-in shader. Paths go to the same reader as the JSON path, so they are not relative to
    // the JSON file's folder.
    auto readSource = [&](const char* field) -> std::string {
        if (!doc.contains(field))
            return {};
        if (!doc[field].is_string())
            fail(file, std::string("\"") + field + "\" must be a path");
        const std::string source = doc[field].get<std::string>();
        try {
            return reader_(source);
        } catch (const std::exception& error) {
            fail(file, std::string(field) + " shader: " + error.what());
        }
    };
    // Checked here because readSource() would quietly return an empty source for a missing field.
    if (!doc.contains("fragment"))
        fail(file, "needs a \"fragment\" shader");
    std::string vertex = readSource("vertex");
    std::string fragment = readSource("fragment");

    std::vector<ParamDecl> params;
    if (doc.contains("params")) {
        if (!doc["params"].is_object())
            fail(file, "\"params\" must be an object");
        // ordered_json iterates in file order, so parameters keep the order they were written in;
        // plain nlohmann::json would sort them by name.
        for (const auto& [name, entry] : doc["params"].items()) {
            params.push_back(readParam(file, name, entry));
        }
    }
    // The key "res/mat/stone" gives the name "stone" to both shader and material. Names can
    // therefore repeat between folders, while cache keys do not.
    const std::string name = std::filesystem::path(key).filename().string();
    auto shader = std::make_shared<const Shader>(name, stage, std::move(vertex),
                                                 std::move(fragment), std::move(params));
    return std::make_shared<Material>(name, std::move(shader));
}

}  // namespace engine
