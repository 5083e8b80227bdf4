#pragma once
#include "engine/core/object.hpp"
