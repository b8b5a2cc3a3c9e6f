#include "engine/text/collator.hpp"

#include <algorithm>
#include <numeric>

#include <unicode/coll.h>
#include <unicode/locid.h>
#include <unicode/stringpiece.h>

#include "engine/core/log.hpp"

namespace engine {

Collator::Collator(std::string_view locale) {
    std::string id(locale);
    std::replace(id.begin(), id.end(), '-', '_');
    UErrorCode status = U_ZERO_ERROR;
    collator_.reset(icu::Collator::createInstance(icu::Locale(id.c_str()), status));
    if (U_FAILURE(status) || !collator_) {
        logWarn("text", "no collation for \"" + id + "\" (" + u_errorName(status) +
                            "); using the root order");
        status = U_ZERO_ERROR;
        collator_.reset(icu::Collator::createInstance(icu::Locale::getRoot(), status));
        if (U_FAILURE(status))
            collator_.reset();
    }
}

Collator::~Collator() = default;

bool Collator::less(std::string_view a, std::string_view b) const {
    if (!collator_)
        return a < b;
    UErrorCode status = U_ZERO_ERROR;
    const UCollationResult r =
        collator_->compareUTF8(icu::StringPiece(a.data(), static_cast<int32_t>(a.size())),
                               icu::StringPiece(b.data(), static_cast<int32_t>(b.size())), status);
    if (U_FAILURE(status))
        return a < b;
    return r == UCOL_LESS;
}

std::vector<std::size_t> Collator::order(const std::vector<std::string>& texts) const {
    std::vector<std::size_t> out(texts.size());
    std::iota(out.begin(), out.end(), std::size_t{0});
    std::stable_sort(out.begin(), out.end(),
                     [&](std::size_t a, std::size_t b) { return less(texts[a], texts[b]); });
    return out;
}

}  // namespace engine
