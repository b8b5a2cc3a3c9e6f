/*
 * Plays the game through its driver process against a local HTTP server and checks which requests
 * the encyclopedia button sends and which address, if any, it opens. A WikiServer has to exist
 * before the Scenario, because the port it was given goes into the game's command line. Scenario
 * sends text commands and collects the event lines that come back, and the tests filter those by
 * prefix, "http-get " for requests and "open-url " for opened addresses.
 */
#include <gtest/gtest.h>

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "tests/support/driver_process.hpp"

// POSIX leaves this declaration to the program; it hands the test's own environment on to the
// spawned server.
extern char** environ;

namespace {

using testing_support::DriverProcess;
using Clock = std::chrono::steady_clock;

const std::string kDetail = "UI/Scene/countryBanner/Pos/countryNameExplore/flag1/ButtonDetail";
const std::string kWiki = "UI/Scene/banners/flagDetailBanner/ButtonWiki";

// The test's own stand-in for the API on 127.0.0.1 (tests/explore/wiki_server.py), started
// for one scenario and stopped with it.
class WikiServer {
public:
    // The mode is passed to the script and picks how it answers. The port comes back as the first
    // line the script prints, so the constructor returns only once that line has been read.
    explicit WikiServer(const std::string& mode) {
        int out[2];
        if (pipe(out) != 0)
            throw std::runtime_error("pipe failed");
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        // The child's standard output becomes the pipe's write end, so what the script prints can
        // be read from out[0].
        posix_spawn_file_actions_adddup2(&actions, out[1], 1);
        posix_spawn_file_actions_addclose(&actions, out[0]);
        std::string python = "python3", script = ATLASTAP_WIKI_SERVER, m = mode;
        char* argv[] = {python.data(), script.data(), m.data(), nullptr};
        const int rc = posix_spawnp(&pid_, "python3", &actions, nullptr, argv, environ);
        posix_spawn_file_actions_destroy(&actions);
        // The parent must drop its own write end, or fgets below would wait forever, instead of
        // seeing the end of the pipe, if the script died without printing.
        close(out[1]);
        if (rc != 0)
            throw std::runtime_error("cannot start python3");
        FILE* in = fdopen(out[0], "r");
        char line[32] = {};
        if (!in || !fgets(line, sizeof line, in))
            throw std::runtime_error("the test server gave no port");
        port_ = std::stoi(line);
        fclose(in);
    }
    // Waiting after the signal reaps the child, so no server process outlives its scenario or
    // stays behind as a zombie.
    ~WikiServer() {
        kill(pid_, SIGTERM);
        int status = 0;
        waitpid(pid_, &status, 0);
    }
    std::string base() const { return "http://127.0.0.1:" + std::to_string(port_) + "/"; }

private:
    pid_t pid_ = -1;
    int port_ = 0;
};

// The exact event line expected for one request. It is compared as a whole string, so the order of
// the parameters counts; base() already ends in a slash, which is why "w/api.php" has none in
// front.
std::string query(const WikiServer& s, const std::string& site) {
    // France's item in the data file.
    return "http-get " + s.base() + "w/api.php?action=wbgetentities&ids=Q142" +
           "&props=sitelinks/urls&sitefilter=" + site + "&format=json&origin=*";
}

class Scenario {
public:
    Scenario(const WikiServer& server, const std::string& locale)
        : dir_(std::filesystem::temp_directory_path() /
               ("atlastap_wiki_" + std::to_string(::getpid()) + "_" +
                std::to_string(std::random_device{}()))),
          driver_(ATLASTAP_DRIVE_EXE, {"--headless", "--data-dir", dir_.string(), "--locale",
                                       locale, "--wikidata-base", server.base()}) {}
    ~Scenario() { std::filesystem::remove_all(dir_); }

