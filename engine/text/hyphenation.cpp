/*
 * Finds a language's pattern file and keeps one hyphenator for each code asked for. forLanguage()
 * turns away codes that need no hyphens, then looks in loaded_, and only on a miss has fileFor()
 * search the folders. A null result is stored as well, so a missing file is not searched for
 * again.
 */
#include "engine/text/hyphenation.hpp"

#include <filesystem>

#include "engine/core/log.hpp"

namespace engine {

namespace {

// Languages written without hyphens at line ends: Chinese and Japanese break between
// characters, Korean between its syllable blocks.
bool breaksWithoutHyphens(std::string_view code) {
    return code == "zh" || code == "ja" || code == "ko";
}

}  // namespace

Hyphenation::Hyphenation(std::vector<std::string> folders) : folders_(std::move(folders)) {}

std::string Hyphenation::fileFor(std::string_view code) const {
    namespace fs = std::filesystem;
    const std::string exact = "hyph_" + std::string(code) + ".dic";
    const std::string prefix = "hyph_" + std::string(code) + "_";
    for (const std::string& folder : folders_) {
        // With an error code, a folder that cannot be opened counts as empty and the search moves
        // on.
        std::error_code ec;
        if (fs::is_regular_file(fs::path(folder) / exact, ec)) {
            return (fs::path(folder) / exact).string();
        }
        // The region is the language's own where there are several: hyph_pt_PT, hyph_nn_NO.
        std::string best;
        // Directory order is unspecified, so the smallest name wins: hyph_pt_BR.dic before
        // hyph_pt_PT.dic. A further underscore after the region rules a file out.
        for (const auto& entry : fs::directory_iterator(folder, ec)) {
            const std::string name = entry.path().filename().string();
            if (name.starts_with(prefix) && name.ends_with(".dic") &&
                name.find('_', prefix.size()) == std::string::npos &&
                (best.empty() || name < best)) {
                best = name;
            }
        }
        if (!best.empty()) {
            return (fs::path(folder) / best).string();
        }
    }
    return {};
}

const Hyphenator* Hyphenation::forLanguage(std::string_view code) {
    if (code.empty() || breaksWithoutHyphens(code)) {
        return nullptr;
    }
    if (auto it = loaded_.find(code); it != loaded_.end()) {
        return it->second.get();
    }
    const std::string file = fileFor(code);
    std::unique_ptr<Hyphenator> h;
    if (file.empty()) {
        std::string where;
        for (const std::string& f : folders_) {
            where += (where.empty() ? "" : ", ") + f;
        }
        logWarn("text", "no hyphenation patterns for \"" + std::string(code) + "\" in " + where +
                            " (Debian's hyphen-* packages): long words are cut between letters");
    } else {
        h = Hyphenator::fromFile(file);
    }
    // The map owns the hyphenator and never drops it, so the pointer stays valid as long as this
    // object lives.
    return loaded_.emplace(std::string(code), std::move(h)).first->second.get();
}

}  // namespace engine
