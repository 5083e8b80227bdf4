#pragma once
// A stored value that code reads every frame, kept in memory: read from the
// store once, and again only after the store changed (store::generation), so
// a frame never looks it up, however large the store or the value.
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

#include "engine/prefs/store.hpp"

namespace prefs {

template <class T>
class kept_value {
public:
    kept_value(std::string key, T fallback) : key_(std::move(key)), fallback_(std::move(fallback)), value_(fallback_) {}

    const T& get(const store& s) {
        if (s.generation() != seen_) {
            value_ = read(s);
            seen_ = s.generation();
        }
        return value_;
    }
    const std::string& key() const { return key_; }

private:
    T read(const store& s) const {
        if constexpr (std::is_same_v<T, int>) {
            return s.get_int(key_, fallback_);
        } else if constexpr (std::is_same_v<T, float>) {
            return s.get_float(key_, fallback_);
        } else {
            return s.get_string(key_, fallback_);
        }
    }

    std::string key_;
    T fallback_;
    T value_;
    std::uint64_t seen_ = 0;  // no store has generation 0
};

}  // namespace prefs
