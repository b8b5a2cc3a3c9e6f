/*
 * Orders UTF-8 strings by a locale's rules through ICU. The constructor settles once which
 * collator serves: the locale's, else the root's, else none. Each comparison then uses that
 * choice, falling back to byte order when there is no collator or ICU reports an error.
 */
#include <algorithm>

#include <unicode/coll.h>
#include <unicode/locid.h>
#include <unicode/stringpiece.h>

#include "engine/core/log.hpp"
#include "engine/text/collator.hpp"

namespace engine {

struct Collator::Impl {
    std::unique_ptr<icu::Collator> collator;
};

Collator::Collator(std::string_view locale) : impl_(std::make_unique<Impl>()) {
    std::string id(locale);
    std::replace(id.begin(), id.end(), '-', '_');
    UErrorCode status = U_ZERO_ERROR;
    auto& collator = impl_->collator;
    collator.reset(icu::Collator::createInstance(icu::Locale(id.c_str()), status));
    if (U_FAILURE(status) || !collator) {
        logWarn("text", "no collation for \"" + id + "\" (" + u_errorName(status) +
                            "); using the root order");
        // ICU calls return at once when handed a failed status, so it must be cleared before the
        // second attempt.
        status = U_ZERO_ERROR;
        collator.reset(icu::Collator::createInstance(icu::Locale::getRoot(), status));
        // An empty pointer is what sends less() to byte order.
        if (U_FAILURE(status))
            collator.reset();
    }
}

Collator::~Collator() = default;

bool Collator::less(std::string_view a, std::string_view b) const {
    const auto& collator = impl_->collator;
    if (!collator)
        return a < b;
    UErrorCode status = U_ZERO_ERROR;
    const UCollationResult r =
        collator->compareUTF8(icu::StringPiece(a.data(), static_cast<int32_t>(a.size())),
                              icu::StringPiece(b.data(), static_cast<int32_t>(b.size())), status);
    if (U_FAILURE(status))
        return a < b;
    return r == UCOL_LESS;
}

}  // namespace engine
