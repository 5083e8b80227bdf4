#pragma once
// Stored preferences: string, int and float values by string key, kept in one
// SQLite table. Every set outside a transaction scope is its own committed
// transaction, so a value that a set reported as saved survives the process
// being killed right after it.
#include <cstdint>
#include <filesystem>
#include <functional>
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

// Where the values of a store live.
enum class store_mode {
    normal,     // in the file; every change is written through
    read_only,  // the file cannot be written: its values were read, changes last this run only
    locked,     // another process holds the file's write lock: what could be read was, changes last this run only
    memory,     // no usable file: changes last this run only
};

// The shortest text that reads back as the same float ("0.1", "1e+10"), as
// stored values list it.
std::string float_text(float f);

// "normal", "read_only", "locked", "memory".
std::string_view mode_name(store_mode m);

// What the device already knows about the file before the store opens it: a
// browser tells another tab's hold on it, or that it keeps no storage at all,
// through its own means rather than the file's lock.
enum class file_access {
    write,           // open it as usual (the file's own lock tells about other copies)
    held_elsewhere,  // another copy of the app writes it: read what it holds, as in locked mode
    none,            // no storage: values live in memory, as in memory mode
};

class store {
    struct impl;

public:
    // Opens (or creates) the store at path. A file that is not a readable
    // store is moved aside with a note on stderr and a fresh store is made;
    // if even that fails the values live in memory for this run. Anything at
    // the path that is no file (a device, pipe, socket, folder, a link to one
    // or to nothing, or one of those where its log goes), and a link to a file
    // that is no store, is left exactly as it is: one note, values in memory. A file that
    // can be read but not written, or whose write lock another process holds,
    // is read into memory: one note on stderr, mode() says which, and changes
    // are kept for this run only. Opening never waits out another writer.
    explicit store(std::filesystem::path path, file_access access = file_access::write);
    ~store();
    store(store&&) noexcept;
    store& operator=(store&&) noexcept;
    store(const store&) = delete;
    store& operator=(const store&) = delete;

    // Each returns true once the value is committed (inside a transaction
    // scope: once it is part of it); on failure it prints one line on stderr
    // and the previous value stays. A write the file refuses moves the store
    // to memory (see stopped_writing) and is committed there. When mode() is not normal the value is
    // committed to this run's memory only. Should another process take the
    // write lock while this store runs, the first write that meets it waits
    // briefly, then the store carries on in memory (mode locked, one note).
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
    // False when changes are not written to the file (mode() is not normal).
    bool persistent() const;
    store_mode mode() const;
    // For telling the user: empty in normal mode, otherwise one sentence on
    // why changes will not be kept.
    const std::string& message() const;
    // True once a write on the file failed (a full disk, a table that refuses
    // our rows) and the store went on in memory (mode memory): from then on
    // the run keeps working, and nothing more reaches the file.
    bool stopped_writing() const;
    // A number that moves whenever a value of this store may have changed (a
    // write, a transaction's end, a move to memory), and that no other store
    // of the process ever has: a value read when it had some number is still
    // the stored one while it has that number (kept_value builds on it).
    std::uint64_t generation() const;

    // How many times values were looked up (gets, has_key, all): frames should
    // add none (see kept_value).
    std::uint64_t lookups() const;

    // Whoever tells the user that changes are not kept marks it here, so that
    // it is said once a run, at launch or when a write first fails.
    bool user_told() const;
    void set_user_told();

    // Runs after every change that reached the file (each committed
    // transaction, each set outside one), before the call that made it
    // returns: a device that keeps the file somewhere else copies it there.
    void on_committed(std::function<void()> fn);
    // The device could not keep the file after all (its storage filled up or
    // went away): from now on changes last this run only, mode() is memory,
    // with what the store holds now. Says so once.
    void carry_on_in_memory();

    // Several changes, one commit. Begins on construction; commit() makes
    // every change since then durable at once; destroyed without commit()
    // (or killed before it) none of them lands. A scope opened inside
    // another joins it: its commit() folds its changes into the outer one,
    // which still decides; destroyed without commit() it undoes only its own
    // changes. Scopes end in the reverse order they began and must not
    // outlive their store.
    class transaction {
    public:
        explicit transaction(store& s);
        ~transaction();
        transaction(const transaction&) = delete;
        transaction& operator=(const transaction&) = delete;

        // True when the changes are committed (for an inner scope: joined to
        // the outer one). Later calls do nothing and return false.
        bool commit();

    private:
        store::impl* store_;
        int level_;
        bool open_;
    };

private:
    std::unique_ptr<impl> impl_;
};

}  // namespace prefs
