#pragma once

#include <memory>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>

#include "app/runtime/driver_command.hpp"

namespace engine {
class Node;
}

namespace app {

class Runtime;

// Plays the game from script commands (see DriverCommand). Input goes through the same path as
// a player's: pointer events to the controls, then the gesture recogniser and the map. After
// each command the events it caused are printed, one a line, then "ok" or "error: ...".
class Driver {
public:
    static constexpr double kFrame = 1.0 / 60.0;

    Driver(Runtime& runtime, std::ostream& out);
    ~Driver();
    Driver(const Driver&) = delete;
    Driver& operator=(const Driver&) = delete;

    // Opens the first screen and prints the events of the start (no "ok": no command ran).
    void start(std::string_view firstScreen);
    // Runs one command and prints its report. Returns false once the script should end.
    bool run(const DriverCommand& command);
    // Parses and runs one line; blank lines and comments print nothing.
    bool runLine(const std::string& line);

    // The JSON line of `dump`: the tree below a path of the current screen ("" for the screen).
    std::string dump(const std::string& path) const;

private:
    // Returns an error message, empty on success.
    std::string execute(const DriverCommand& command);
    void frames(int count);
    void wait(double seconds);
    void pointer(int kind, int finger, glm::vec2 position, float wheel = 0.0f);
    void tap(glm::vec2 position);
    std::string tapNode(const std::string& path);
    std::string tapCountry(const std::string& key);
    std::string screenshot(const std::string& file);
    void flushEvents();

    Runtime& runtime_;
    std::ostream& out_;
    std::vector<std::string> events_;
    std::size_t urlsSeen_ = 0;
    struct Hooks;
    std::unique_ptr<Hooks> hooks_;
};

}  // namespace app
