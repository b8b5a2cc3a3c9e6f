#pragma once

#include <string>
#include <string_view>

#include "engine/io/mesh_data.hpp"

namespace engine {

// Parses the text of a Wavefront OBJ file (all its objects and groups as one mesh; materials
// are ignored: the game sets its own). Throws ResourceError naming `name` for a file that
// holds no triangle or refers to vertices it does not have.
MeshData parseObj(std::string_view text, const std::string& name);

}  // namespace engine
