#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>

#include "engine/render/material.hpp"

namespace engine {

// A material resource that is missing or malformed: the message names the file.
class MaterialError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Loads material resources by path, once each: "res/mat/continentMatVisNoAlpha" names
// res/mat/continentMatVisNoAlpha.json, which names its GLSL files and declares its parameters:
//
//   { "stage": "spatial" | "canvas",
//     "vertex": "res/shader/x.vert.glsl",            (optional: the stage's default)
//     "fragment": "res/shader/x.frag.glsl",
//     "params": { "ColorMapMult": { "type": "color", "default": "ffffff" }, ... } }
//
// Types: float, bool, vec2, vec3, color ("rrggbb", "#rrggbbaa" or [r, g, b, a] in 0..1) and
// texture (a resource path, or "" for plain white).
class MaterialLibrary {
public:
    // Returns a file's text by resource path; throws when the file cannot be read.
    using TextReader = std::function<std::string(const std::string& path)>;

    explicit MaterialLibrary(TextReader reader);
    static TextReader directoryReader(std::filesystem::path root);

    // The one shared instance of the resource; every call with the same path returns it.
    // Throws MaterialError naming the file when it is missing or malformed.
    std::shared_ptr<Material> get(const std::string& path);

private:
    std::shared_ptr<Material> load(const std::string& path);

    TextReader reader_;
    std::map<std::string, std::shared_ptr<Material>, std::less<>> materials_;
};

}  // namespace engine
