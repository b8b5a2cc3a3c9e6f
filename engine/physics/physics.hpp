#pragma once

// Ray queries against static triangle meshes, trigger areas and 2D tap areas.
#include "engine/physics/area_3d.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/physics/static_body_3d.hpp"
#include "engine/physics/tap_area_2d.hpp"
#include "engine/physics/triangle_mesh_shape.hpp"
