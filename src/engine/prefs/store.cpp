#include "engine/prefs/store.hpp"

#include <sqlite3.h>

#include <array>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <system_error>

#include "engine/prefs/move_aside.hpp"

namespace prefs {
namespace {

constexpr int busy_timeout_ms = 5000;

struct db_closer {
    void operator()(sqlite3* db) const { sqlite3_close_v2(db); }
};
struct stmt_finalizer {
    void operator()(sqlite3_stmt* s) const { sqlite3_finalize(s); }
};
using db_ptr = std::unique_ptr<sqlite3, db_closer>;
using stmt_ptr = std::unique_ptr<sqlite3_stmt, stmt_finalizer>;

// Resets a cached statement after each use so it holds no read lock.
class use {
public:
    explicit use(const stmt_ptr& s) : s_(s.get()) {}
    ~use() {
        sqlite3_reset(s_);
        sqlite3_clear_bindings(s_);
    }
    use(const use&) = delete;
    use& operator=(const use&) = delete;
    sqlite3_stmt* operator*() const { return s_; }

private:
    sqlite3_stmt* s_;
};

// Keys and values are arbitrary bytes; an empty view may have no data pointer,
// which SQLite would bind as NULL instead of "".
int bind_bytes(sqlite3_stmt* s, int index, std::string_view text) {
    const char* data = text.data() ? text.data() : "";
    return sqlite3_bind_text64(s, index, data, text.size(), SQLITE_STATIC, SQLITE_UTF8);
}

std::string column_bytes(sqlite3_stmt* s, int column) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(s, column));
    const int size = sqlite3_column_bytes(s, column);
    return text ? std::string(text, static_cast<std::size_t>(size)) : std::string();
}

// SQLite stores a NaN as NULL.
float column_float(sqlite3_stmt* s, int column) {
    return sqlite3_column_type(s, column) == SQLITE_NULL ? std::numeric_limits<float>::quiet_NaN()
                                                         : static_cast<float>(sqlite3_column_double(s, column));
}

std::string float_text(float f) {
    std::array<char, 32> buf{};
    const auto end = std::to_chars(buf.data(), buf.data() + buf.size(), f).ptr;
    return std::string(buf.data(), end);
}

struct connection {
    db_ptr db;
    stmt_ptr get, has, put, erase, list;
};

struct open_result {
    int code = SQLITE_OK;
    std::string message;
};

open_result failed(sqlite3* db, int code) {
    return {code, db ? sqlite3_errmsg(db) : sqlite3_errstr(code)};
}

int prepare(sqlite3* db, const char* sql, stmt_ptr& out) {
    sqlite3_stmt* s = nullptr;
    const int rc = sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, &s, nullptr);
    out.reset(s);
    return rc;
}

open_result open_db(const std::string& filename, int flags, db_ptr& out) {
    sqlite3* raw = nullptr;
    const int rc = sqlite3_open_v2(filename.c_str(), &raw, flags, nullptr);
    out.reset(raw);
    if (rc != SQLITE_OK) return failed(raw, rc);
    sqlite3_extended_result_codes(raw, 1);
    sqlite3_busy_timeout(raw, busy_timeout_ms);
    return {};
}

// sqlite3_open only looks at the file lazily, so a real read is what proves
// an existing file is a usable store. It runs on a read-only connection so
// that a file which is not ours, and its log, stay exactly as they were.
open_result check_readable(const std::string& filename) {
    db_ptr handle;
    if (open_result r = open_db(filename, SQLITE_OPEN_READONLY, handle); r.code != SQLITE_OK) return r;
    sqlite3* db = handle.get();

    stmt_ptr check;
    int rc = prepare(db, "PRAGMA quick_check", check);
    if (rc != SQLITE_OK) return failed(db, rc);
    if ((rc = sqlite3_step(check.get())) != SQLITE_ROW) return failed(db, rc);
    if (const std::string verdict = column_bytes(check.get(), 0); verdict != "ok") {
        return {SQLITE_CORRUPT, verdict};
    }

    stmt_ptr probe;
    if ((rc = prepare(db, "SELECT 1 FROM sqlite_schema WHERE name = 'prefs'", probe)) != SQLITE_OK) {
        return failed(db, rc);
    }
    rc = sqlite3_step(probe.get());
    if (rc == SQLITE_ROW) {
        // A table of our name but another shape fails here.
        stmt_ptr read;
        if ((rc = prepare(db, "SELECT key, kind, value FROM prefs ORDER BY key", read)) != SQLITE_OK) {
            return failed(db, rc);
        }
        rc = sqlite3_step(read.get());
    }
    if (rc != SQLITE_ROW && rc != SQLITE_DONE) return failed(db, rc);
    return {};
}

