#pragma once
// Deliberately wrong: the engine must not know a subsystem.
#include "machine/ball_bloom.hpp"
