#include "game/explore/wiki_answer.hpp"

#include <array>
#include <optional>

#include <nlohmann/json.hpp>

#include "engine/platform/web_address.hpp"

namespace game::explore {
namespace {

// Reads the answer as it streams past, keeping only its first key and the text at
// entities / <item> / sitelinks / <site> / url: no tree is built, so the time is linear in the
// body and the memory is the depth of the nesting. A later copy of a key replaces an earlier
// one, as in a parsed object.
class AnswerReader : public nlohmann::json_sax<nlohmann::json> {
  public:
    // The service nests five objects deep and sends a few dozen keys; far more is no answer.
    static constexpr int kMaxDepth = 32;
    static constexpr int kMaxKeys = 4096;

    AnswerReader(std::string_view itemId, std::string_view site)
        : path_{"entities", itemId, "sitelinks", site, "url"} {}

    bool topIsObject = false;
    std::optional<std::string> firstKey;
    // The value at the path: a text, or something else there.
    std::optional<std::string> url;
    bool urlNotText = false;
    const char* refusal = nullptr;

    bool key(string_t& k) override {
        if (++keys_ > kMaxKeys)
            return refuse("the answer has too many keys");
        if (depth_ == 1 && !firstKey)
            firstKey = k;
        pending_ = depth_ == onPath_ && onPath_ <= static_cast<int>(path_.size()) &&
                   k == path_[static_cast<std::size_t>(onPath_ - 1)];
        if (pending_) {
            // This value replaces whatever an earlier copy of the key held.
            url.reset();
            urlNotText = false;
        }
        return true;
    }
    bool start_object(std::size_t) override {
        if (depth_ == 0)
            topIsObject = true;
        const bool on = depth_ == 0 || (pending_ && onPath_ < static_cast<int>(path_.size()));
        return open(on);
    }
    bool start_array(std::size_t) override { return open(false); }
    bool end_object() override { return close(); }
    bool end_array() override { return close(); }
    bool string(string_t& s) override {
        if (pending_ && onPath_ == static_cast<int>(path_.size()))
            url = std::move(s);
        return scalar(false);
    }
    bool null() override { return scalar(true); }
    bool boolean(bool) override { return scalar(true); }
    bool number_integer(number_integer_t) override { return scalar(true); }
    bool number_unsigned(number_unsigned_t) override { return scalar(true); }
    bool number_float(number_float_t, const string_t&) override { return scalar(true); }
    bool binary(binary_t&) override { return scalar(true); }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) override {
        return refuse("the encyclopedia answer is not a JSON object");
    }

  private:
    bool refuse(const char* why) {
        if (!refusal)
            refusal = why;
        return false;
    }
    bool open(bool onPath) {
        if (++depth_ > kMaxDepth)
            return refuse("the answer is nested too deeply");
        if (pending_ && onPath_ == static_cast<int>(path_.size()))
            urlNotText = true;
        if (onPath)
            ++onPath_;
        pending_ = false;
        return true;
    }
    bool close() {
        if (onPath_ == depth_)
            --onPath_;
        --depth_;
        pending_ = false;
        return true;
    }
    bool scalar(bool notText) {
        if (pending_ && onPath_ == static_cast<int>(path_.size()))
            urlNotText = notText;
        pending_ = false;
        return true;
    }

    std::array<std::string_view, 5> path_;
    int depth_ = 0;
    // How many of the open containers, from the outside in, lie on the path.
    int onPath_ = 0;
    // The last key read opens the next step of the path.
    bool pending_ = false;
    int keys_ = 0;
};

}  // namespace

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
    AnswerReader reader(itemId, site);
    const bool whole = nlohmann::json::sax_parse(body, &reader);
    if (!whole)
        return nothing(reader.refusal ? reader.refusal : "the encyclopedia answer is not JSON");
    if (!reader.topIsObject || !reader.firstKey)
        return nothing("the encyclopedia answer is not a JSON object");
    // The service names an unknown site in a first key "warnings".
    if (*reader.firstKey == "warnings")
        return WikiAnswer{Kind::Warnings, {}, {}};
    if (reader.urlNotText)
        return nothing("the article address in the answer is not a text");
    if (!reader.url)
        return nothing("no article on " + std::string(site) + " for " + std::string(itemId));
    if (!isArticleAddress(*reader.url))
        return nothing("refused an article address that is not https on Wikipedia");
    return WikiAnswer{Kind::Article, std::move(*reader.url), {}};
}

}  // namespace game::explore