    // France selected and its detail banner up.
    void openDetailBanner() {
        // The ASSERT macros return from the function they stand in, so this helper has to be void.
        // The order is fixed: the detail button sits on the name banner of a selected country.
        ASSERT_TRUE(driver_.send("open exploreMap3D").ok());
        ASSERT_TRUE(driver_.send("wait 1.2").ok());
        ASSERT_TRUE(driver_.send("tap-country France").ok());
        ASSERT_TRUE(driver_.send("wait 1.2").ok());
        ASSERT_TRUE(driver_.send("tap-node " + kDetail).ok());
        ASSERT_TRUE(driver_.send("wait 0.8").ok());
    }
    // Presses the encyclopedia button, then steps frames for up to `seconds` of real time and
    // returns every event line seen, stopping early once an address opened.
    std::vector<std::string> pressAndWait(double seconds, int presses = 1) {
        std::vector<std::string> events;
        for (int i = 0; i < presses; ++i) {
            // The reply to a tap can already carry event lines, so they are kept as well as those
            // of the frames.
            const auto r = driver_.send("tap-node " + kWiki);
            EXPECT_TRUE(r.ok()) << r.status;
            events.insert(events.end(), r.lines.begin(), r.lines.end());
        }
        // With 0.0 seconds the end is already reached and the loop below does not run: the call
        // only presses.
        const auto end = Clock::now() + std::chrono::milliseconds(static_cast<int>(seconds * 1000));
        while (Clock::now() < end) {
            const auto r = driver_.send("frames 3", 5.0);
            EXPECT_TRUE(r.ok());
            events.insert(events.end(), r.lines.begin(), r.lines.end());
            ++framesSteps;
            bool opened = false;
            // Looks through the events of the presses too, so an address opened at once ends the
            // wait after a single step.
            for (const auto& l : events)
                opened = opened || l.rfind("open-url ", 0) == 0;
            if (opened)
                break;
            // A short real pause between steps gives the server time to answer instead of spinning
            // through frames.
            usleep(20000);
        }
        return events;
    }
    // Adds up over the calls of pressAndWait, as a measure of how often the game replied.
    int framesSteps = 0;

private:
    // Declared before driver_ because members are initialised in that order and the driver's
    // arguments read this path.
    std::filesystem::path dir_;

public:
    DriverProcess driver_;
};

// Searching backwards from position 0 can match only at the start, so this keeps the lines that
// begin with the prefix. Order and duplicates stay, so comparing the result with a list checks the
// number and sequence of events too.
std::vector<std::string> only(const std::vector<std::string>& lines, const std::string& prefix) {
    std::vector<std::string> out;
    for (const auto& l : lines) {
        if (l.rfind(prefix, 0) == 0)
            out.push_back(l);
    }
    return out;
}

TEST(EncyclopediaScenario, TheLocaleChoosesTheSite) {
    WikiServer server("normal");
    struct Case {
        const char* locale;
        const char* site;
        const char* opened;
    };
    // The region is dropped: pt_BR asks for ptwiki. The locale is a start argument, so each case
    // needs a new game, while the server is shared.
    for (const Case& c : {Case{"fr_FR", "frwiki", "https://fr.wikipedia.org/wiki/Q142"},
                          Case{"pt_BR", "ptwiki", "https://pt.wikipedia.org/wiki/Q142"}}) {
        Scenario s(server, c.locale);
        s.openDetailBanner();
        const auto events = s.pressAndWait(5.0);
        EXPECT_EQ(only(events, "http-get "), std::vector<std::string>{query(server, c.site)})
            << c.locale;
        EXPECT_EQ(only(events, "open-url "), std::vector<std::string>{std::string("open-url ") + c.opened})
            << c.locale;
    }
}

// With no language the first request names the site "wiki" and the second "enwiki". The second
// half has a server whose answers open nothing, and there the requests must stop at two.
TEST(EncyclopediaScenario, AnEmptyLocaleWarnsAndFallsBackToEnglishOnce) {
    {
        WikiServer server("normal");
        Scenario s(server, "");
        s.openDetailBanner();
        const auto events = s.pressAndWait(5.0);
        EXPECT_EQ(only(events, "http-get "),
                  (std::vector<std::string>{query(server, "wiki"), query(server, "enwiki")}));
        EXPECT_EQ(only(events, "open-url "),
                  std::vector<std::string>{"open-url https://en.wikipedia.org/wiki/Q142"});
    }
    WikiServer server("warnings");
    Scenario s(server, "");
    s.openDetailBanner();
    const auto events = s.pressAndWait(1.5);
    EXPECT_EQ(only(events, "http-get ").size(), 2u) << "a second warning asks nothing more";
    EXPECT_TRUE(only(events, "open-url ").empty());
}

// One request for each mode shows that an unusable answer is not asked for again. As nothing
// opens, the full second is spent stepping frames.
TEST(EncyclopediaScenario, AnswersThatAreNotAnArticleOnWikipediaOpenNothing) {
    for (const char* mode : {"http", "evil", "script", "error", "notjson"}) {
        WikiServer server(mode);
        Scenario s(server, "fr_FR");
        s.openDetailBanner();
        const auto events = s.pressAndWait(1.0);
        EXPECT_EQ(only(events, "http-get ").size(), 1u) << mode;
        EXPECT_TRUE(only(events, "open-url ").empty()) << mode;
    }
}

TEST(EncyclopediaScenario, AServerThatNeverAnswersDelaysNoFrame) {
    WikiServer server("hang");
    Scenario s(server, "fr_FR");
    s.openDetailBanner();
    const auto start = Clock::now();
    const auto events = s.pressAndWait(1.5);
    const double took = std::chrono::duration<double>(Clock::now() - start).count();
    EXPECT_EQ(only(events, "http-get ").size(), 1u);
    EXPECT_TRUE(only(events, "open-url ").empty());
    // The server holds its answer for a minute; each "frames 3" came back within its 5 s
    // limit meanwhile (a frame that waited for the answer would have thrown), several of them.
    EXPECT_GE(s.framesSteps, 3) << "in " << took << " s";
    // The driver still takes a command while the request is pending.
    EXPECT_TRUE(s.driver_.send("quit").ok()) << "and the game still answers";
}

TEST(EncyclopediaScenario, TwoQuickPressesSendTwoRequestsAndOnlyTheSecondOpens) {
    WikiServer server("delay");
    Scenario s(server, "fr_FR");
    s.openDetailBanner();
    // Zero seconds puts the two taps back to back with no frames command between them; the next
    // call presses nothing and only waits for the answers.
    auto events = s.pressAndWait(0.0, 2);
    const auto more = s.pressAndWait(3.0, 0);
    events.insert(events.end(), more.begin(), more.end());
    EXPECT_EQ(only(events, "http-get ").size(), 2u);
    // Let a cancelled answer arrive too, if it were to be handled.
    const auto late = s.pressAndWait(1.0, 0);
    // The late list began empty, so a second opened address would show up in it and raise the
    // count to two.
    events.insert(events.end(), late.begin(), late.end());
    EXPECT_EQ(only(events, "open-url ").size(), 1u) << "the first request was cancelled";
}

}  // namespace
