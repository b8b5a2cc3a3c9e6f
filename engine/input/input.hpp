#pragma once

// Pointer and key input and the gestures recognised from pointers.
#include "engine/input/gesture_event.hpp"
#include "engine/input/gesture_recogniser.hpp"
#include "engine/input/key_event.hpp"
#include "engine/input/key_listener.hpp"
#include "engine/input/pointer_event.hpp"
