/*
 * Turns the string the build supplies into a compile-time view, and stops the build when that
 * string is undefined or empty.
 */
#include "game/state/settings_passphrase.hpp"

#ifndef ATLASTAP_SETTINGS_PASSPHRASE
#error "ATLASTAP_SETTINGS_PASSPHRASE must come from the build (CMake cache variable of that name)"
#endif

namespace game {

std::string_view settingsPassphrase() {
    static constexpr std::string_view kPassphrase = ATLASTAP_SETTINGS_PASSPHRASE;
    static_assert(!kPassphrase.empty(), "the settings pass phrase cannot be empty");
    return kPassphrase;
}

}  // namespace game
