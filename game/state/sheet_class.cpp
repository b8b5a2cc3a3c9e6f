/*
 * Turns a flag or continent key into a cell number, and the cell into a pixel rectangle of the
 * atlas. A key's cell is its place in the two key arrays, flags first, so frame() and the table
 * from buildSheet() agree as long as both follow that order.
 */
#include "game/state/sheet_class.hpp"

#include <algorithm>

namespace game {
namespace {

// A flag's cell is its place among the keys, found by binary search.
static_assert(std::is_sorted(SheetClass::kFlagKeys.begin(), SheetClass::kFlagKeys.end()));
// A flag added without raising the constant stops the build here; otherwise the first continent
// would share the last flag's cell.
static_assert(SheetClass::kFirstContinentCell == int{SheetClass::kFlagKeys.size()});

engine::Variant buildSheet() {
    engine::Variant frames = engine::Variant::object();
    auto add = [&](std::string_view key, int cell) {
        const SheetClass::Frame f = SheetClass::cellFrame(cell);
        frames[std::string(key)]["frame"] = {{"x", f.x}, {"y", f.y}, {"w", f.w}, {"h", f.h}};
    };
    int cell = 0;
    for (std::string_view key : SheetClass::kFlagKeys)
        add(key, cell++);
    for (std::string_view key : SheetClass::kContinentKeys)
        add(key, cell++);
    return engine::Variant{{"frames", std::move(frames)}};
}

}  // namespace

// Cells run row by row. Cell 254 is column 254 % 14 = 2 and row 254 / 14 = 18, so its corner is (1
// + 143 * 2, 1 + 99 * 18) = (287, 1783).
SheetClass::Frame SheetClass::cellFrame(int cell) {
    const int column = cell % kColumns;
    const int row = cell / kColumns;
    return {1 + (kFrameW + kGap) * column, 1 + (kFrameH + kGap) * row, kFrameW, kFrameH};
}

const engine::Variant& SheetClass::sheetJson() {
    static const engine::Variant sheet = buildSheet();
    return sheet;
}

bool SheetClass::isFlagKey(std::string_view key) {
    return std::binary_search(kFlagKeys.begin(), kFlagKeys.end(), key);
}

std::optional<SheetClass::Frame> SheetClass::frame(std::string_view key) {
    const auto flag = std::lower_bound(kFlagKeys.begin(), kFlagKeys.end(), key);
    if (flag != kFlagKeys.end() && *flag == key)
        return cellFrame(static_cast<int>(flag - kFlagKeys.begin()));
    // These keys stand in cell order, not sorted (Oceania precedes Europe), so a binary search
    // could miss one.
    const auto continent = std::find(kContinentKeys.begin(), kContinentKeys.end(), key);
    if (continent != kContinentKeys.end())
        return cellFrame(kFirstContinentCell +
                         static_cast<int>(continent - kContinentKeys.begin()));
    return std::nullopt;
}

std::string SheetClass::flagImagePath(std::string_view fName) {
    return "img/flag/" + std::string(fName) + ".webp";
}

}  // namespace game
