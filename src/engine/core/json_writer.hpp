#pragma once
// Minimal streaming JSON writer. Well-formed UTF-8 passes through; control
// characters and bytes that are not UTF-8 are escaped, so the output is always
// valid JSON.
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

namespace eng {

class JsonWriter {
public:
    JsonWriter& begin_object();
    JsonWriter& end_object();
    JsonWriter& begin_array();
    JsonWriter& end_array();
    JsonWriter& key(std::string_view k);
    JsonWriter& value(std::string_view s);
    JsonWriter& value(const char* s) { return value(std::string_view(s)); }
    JsonWriter& value(const std::string& s) { return value(std::string_view(s)); }
    JsonWriter& value(double d);
    JsonWriter& value(float f) { return value(static_cast<double>(f)); }
    JsonWriter& value(long long i);
    JsonWriter& value(int i) { return value(static_cast<long long>(i)); }
    JsonWriter& value(long i) { return value(static_cast<long long>(i)); }
    JsonWriter& value(bool b);
    JsonWriter& null();
    // Colour as "RRGGBBAA".
    JsonWriter& color(glm::vec4 c);
    const std::string& str() const { return out_; }

    static std::string escape(std::string_view s);

private:
    std::string out_;
    std::vector<bool> first_;  // per open container: no element written yet
    bool after_key_ = false;
    void comma();
};

}  // namespace eng
