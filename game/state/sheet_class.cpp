#include "game/state/sheet_class.hpp"

#include <algorithm>

namespace game {
namespace {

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
    // The keys are sorted, which is also their cell order.
    return std::binary_search(kFlagKeys.begin(), kFlagKeys.end(), key);
}

std::optional<SheetClass::Frame> SheetClass::frame(std::string_view key) {
    const auto& frames = sheetJson()["frames"];
    const auto it = frames.find(key);
    if (it == frames.end())
        return std::nullopt;
    const auto& f = (*it)["frame"];
    return Frame{f["x"].get<int>(), f["y"].get<int>(), f["w"].get<int>(), f["h"].get<int>()};
}

}  // namespace game
