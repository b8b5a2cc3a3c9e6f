#include "engine/platform/shared_library.hpp"

#include <dlfcn.h>
#include <stdexcept>

namespace engine {

SharedLibrary::SharedLibrary(std::string soname) : soname_(std::move(soname)) {
    // Bound now, so that a missing function shows here rather than in the middle of a frame; kept
    // local, so that its names cannot stand in for another library's.
    handle_ = dlopen(soname_.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle_) {
        const char* why = dlerror();
        throw std::runtime_error("cannot load " + soname_ + (why ? std::string(": ") + why : ""));
    }
}

void* SharedLibrary::symbol(const char* name) const {
    dlerror();
    void* address = dlsym(handle_, name);
    if (!address)
        throw std::runtime_error(soname_ + " has no " + name + "; it is older than the game needs");
    return address;
}

}  // namespace engine
