#pragma once

#include <string>

namespace engine {

// A system library opened while the game runs, for what not every run needs (the window, sound,
// the network): a run that never uses them never spends start-up time loading them and the
// dozens of libraries they depend on. Open once and keep: such libraries leave threads and exit
// handlers behind, so the library stays loaded for the rest of the process.
class SharedLibrary {
public:
    // `soname` is the library's file name as the loader finds it, such as "libcurl.so.4". Throws
    // std::runtime_error with the loader's reason when it cannot be opened.
    explicit SharedLibrary(std::string soname);
    SharedLibrary(const SharedLibrary&) = delete;
    SharedLibrary& operator=(const SharedLibrary&) = delete;

    // Sets `function` to the library's function `name`, declared with the library's own header
    // (so that its type is the header's). Throws std::runtime_error naming the library and the
    // function when the library lacks it (an older version than the game was built for).
    template <class Function>
    void resolve(const char* name, Function*& function) const {
        function = reinterpret_cast<Function*>(symbol(name));
    }

private:
    void* symbol(const char* name) const;

    std::string soname_;
    void* handle_ = nullptr;
};

}  // namespace engine
