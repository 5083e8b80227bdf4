#pragma once
// Stored preferences: string, int and float values by string key, kept in one
// SQLite table. Every set is its own committed transaction, so a value that a
// set reported as saved survives the process being killed right after it.
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace prefs {

// The kind a value was stored as; kept in the table as this integer.
enum class kind : int { string = 0, integer = 1, floating = 2 };

struct entry {
    std::string key;
    prefs::kind kind;
    std::string value;  // as text: the string itself, decimal int, shortest float
};

class store {
public:
    // Opens (or creates) the store at path. A file that is not a readable
    // store is moved aside with a note on stderr and a fresh store is made;
    // if even that fails the values live in memory for this run.
    explicit store(std::filesystem::path path);
    ~store();
    store(store&&) noexcept;
    store& operator=(store&&) noexcept;
    store(const store&) = delete;
    store& operator=(const store&) = delete;

    // Each returns true once the value is committed; on failure it prints one
    // line on stderr and the previous value stays.
    bool set_string(std::string_view key, std::string_view value);
    bool set_int(std::string_view key, int value);
    bool set_float(std::string_view key, float value);

    // A missing key, or one stored as another kind, gives the fallback.
    std::string get_string(std::string_view key, std::string_view fallback = "") const;
    int get_int(std::string_view key, int fallback = 0) const;
    float get_float(std::string_view key, float fallback = 0.0f) const;

    bool has_key(std::string_view key) const;
    bool delete_key(std::string_view key);

    // Every value, sorted by key bytes.
    std::vector<entry> all() const;

    const std::filesystem::path& path() const;
    // False when the store fell back to memory because the file was unusable.
    bool persistent() const;

private:
    struct impl;
    std::unique_ptr<impl> impl_;
};

}  // namespace prefs