open_result open_connection(const std::string& filename, connection& out) {
    connection c;
    if (open_result r = open_db(filename, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, c.db); r.code != SQLITE_OK) {
        return r;
    }
    sqlite3* db = c.db.get();
    int rc = SQLITE_OK;

    // WAL keeps readers and the writer apart; FULL syncs the log on every
    // commit, so a set survives power loss as well as a killed process.
    const char* setup =
        "PRAGMA journal_mode=WAL;"
        "PRAGMA synchronous=FULL;"
        "CREATE TABLE IF NOT EXISTS prefs("
        " key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value) WITHOUT ROWID;";
    if ((rc = sqlite3_exec(db, setup, nullptr, nullptr, nullptr)) != SQLITE_OK) return failed(db, rc);

    if ((rc = prepare(db, "SELECT kind, value FROM prefs WHERE key = ?1", c.get)) != SQLITE_OK ||
        (rc = prepare(db, "SELECT 1 FROM prefs WHERE key = ?1", c.has)) != SQLITE_OK ||
        (rc = prepare(db, "INSERT OR REPLACE INTO prefs(key, kind, value) VALUES(?1, ?2, ?3)", c.put)) !=
            SQLITE_OK ||
        (rc = prepare(db, "DELETE FROM prefs WHERE key = ?1", c.erase)) != SQLITE_OK ||
        (rc = prepare(db, "SELECT key, kind, value FROM prefs ORDER BY key", c.list)) != SQLITE_OK) {
        return failed(db, rc);
    }
    out = std::move(c);
    return {};
}

// Whether the file itself is the trouble (and so may be moved aside), as
// opposed to a lock held elsewhere, a read-only disk or a missing folder.
bool unreadable(int code) {
    const int primary = code & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT || primary == SQLITE_ERROR;
}

bool in_the_way(const std::filesystem::path& path) {
    std::error_code ec;
    const auto status = std::filesystem::status(path, ec);
    return std::filesystem::exists(status) && !std::filesystem::is_regular_file(status);
}

void say(const std::string& line) { std::fprintf(stderr, "%s\n", line.c_str()); }

}  // namespace

struct store::impl {
    std::filesystem::path path;
    bool persistent = false;
    connection c;

    bool write_failed(std::string_view key) const {
        say("prefs: could not save \"" + std::string(key) + "\" in " + path.string() + " (" +
            sqlite3_errmsg(c.db.get()) + ")");
        return false;
    }

    template <class Bind>
    bool put(std::string_view key, kind k, Bind bind_value) {
        use s(c.put);
        if (bind_bytes(*s, 1, key) != SQLITE_OK || sqlite3_bind_int(*s, 2, static_cast<int>(k)) != SQLITE_OK ||
            bind_value(*s) != SQLITE_OK || sqlite3_step(*s) != SQLITE_DONE) {
            return write_failed(key);
        }
        return true;
    }

    // Runs fn on the row of key when it holds a value of kind k.
    template <class Read>
    bool read(std::string_view key, kind k, Read fn) const {
        use s(c.get);
        if (bind_bytes(*s, 1, key) != SQLITE_OK || sqlite3_step(*s) != SQLITE_ROW) return false;
        if (sqlite3_column_int(*s, 0) != static_cast<int>(k)) return false;
        fn(*s);
        return true;
    }
};

