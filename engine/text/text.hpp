#pragma once

// Fonts and text layout: what the game includes to measure and set text.
#include "engine/text/alpha_texture_host.hpp"
#include "engine/text/collator.hpp"
#include "engine/text/font.hpp"
#include "engine/text/font_face.hpp"
#include "engine/text/glyph_atlas.hpp"
#include "engine/text/hyphenation.hpp"
#include "engine/text/hyphenator.hpp"
#include "engine/text/text_layout.hpp"
