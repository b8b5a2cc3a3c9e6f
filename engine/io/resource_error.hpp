#pragma once

#include <stdexcept>
#include <string>

namespace engine {

// A resource of the game itself is missing or damaged. The message names the file and what is
// wrong with it, so that the game can stop at start with that one line.
class ResourceError : public std::runtime_error {
  public:
    ResourceError(const std::string& file, const std::string& problem)
        : std::runtime_error(file + ": " + problem), file_(file) {}

    const std::string& file() const { return file_; }

  private:
    std::string file_;
};

}  // namespace engine
