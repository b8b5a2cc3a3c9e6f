#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace game {

class Global;

// The times of each level, in milliseconds, beside its best accuracy: the time of the run that
// set the stored best accuracy, and the fastest run at 100 %. 0 where there is none yet (a
// level played before times were kept has an accuracy and no time).
class BestTimes {
public:
    static constexpr std::string_view kSection = "records";
    static constexpr std::string_view kKey = "times";
    static constexpr const char* kBest = "best";
    static constexpr const char* kPerfect = "perfect";

    struct Times {
        std::int64_t best = 0;
        std::int64_t perfect = 0;
    };

    explicit BestTimes(Global& global) : global_(global) {}

    Times of(const std::string& continent, const std::string& levelKey) const;
    // The time the mode menu shows for a level: the fastest at 100 % where there is one, else
    // that of the best-accuracy run.
    std::int64_t shown(const std::string& continent, const std::string& levelKey) const;
    // A finished level. `newBestAccuracy`: the run replaced the stored best accuracy. Returns
    // true when the run beat a stored fastest time at 100 %.
    bool record(const std::string& continent, const std::string& levelKey, double accuracy,
                bool newBestAccuracy, std::int64_t ms);

private:
    Global& global_;
};

}  // namespace game
