/*
 * Constructs the environment node by passing its name to Node.
 */
#include "engine/render/environment.hpp"

namespace engine {

Environment::Environment(std::string name) : Node(std::move(name)) {}

}  // namespace engine
