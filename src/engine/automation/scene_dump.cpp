/*
 * Walks the scene from its roots, depth first, and writes nested JSON, skipping destroyed objects
 * together with everything below them. Usual values are left out: a missing tag means Untagged, a
 * missing enabled means true, and a missing children key means there are none.
 */
#include "engine/automation/scene_dump.hpp"

#include "engine/core/json_writer.hpp"
#include "engine/core/scene.hpp"

namespace eng {

namespace {
void dump_object(const GameObject& g, JsonWriter& w) {
    w.begin_object();
    w.key("name").value(g.name);
    w.key("active").value(g.active_self());
    if (g.tag != "Untagged") w.key("tag").value(g.tag);
    // World units, so motion, overlaps and spread can be checked from dumps frame by frame.
    const glm::vec3 p = g.position();
    w.key("position").begin_array().value(p.x).value(p.y).value(p.z).end_array();
    w.key("components").begin_array();
    for (auto& c : g.components()) {
        w.begin_object();
        w.key("kind").value(c->kind());
        if (!c->enabled()) w.key("enabled").value(false);
        // Writes into the object opened above, so a component's dump must add key and value pairs
        // only and close whatever it opens itself.
        c->dump(w);
        w.end_object();
    }
    w.end_array();
    if (g.child_count() > 0) {
        w.key("children").begin_array();
        for (auto& ch : g.children())
            if (!ch->destroyed()) dump_object(*ch, w);
        w.end_array();
    }
    w.end_object();
}
}  // namespace

std::string dump_scene_json(const Scene& scene) {
    JsonWriter w;
    w.begin_object();
    w.key("scene").value(scene.name());
    w.key("objects").begin_array();
    for (auto& r : scene.roots())
        if (!r->destroyed()) dump_object(*r, w);
    w.end_array();
    w.end_object();
    return w.str();
}

}  // namespace eng
