/*
 * Checks how the arrow keys choose the next country, first with the stateless KeyCursor::step and
 * then with a cursor that remembers its way. The step tests work on indices into a list of places:
 * one on a small made-up grid, the other on the real map data, where the steps become a graph that
 * is searched from its first country. The last test calls placeOn before move, since what an arrow
 * does there depends on how the cursor reached its country.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/quiz/key_cursor.hpp"

namespace game::quiz {
namespace {

using Places = std::vector<KeyCursor::Place>;

const glm::vec2 kArrows[] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};

// Looks up the key's index, takes one step and turns the resulting index back into a key. An
// unknown key also gives nullopt, so a misspelt one would pass for the edge of the map.
std::optional<std::string> stepFrom(const std::string& key, glm::vec2 arrow, const Places& places) {
    for (std::size_t i = 0; i < places.size(); ++i) {
        if (places[i].key == key) {
            const auto to = KeyCursor::step(i, arrow, places);
            return to ? std::optional(places[*to].key) : std::nullopt;
        }
    }
    return std::nullopt;
}

// On a plain grid each arrow goes to the next country that way, and nowhere past the edge.
TEST(KeyCursorStep, GoesToTheNextCountryThatWayAndNoFurtherThanTheEdge) {
    // Keys are column then row: "21" lies at (20, 10), one step right of "11" at (10, 10).
    Places grid;
    for (int y = 0; y < 3; ++y) {
        for (int x = 0; x < 3; ++x)
            grid.push_back({std::to_string(x) + std::to_string(y), {x * 10.0f, y * 10.0f}});
    }
    EXPECT_EQ(stepFrom("11", {1, 0}, grid), "21");
    EXPECT_EQ(stepFrom("11", {-1, 0}, grid), "01");
    EXPECT_EQ(stepFrom("11", {0, 1}, grid), "12");
    EXPECT_EQ(stepFrom("11", {0, -1}, grid), "10");
    EXPECT_EQ(stepFrom("21", {1, 0}, grid), std::nullopt);
    EXPECT_EQ(stepFrom("10", {0, -1}, grid), std::nullopt);
}

// On every continent's map every country is reached with the arrows from every other: none lies
// where a nearer country is always found first.
TEST(KeyCursorStep, EveryCountryOfEachContinentIsReachedFromEveryOther) {
    std::ifstream in(ATLASTAP_SOURCE_DIR "/assets/json/map3d.json");
    const auto data = nlohmann::json::parse(in);
    std::map<std::string, Places> continents;
    for (const auto& [key, rec] : data.items()) {
        // A record without a continent lands in the group named "" and must pass the same check.
        continents[rec.value("cont", "")].push_back(
            {key, {rec.value("ctrx", 0.0f), rec.value("ctry", 0.0f)}});
    }
    // Without this, data with no records would pass, as the loop below would run zero times.
    ASSERT_GE(continents.size(), 6u);
    for (const auto& [name, places] : continents) {
        SCOPED_TRACE(name);
        const std::size_t n = places.size();
        // Each step i to j is stored twice, as j in ahead[i] and i in behind[j], so one search
        // serves both directions.
        std::vector<std::vector<std::size_t>> ahead(n), behind(n);
        for (std::size_t i = 0; i < n; ++i) {
            for (const glm::vec2 arrow : kArrows) {
                if (const auto to = KeyCursor::step(i, arrow, places)) {
                    ahead[i].push_back(*to);
                    behind[*to].push_back(i);
                }
            }
        }
        // Strongly connected: all reached from the first, and the first from all.
        for (const auto* links : {&ahead, &behind}) {
            std::vector<bool> seen(n, false);
            // Index 0 exists because a group is only created together with its first place.
            std::vector<std::size_t> open{0};
            seen[0] = true;
            while (!open.empty()) {
                const std::size_t at = open.back();
                open.pop_back();
                for (const std::size_t next : (*links)[at]) {
                    if (!seen[next]) {
                        // Marked when queued, so no country is queued twice and cycles end.
                        seen[next] = true;
                        open.push_back(next);
                    }
                }
            }
            for (std::size_t i = 0; i < n; ++i)
                EXPECT_TRUE(seen[i]) << places[i].key << (links == &ahead ? " is never reached"
                                                                          : " leads nowhere back");
        }
    }
}

// Two countries with one neighbour to the east: from either, Right and then Left come back.
TEST(KeyCursorMove, TheOppositeArrowGoesBackWhereTheCursorCameFrom) {
    const Places places{{"west", {0, 0}}, {"southwest", {0, 3}}, {"east", {10, 0}}};
    KeyCursor cursor(nullptr);
    cursor.placeOn(places[1]);
    EXPECT_EQ(cursor.move({1, 0}, places), 2u);
    EXPECT_EQ(cursor.country, "east");
    // West is 10 away and southwest about 10.4, so distance alone would pick west.
    EXPECT_EQ(cursor.move({-1, 0}, places), 1u) << "back, not to the nearer west";
    EXPECT_EQ(cursor.move({1, 0}, places), 2u);
    // The cursor is already on east; placing it there again only drops the remembered way back.
    cursor.placeOn(places[2]);
    EXPECT_EQ(cursor.move({-1, 0}, places), 0u) << "placed anew, the plain step";
    EXPECT_EQ(cursor.move({-1, 0}, places), std::nullopt);
    EXPECT_EQ(cursor.country, "west") << "nothing that way: the cursor stays";
    EXPECT_EQ(cursor.pos3d, glm::vec3(0.0f));
}

}  // namespace
}  // namespace game::quiz
