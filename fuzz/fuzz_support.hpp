#pragma once
// Shared pieces of the fuzz targets: the input cut into fields, and a check
// that stops the run with the broken promise named (libFuzzer keeps the input).
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

namespace fuzz {

// Fields of an input are separated by this byte (ASCII record separator): no
// stored list uses it, so each field can hold any separator the readers know.
inline constexpr char field_separator = '\x1e';

// The first n-1 fields, then everything left as the last one; missing fields are empty.
inline std::vector<std::string> fields(const std::uint8_t* data, std::size_t size, std::size_t n) {
    std::vector<std::string> out(n);
    std::string_view in(reinterpret_cast<const char*>(data), size);
    for (std::size_t i = 0; i + 1 < n; ++i) {
        const std::size_t at = in.find(field_separator);
        out[i] = std::string(in.substr(0, at));
        if (at == std::string_view::npos) return out;
        in.remove_prefix(at + 1);
    }
    out[n - 1] = std::string(in);
    return out;
}

[[noreturn]] inline void broken(const char* what, const char* file, int line, const std::string& detail) {
    std::fprintf(stderr, "INVARIANT BROKEN at %s:%d: %s\n%s\n", file, line, what, detail.c_str());
    std::abort();
}

// Bytes taken one at a time from a field, 0 once it runs out.
class byte_source {
public:
    explicit byte_source(std::string_view s) : s_(s) {}
    bool empty() const { return at_ >= s_.size(); }
    unsigned next() { return at_ < s_.size() ? static_cast<unsigned char>(s_[at_++]) : 0u; }
    int below(int n) { return n <= 0 ? 0 : static_cast<int>(next() % static_cast<unsigned>(n)); }

private:
    std::string_view s_;
    std::size_t at_ = 0;
};

}  // namespace fuzz

#define FUZZ_CHECK(cond, detail)                                             \
    do {                                                                     \
        if (!(cond)) ::fuzz::broken(#cond, __FILE__, __LINE__, (detail));   \
    } while (0)
