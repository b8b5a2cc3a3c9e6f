#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/text/hyphenator.hpp"

namespace engine {

// The hyphenators of the languages, found by language code in a list of folders: the first
// pattern file named hyph_<code>.dic or hyph_<code>_<REGION>.dic (hyph_de_DE.dic for "de").
// Each is loaded when first asked for; a language without a file is logged once and gets none.
class Hyphenation {
  public:
    explicit Hyphenation(std::vector<std::string> folders);

    // Where Debian's hyphen-* packages put their patterns.
    static constexpr std::string_view kSystemFolder = "/usr/share/hyphen";

    // Null for a language without patterns (Chinese, Japanese and Korean need none).
    const Hyphenator* forLanguage(std::string_view code);

  private:
    std::string fileFor(std::string_view code) const;

    std::vector<std::string> folders_;
    std::map<std::string, std::unique_ptr<Hyphenator>, std::less<>> loaded_;
};

}  // namespace engine
