#pragma once

// Pointer input and the gestures recognised from it.
#include "engine/input/gesture_event.hpp"
#include "engine/input/gesture_recogniser.hpp"
#include "engine/input/pointer_event.hpp"
