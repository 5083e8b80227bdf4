#pragma once
// The app's small pictograms, drawn in code as white shapes with anti-aliased
// alpha (tint them when drawing): what the round icon buttons show.
#include "engine/gfx/image.hpp"

namespace gfx {

enum class Icon { History, Names, Colours, SavedPlans, Background, SoundOn, SoundOff, Feedback, Settings, Close, Back, Plus, Enlarge, Count };

Image make_icon(Icon icon, int size = 96);

}  // namespace gfx
