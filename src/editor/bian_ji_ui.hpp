#pragma once
// The draw plan editor's root script. For now it holds the selected glass and the
// default glass record; the editing itself comes with the glass list editor.
#include <string>

#include "engine/core/object.hpp"

namespace plk {

class bian_ji_ui : public eng::Component {
public:
    static int ci_shu_ti;                 // index of the glass selected in the editor
    std::string mr_date = "1*10*1*10";    // one glass record, inserted for a new glass
    std::string_view kind() const override { return "bian_ji_ui"; }
};

}  // namespace plk