store::store(std::filesystem::path path) : impl_(std::make_unique<impl>()) {
    impl_->path = std::move(path);
    const std::filesystem::path& p = impl_->path;
    std::error_code ec;
    if (p.has_parent_path()) std::filesystem::create_directories(p.parent_path(), ec);

    open_result r;
    if (in_the_way(p)) {
        r = {SQLITE_CANTOPEN, "not a regular file"};
    } else if (std::filesystem::exists(p, ec)) {
        r = check_readable(p.string());
    }
    if (r.code == SQLITE_OK) r = open_connection(p.string(), impl_->c);
    if (r.code != SQLITE_OK && (unreadable(r.code) || in_the_way(p))) {
        impl_->c = {};  // close before renaming
        std::error_code move_ec;
        const std::filesystem::path aside = move_aside(p, move_ec);
        if (move_ec) {
            say("prefs: " + p.string() + " could not be read as a preferences store (" + r.message +
                ") and could not be moved aside (" + move_ec.message() +
                "); keeping preferences in memory for this run");
        } else {
            say("prefs: " + p.string() + " could not be read as a preferences store (" + r.message +
                "); moved it to " + aside.string() + " and started a fresh store");
            r = open_connection(p.string(), impl_->c);
            if (r.code != SQLITE_OK) {
                say("prefs: could not create " + p.string() + " (" + r.message +
                    "); keeping preferences in memory for this run");
            }
        }
    } else if (r.code != SQLITE_OK) {
        say("prefs: could not open " + p.string() + " (" + r.message +
            "); keeping preferences in memory for this run");
    }
    impl_->persistent = impl_->c.db != nullptr;
    if (!impl_->persistent) {
        const open_result memory = open_connection(":memory:", impl_->c);
        if (memory.code != SQLITE_OK) {
            // Only out of memory gets here; nothing sensible is left to do.
            std::abort();
        }
    }
}

store::~store() = default;
store::store(store&&) noexcept = default;
store& store::operator=(store&&) noexcept = default;

bool store::set_string(std::string_view key, std::string_view value) {
    return impl_->put(key, kind::string, [&](sqlite3_stmt* s) { return bind_bytes(s, 3, value); });
}

bool store::set_int(std::string_view key, int value) {
    return impl_->put(key, kind::integer, [&](sqlite3_stmt* s) { return sqlite3_bind_int(s, 3, value); });
}

bool store::set_float(std::string_view key, float value) {
    return impl_->put(key, kind::floating,
                      [&](sqlite3_stmt* s) { return sqlite3_bind_double(s, 3, static_cast<double>(value)); });
}

std::string store::get_string(std::string_view key, std::string_view fallback) const {
    std::string out(fallback);
    impl_->read(key, kind::string, [&](sqlite3_stmt* s) { out = column_bytes(s, 1); });
    return out;
}

int store::get_int(std::string_view key, int fallback) const {
    int out = fallback;
    impl_->read(key, kind::integer, [&](sqlite3_stmt* s) { out = sqlite3_column_int(s, 1); });
    return out;
}

float store::get_float(std::string_view key, float fallback) const {
    float out = fallback;
    impl_->read(key, kind::floating, [&](sqlite3_stmt* s) { out = column_float(s, 1); });
    return out;
}

bool store::has_key(std::string_view key) const {
    use s(impl_->c.has);
    return bind_bytes(*s, 1, key) == SQLITE_OK && sqlite3_step(*s) == SQLITE_ROW;
}

bool store::delete_key(std::string_view key) {
    use s(impl_->c.erase);
    if (bind_bytes(*s, 1, key) != SQLITE_OK || sqlite3_step(*s) != SQLITE_DONE) return impl_->write_failed(key);
    return true;
}

std::vector<entry> store::all() const {
    std::vector<entry> out;
    use s(impl_->c.list);
    while (sqlite3_step(*s) == SQLITE_ROW) {
        entry e{column_bytes(*s, 0), static_cast<kind>(sqlite3_column_int(*s, 1)), {}};
        e.value = e.kind == kind::floating ? float_text(column_float(*s, 2)) : column_bytes(*s, 2);
        out.push_back(std::move(e));
    }
    return out;
}

const std::filesystem::path& store::path() const { return impl_->path; }

bool store::persistent() const { return impl_->persistent; }

}  // namespace prefs
