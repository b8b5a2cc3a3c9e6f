#pragma once

// The scene tree and what runs on it: nodes, signals, timers, interpolation, animations, curves.
#include "engine/core/animation.hpp"
#include "engine/core/animation_player.hpp"
#include "engine/core/curve.hpp"
#include "engine/core/easing.hpp"
#include "engine/core/log.hpp"
#include "engine/core/node.hpp"
#include "engine/core/node_3d.hpp"
#include "engine/core/scene_tree.hpp"
#include "engine/core/signal.hpp"
#include "engine/core/timer.hpp"
#include "engine/core/tween.hpp"
