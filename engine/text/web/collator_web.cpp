#include <algorithm>

#include <emscripten/emscripten.h>

#include "engine/core/log.hpp"
#include "engine/text/collator.hpp"

namespace {

// The page keeps its collators in a table; the game holds their indices. A locale the browser
// cannot serve (or an ill-formed tag) gives -1 from the first call, and the root order is used.
EM_JS(int, atlastap_collator_new, (const char* locale, int fallback), {
    const table = Module.atlastapCollators || (Module.atlastapCollators = []);
    let collator;
    try {
        collator = fallback ? new Intl.Collator("und") : new Intl.Collator(UTF8ToString(locale));
    } catch (e) {
        return -1;
    }
    table.push(collator);
    return table.length - 1;
});

EM_JS(int, atlastap_collator_compare, (int id, const char* a, int aSize, const char* b, int bSize), {
    return Module.atlastapCollators[id].compare(UTF8ToString(a, aSize), UTF8ToString(b, bSize));
});

EM_JS(void, atlastap_collator_free, (int id), { Module.atlastapCollators[id] = null; });

}  // namespace

namespace engine {

struct Collator::Impl {
    int id = -1;
};

Collator::Collator(std::string_view locale) : impl_(std::make_unique<Impl>()) {
    std::string id(locale);
    std::replace(id.begin(), id.end(), '_', '-');
    impl_->id = atlastap_collator_new(id.c_str(), 0);
    if (impl_->id < 0) {
        logWarn("text", "no collation for \"" + id + "\"; using the root order");
        impl_->id = atlastap_collator_new("", 1);
    }
}

Collator::~Collator() {
    if (impl_->id >= 0)
        atlastap_collator_free(impl_->id);
}

bool Collator::less(std::string_view a, std::string_view b) const {
    if (impl_->id < 0)
        return a < b;
    return atlastap_collator_compare(impl_->id, a.data(), static_cast<int>(a.size()), b.data(),
                                     static_cast<int>(b.size())) < 0;
}

}  // namespace engine
