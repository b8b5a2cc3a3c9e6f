#pragma once

// Drawing: the renderer and its backends, meshes, materials, the 3D camera and scene nodes, and
// the 2D draw list.
#include "engine/render/camera_3d.hpp"
#include "engine/render/draw_list_2d.hpp"
#include "engine/render/environment.hpp"
#include "engine/render/hex_color.hpp"
#include "engine/render/immediate_lines_3d.hpp"
#include "engine/render/material.hpp"
#include "engine/render/material_library.hpp"
#include "engine/render/mesh_instance_3d.hpp"
#include "engine/render/null/null_renderer.hpp"
#include "engine/render/primitive_meshes.hpp"
#include "engine/render/renderer.hpp"
#include "engine/render/shader.hpp"
#include "engine/render/texture_cache.hpp"
