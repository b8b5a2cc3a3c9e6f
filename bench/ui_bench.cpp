#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/node.hpp"
#include "engine/render/draw_list_2d.hpp"
#include "engine/text/text.hpp"
#include "engine/ui/ui.hpp"

namespace {

using namespace engine;

// Names of the length the game shows, in the scripts it shows them in.
const std::vector<std::string> kNames = {
    "Chad",
    "Central African Republic",
    "Bosnia and Herzegovina",
    "Saint Vincent and the Grenadines",
    "Democratic Republic of the Congo",
    "Papua New Guinea",
    "Trinidad and Tobago",
    "Центральноафриканская Республика",
    "Босния и Герцеговина",
    "Демократическая Республика Конго",
    "中华人民共和国",
    "大韩民国",
    "日本",
    "中国",
    "東京",
};

std::shared_ptr<Font> benchFont() {
    const std::string dir = std::string(ATLASTAP_SOURCE_DIR) + "/tests/fixtures/fonts/";
    auto latin = FontFace::fromFile(dir + "NotoSans-Subset.ttf");
    auto cjk = FontFace::fromFile(dir + "NotoSansCJK-Subset.otf");
    return std::make_shared<Font>(std::vector<std::shared_ptr<FontFace>>{latin, cjk}, 24.0f);
}

// 250 wrapping labels in a grid of three columns inside a scroll container: a flag list or a
// country list of the whole world.
struct ListScreen {
    explicit ListScreen(std::shared_ptr<Font> font) {
        ui.setRoot(&root);
        ui.setWindowSize({1080.0f, 2340.0f});
        ui.setDefaultFont(std::move(font));
        auto* scroll = root.emplaceChild<ScrollContainer>("scroll");
        scroll->setLayoutPreset(LayoutPreset::FullRect);
        auto* grid = scroll->emplaceChild<GridContainer>("grid", 3);
        for (int i = 0; i < 250; ++i) {
            auto* label = grid->emplaceChild<Label>(
                "label" + std::to_string(i), kNames[static_cast<std::size_t>(i) % kNames.size()]);
            label->setAutowrap(true);
            label->setCustomMinimumSize({150.0f, 0.0f});
            label->setHorizontalSizeFlags(SizeFill | SizeExpand);
        }
    }
    Node root{"root"};
    UiRoot ui;
};

// A new screen: labels made, shaped, wrapped and placed for the first time.
void BM_LayOut250NewLabels(benchmark::State& state) {
    auto font = benchFont();
    for (auto _ : state) {
        ListScreen screen(font);
        screen.ui.layout();
        screen.ui.layout();  // the second pass settles heights that follow the new widths
        benchmark::DoNotOptimize(screen.root.childCount());
    }
}
BENCHMARK(BM_LayOut250NewLabels)->Unit(benchmark::kMillisecond);

// The window turns: every label wraps again at a new width.
void BM_ReLayOut250LabelsAfterResize(benchmark::State& state) {
    ListScreen screen(benchFont());
    screen.ui.layout();
    bool portrait = true;
    for (auto _ : state) {
        portrait = !portrait;
        screen.ui.setWindowSize(portrait ? glm::vec2{1080.0f, 2340.0f}
                                         : glm::vec2{2340.0f, 1080.0f});
        screen.ui.layout();
        screen.ui.layout();
    }
}
BENCHMARK(BM_ReLayOut250LabelsAfterResize)->Unit(benchmark::kMillisecond);

// An ordinary frame: nothing changed, layout and the draw list of 250 labels.
void BM_Frame250Labels(benchmark::State& state) {
    ListScreen screen(benchFont());
    screen.ui.layout();
    DrawList2D list;
    for (auto _ : state) {
        screen.ui.update(1.0 / 60.0);
        list.clear();
        screen.ui.draw(list);
        benchmark::DoNotOptimize(list.vertices().data());
    }
}
BENCHMARK(BM_Frame250Labels)->Unit(benchmark::kMillisecond);

}  // namespace

namespace {

// A tap on the first of 250 buttons in a list: the hit test looks at the top-most (last)
// control first, so it walks every button before it finds this one.
void BM_TapAmong250Buttons(benchmark::State& state) {
    Node root{"root"};
    UiRoot ui;
    ui.setRoot(&root);
    ui.setWindowSize({1080.0f, 2340.0f});
    ui.setDefaultFont(benchFont());
    auto* scroll = root.emplaceChild<ScrollContainer>("scroll");
    scroll->setLayoutPreset(LayoutPreset::FullRect);
    auto* list = scroll->emplaceChild<VBoxContainer>("list");
    Button* first = nullptr;
    for (int i = 0; i < 250; ++i) {
        auto* b = list->emplaceChild<Button>("button" + std::to_string(i),
                                             kNames[static_cast<std::size_t>(i) % kNames.size()]);
        b->setCustomMinimumSize({0.0f, 48.0f});
        first = first ? first : b;
    }
    ui.layout();
    int presses = 0;
    first->pressed.connect([&] { ++presses; });
    const glm::vec2 at = ui.layoutScale().toWindow(first->globalRect().position + glm::vec2{10.0f});
    PointerEvent down;
    down.kind = PointerEvent::Kind::Down;
    down.position = at;
    PointerEvent up = down;
    up.kind = PointerEvent::Kind::Up;
    for (auto _ : state) {
        benchmark::DoNotOptimize(ui.pointer(down));
        benchmark::DoNotOptimize(ui.pointer(up));
    }
    if (presses != static_cast<int>(state.iterations())) {
        state.SkipWithError("the tap missed the button");
    }
}
BENCHMARK(BM_TapAmong250Buttons)->Unit(benchmark::kMicrosecond);

}  // namespace
