#pragma once

#include <string>
#include <string_view>

namespace engine {

// A locale name in the form the game uses: language, underscore, region ("en_US"), or only the
// language ("fr") when no region is known. Accepts the forms systems write: "en-US",
// "de_DE.UTF-8", "ca_ES@valencia", "pt_br". Returns "" for "C", "POSIX" and anything that is
// not a locale name.
std::string normalizeLocale(std::string_view name);

// The locale of the process environment: LC_ALL, then LC_MESSAGES, then LANG, the first one
// set to a usable name; "en_US" when none is.
std::string localeFromEnvironment();

}  // namespace engine
