#pragma once

namespace engine {
class MaterialLibrary;
class Platform;
class ResourceCache;
class TranslationCatalogue;
class UiRoot;
}  // namespace engine

namespace game {
class Global;
}

namespace game::menus {

class AdsGlobal;
class FontShelf;

// What the menu screens and widgets take from the run; every reference outlives the screens.
struct MenuContext {
    Global& global;
    AdsGlobal& ads;
    engine::Platform& platform;
    engine::UiRoot& ui;
    engine::MaterialLibrary& materials;
    engine::ResourceCache& resources;
    engine::TranslationCatalogue& catalogue;
    FontShelf& fonts;
};

}  // namespace game::menus
