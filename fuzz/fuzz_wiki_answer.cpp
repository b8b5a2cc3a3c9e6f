// The encyclopedia answer: any body from the network is read without a fault, and the only
// address it can ever give the browser is an https one on a Wikipedia host.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "game/explore/wiki_answer.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view body(reinterpret_cast<const char*>(data), size);
    using game::explore::WikiAnswer;
    for (std::string_view site : {"frwiki", "enwiki"}) {
        const WikiAnswer answer = WikiAnswer::read(body, "Q142", site);
        if (answer.kind == WikiAnswer::Kind::Article && !WikiAnswer::isArticleAddress(answer.url))
            __builtin_trap();
        if (answer.kind != WikiAnswer::Kind::Article && !answer.url.empty())
            __builtin_trap();
    }
    return 0;
}
