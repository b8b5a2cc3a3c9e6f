#pragma once

// Reading the game's read-only resources, the encrypted settings file, the translations, and
// writing screenshots.
#include "engine/io/config_file.hpp"
#include "engine/io/image.hpp"
#include "engine/io/mesh_data.hpp"
#include "engine/io/mesh_pack.hpp"
#include "engine/io/obj_loader.hpp"
#include "engine/io/png_writer.hpp"
#include "engine/io/resource_cache.hpp"
#include "engine/io/resource_error.hpp"
#include "engine/io/resource_root.hpp"
#include "engine/io/translation_catalogue.hpp"
