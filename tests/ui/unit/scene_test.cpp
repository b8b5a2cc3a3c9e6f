#include <memory>
#include <string>

#include "engine/core/scene_tree.hpp"
#include "tests/ui/unit/ui_fixture.hpp"

namespace engine::testing {
namespace {

using SceneTest = UiFixture;

// A screen that, like the game's menus, sets a label's text when it is ready and measures it
// at the end of the frame.
class MenuScreen : public Control {
  public:
    MenuScreen() : Control("menu") {}
    Label* title = nullptr;
    std::size_t linesAtEndOfFrame = 0;

  protected:
    void onReady() override {
        setLayoutPreset(LayoutPreset::FullRect);
        title = emplaceChild<Label>("title");
        title->setAutowrap(true);
        title->setRect({{0.0f, 0.0f}, {60.0f, 40.0f}});
        title->setText("key.world");
        tree()->callDeferred(this, [this] { linesAtEndOfFrame = title->lineCount(); });
    }
};

TEST_F(SceneTest, ANewScreenIsLaidOutAndTranslatedBeforeItsFirstDeferredWork) {
    SceneTree tree;
    ui.attach(tree);
    ui.setTranslator([](const std::string& key) {
        return key == "key.world" ? std::string("中华人民共和国") : key;
    });
    MenuScreen* screen = nullptr;
    tree.registerScreen("menu", [&] {
        auto s = std::make_unique<MenuScreen>();
        screen = s.get();
        return s;
    });
    tree.changeScreenNow("menu");
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->size(), ui.layoutSize());
    EXPECT_EQ(screen->title->shownText(), "中华人民共和国");
    tree.processFrame(1.0 / 60.0);
    EXPECT_EQ(screen->linesAtEndOfFrame, 3u);  // seven ideographs, three to a line of 60 units

    // Controls added to a shown screen belong to its UI at once.
    auto* late = screen->emplaceChild<Label>("late", "key.world");
    EXPECT_EQ(late->ui(), &ui);
    EXPECT_EQ(late->shownText(), "中华人民共和国");
}

}  // namespace
}  // namespace engine::testing
