/*
 * Keeps the stems of the modes that have shown their first line as an array of strings in the
 * settings, skipping entries of another type when it reads.
 */
#include "game/state/first_lines.hpp"

#include "game/state/global.hpp"

namespace game {

bool FirstLines::shown(std::string_view stem) const {
    const engine::Variant& list = global_.get_setting(kSection, kKey);
    if (!list.is_array())
        return false;
    for (const engine::Variant& v : list) {
        if (v.is_string() && v.get_ref<const std::string&>() == stem)
            return true;
    }
    return false;
}

void FirstLines::markShown(std::string_view stem) {
    // Keeps a stem from entering the list twice and spares a needless file write.
    if (shown(stem))
        return;
    engine::Variant list = global_.get_setting(kSection, kKey);
    if (!list.is_array())
        list = engine::Variant::array();
    list.push_back(std::string(stem));
    global_.set_setting(kSection, kKey, std::move(list));
    global_.save_settings();
}

}  // namespace game
