#include "game/explore/wiki_answer.hpp"

#include <nlohmann/json.hpp>

#include "engine/platform/web_address.hpp"

namespace game::explore {

bool WikiAnswer::isArticleAddress(std::string_view url) {
    const auto address = engine::parseHttpsAddress(url);
    if (!address || address->port != -1)
        return false;
    const std::string& host = address->host;
    constexpr std::string_view kHost = "wikipedia.org";
    return host == kHost ||
           (host.size() > kHost.size() + 1 && host.ends_with(kHost) &&
            host[host.size() - kHost.size() - 1] == '.');
}

WikiAnswer WikiAnswer::read(std::string_view body, std::string_view itemId, std::string_view site) {
    auto nothing = [](std::string reason) { return WikiAnswer{Kind::Nothing, {}, std::move(reason)}; };
    const auto answer = nlohmann::ordered_json::parse(body, nullptr, false);
    if (answer.is_discarded() || !answer.is_object() || answer.empty())
        return nothing("the encyclopedia answer is not a JSON object");
    // The service names an unknown site in a first key "warnings".
    if (answer.begin().key() == "warnings")
        return WikiAnswer{Kind::Warnings, {}, {}};
    const nlohmann::ordered_json* node = &answer;
    for (const std::string& key : {std::string("entities"), std::string(itemId),
                                   std::string("sitelinks"), std::string(site), std::string("url")}) {
        if (!node->is_object() || !node->contains(key))
            return nothing("no article on " + std::string(site) + " for " + std::string(itemId));
        node = &(*node)[key];
    }
    if (!node->is_string())
        return nothing("the article address in the answer is not a text");
    std::string url = node->get<std::string>();
    if (!isArticleAddress(url))
        return nothing("refused an article address that is not https on Wikipedia");
    return WikiAnswer{Kind::Article, std::move(url), {}};
}

}  // namespace game::explore
