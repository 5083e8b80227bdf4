#pragma once
// One real store for a whole fuzzing run, in memory-backed files where there
// are any; its files go when the run ends.
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "engine/prefs/store.hpp"

namespace fuzz {

class scratch_store {
public:
    explicit scratch_store(std::string_view name) {
        const std::filesystem::path dir = std::filesystem::exists("/dev/shm") ? std::filesystem::path("/dev/shm")
                                                                              : std::filesystem::temp_directory_path();
        file_ = dir / ("plinkora-fuzz-" + std::string(name) + "-" + std::to_string(getpid()) + ".sqlite3");
        std::filesystem::remove(file_);
        store_ = std::make_unique<prefs::store>(file_);
    }
    ~scratch_store() {
        store_.reset();
        std::error_code ec;
        for (const char* end : {"", "-journal", "-wal", "-shm"}) std::filesystem::remove(file_.string() + end, ec);
    }
    scratch_store(const scratch_store&) = delete;
    scratch_store& operator=(const scratch_store&) = delete;
    prefs::store& get() { return *store_; }

private:
    std::filesystem::path file_;
    std::unique_ptr<prefs::store> store_;
};

// The store of this run (one target a program), made on first use.
inline prefs::store& run_store(std::string_view name) {
    static scratch_store s(name);
    return s.get();
}

}  // namespace fuzz
