#include "engine/prefs/store.hpp"

#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <system_error>

#include "engine/prefs/move_aside.hpp"

namespace prefs {
namespace {

// Opening only waits long enough for another copy's ordinary commit to end;
// a lock held for longer means that copy is holding on to the file, and this
// one carries on in memory instead of stalling frames.
constexpr int open_wait_ms = 100;
// Once open, a write waits a little longer before the store gives up on the
// file for the rest of the run, so that two copies writing now and then share
// it without either falling back.
constexpr int write_wait_ms = 500;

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

}  // namespace

// The shortest text that reads back as the same float, written plainly unless
// the exponent form is shorter: what std::to_chars gives, which not every
// build's C++ library has for floats.
std::string float_text(float f) {
    if (std::isnan(f)) return "nan";
    if (std::isinf(f)) return f < 0 ? "-inf" : "inf";
    if (f == 0.0f) return std::signbit(f) ? "-0" : "0";
    std::array<char, 48> buf{};
    int precision = 1;
    for (; precision < 9; ++precision) {
        std::snprintf(buf.data(), buf.size(), "%.*e", precision - 1, static_cast<double>(f));
        if (std::strtof(buf.data(), nullptr) == f) break;
    }
    std::snprintf(buf.data(), buf.size(), "%.*e", precision - 1, static_cast<double>(f));
    // buf: [-]d[.ddd]e[+-]xx
    std::string s(buf.data());
    const bool negative = s[0] == '-';
    if (negative) s.erase(0, 1);
    const std::size_t e = s.find('e');
    std::string digits = s.substr(0, 1) + (e > 2 ? s.substr(2, e - 2) : std::string());
    const int exponent = std::atoi(s.c_str() + e + 1);
    const int n = static_cast<int>(digits.size());

    std::string scientific = digits.substr(0, 1);
    if (n > 1) scientific += "." + digits.substr(1);
    scientific += exponent < 0 ? "e-" : "e+";
    const int magnitude = exponent < 0 ? -exponent : exponent;
    if (magnitude < 10) scientific += '0';
    scientific += std::to_string(magnitude);

    std::string plain;
    if (exponent >= n - 1) {
        // A whole number is written with its exact digits, not zero-filled.
        std::snprintf(buf.data(), buf.size(), "%.0f", std::fabs(static_cast<double>(f)));
        plain = buf.data();
    } else if (exponent >= 0) {
        plain = digits.substr(0, static_cast<std::size_t>(exponent + 1)) + "." +
                digits.substr(static_cast<std::size_t>(exponent + 1));
    } else {
        plain = "0." + std::string(static_cast<std::size_t>(-exponent - 1), '0') + digits;
    }
    const std::string& best = plain.size() <= scientific.size() ? plain : scientific;
    return negative ? "-" + best : best;
}

namespace {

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
    sqlite3_busy_timeout(raw, open_wait_ms);
    return {};
}

bool busy(int code) {
    const int primary = code & 0xff;
    return primary == SQLITE_BUSY || primary == SQLITE_LOCKED;
}

bool present(const std::filesystem::path& p) {
    std::error_code ec;
    return std::filesystem::exists(p, ec);
}

// A file: URI for path, so that query parameters can be given.
std::string file_uri(const std::filesystem::path& path) {
    const std::string abs = std::filesystem::absolute(path).string();
    std::string uri = "file:";
    for (unsigned char ch : abs) {
        if (std::isalnum(ch) || ch == '/' || ch == '-' || ch == '_' || ch == '.' || ch == '~') {
            uri += static_cast<char>(ch);
        } else {
            std::array<char, 4> hex{};
            std::snprintf(hex.data(), hex.size(), "%%%02X", ch);
            uri += hex.data();
        }
    }
    return uri;
}

// A read-only connection, proved by a read (sqlite3_open only looks at the
// file lazily). A WAL store can only be read this way when its -shm file
// exists or can be made; in a folder we may not write, with no -shm left (a
// cleanly closed store), the file is read as immutable instead: no other
// connection is writing it then, as one would have made that file.
open_result open_reader(const std::filesystem::path& path, db_ptr& out) {
    const auto attempt = [&](const std::string& uri) -> open_result {
        if (open_result r = open_db(uri, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, out); r.code != SQLITE_OK) return r;
        const int rc = sqlite3_exec(out.get(), "SELECT count(*) FROM sqlite_schema", nullptr, nullptr, nullptr);
        return rc == SQLITE_OK ? open_result{} : failed(out.get(), rc);
    };
    const std::string uri = file_uri(path);
    open_result r = attempt(uri + "?mode=ro");
    const int primary = r.code & 0xff;
    const std::filesystem::path folder = path.parent_path().empty() ? "." : path.parent_path();
    if ((primary == SQLITE_READONLY || primary == SQLITE_CANTOPEN) &&
        !present(std::filesystem::path(path.native() + "-shm")) && access(folder.c_str(), W_OK) != 0) {
        r = attempt(uri + "?immutable=1");
    }
    if (r.code != SQLITE_OK) out.reset();
    return r;
}

// Proves an existing file is a usable store, on a read-only connection so
// that a file which is not ours, and its log, stay exactly as they were.
open_result check_readable(sqlite3* db) {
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

// Sets up the table and statements on an open connection.
open_result prepare_connection(connection& c) {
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
    return {};
}

// The file opened for writing. Fails with SQLITE_READONLY when SQLite could
// only open it for reading, and with SQLITE_BUSY when another connection
// holds the write lock: taking it once, without waiting it out, is what tells.
open_result open_connection(const std::string& filename, connection& out) {
    connection c;
    if (open_result r = open_db(filename, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, c.db); r.code != SQLITE_OK) {
        return r;
    }
    sqlite3* db = c.db.get();
    if (sqlite3_db_readonly(db, "main") == 1) return {SQLITE_READONLY, "the file is read-only"};
    if (open_result r = prepare_connection(c); r.code != SQLITE_OK) return r;
    if (const int rc = sqlite3_exec(db, "BEGIN IMMEDIATE; ROLLBACK;", nullptr, nullptr, nullptr); rc != SQLITE_OK) {
        open_result r = failed(db, rc);
        sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
        return r;
    }
    sqlite3_busy_timeout(db, write_wait_ms);
    out = std::move(c);
    return {};
}

open_result open_memory(connection& out) {
    connection c;
    if (open_result r = open_db(":memory:", SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, c.db); r.code != SQLITE_OK) {
        return r;
    }
    if (open_result r = prepare_connection(c); r.code != SQLITE_OK) return r;
    out = std::move(c);
    return {};
}

// Copies every row of the store in from into the memory connection to, in
// one transaction of its own. A file without our table holds nothing yet.
open_result copy_rows(sqlite3* from, connection& to) {
    stmt_ptr probe;
    int rc = prepare(from, "SELECT 1 FROM sqlite_schema WHERE name = 'prefs'", probe);
    if (rc == SQLITE_OK) rc = sqlite3_step(probe.get());
    if (rc == SQLITE_DONE) return {};
    if (rc != SQLITE_ROW) return failed(from, rc);

    stmt_ptr rows;
    if ((rc = prepare(from, "SELECT key, kind, value FROM prefs", rows)) != SQLITE_OK) return failed(from, rc);
    sqlite3* db = to.db.get();
    sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
    while ((rc = sqlite3_step(rows.get())) == SQLITE_ROW) {
        use s(to.put);
        for (int i = 0; i < 3; ++i) sqlite3_bind_value(*s, i + 1, sqlite3_column_value(rows.get(), i));
        sqlite3_step(*s);
    }
    if (rc != SQLITE_DONE) {
        sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
        return failed(from, rc);
    }
    sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    return {};
}

// Whether the file itself is the trouble (and so may be moved aside), as
// opposed to a lock held elsewhere, a read-only disk or a missing folder.
bool unreadable(int code) {
    const int primary = code & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT || primary == SQLITE_ERROR;
}

// What a path names, as far as opening a store there goes.
enum class place { absent, file, link_to_file, other };

place place_of(const std::filesystem::path& path) {
    namespace fs = std::filesystem;
    std::error_code ec;
    const fs::file_status own = fs::symlink_status(path, ec);
    if (own.type() == fs::file_type::not_found) return place::absent;
    if (fs::is_regular_file(own)) return place::file;
    if (fs::is_symlink(own) && fs::is_regular_file(fs::status(path, ec))) return place::link_to_file;
    return place::other;
}

// Why a path is no place for a store file: a device, a pipe, a socket, a
// folder, a link to one of those or to nothing, or such a thing where SQLite
// keeps the file's log. Empty when the path and its companions are files or
// not there at all.
std::string not_a_file(const std::filesystem::path& path) {
    namespace fs = std::filesystem;
    const auto kind_of = [](const fs::path& p) -> std::string {
        std::error_code ec;
        const fs::file_status own = fs::symlink_status(p, ec);
        const fs::file_status to = fs::status(p, ec);
        const std::string link = fs::is_symlink(own) ? "a link to " : "";
        switch (to.type()) {
            case fs::file_type::directory: return link + "a folder";
            case fs::file_type::character: return link + "a character device";
            case fs::file_type::block: return link + "a block device";
            case fs::file_type::fifo: return link + "a named pipe";
            case fs::file_type::socket: return link + "a socket";
            case fs::file_type::not_found: return fs::is_symlink(own) ? "a link to nothing" : "";
            case fs::file_type::regular: return "";
            default: return link + "not a regular file";
        }
    };
    if (std::string k = kind_of(path); !k.empty()) return path.string() + " is " + k;
    for (const char* companion : {"-wal", "-shm", "-journal"}) {
        const fs::path c(path.native() + companion);
        if (std::string k = kind_of(c); !k.empty()) return c.string() + " is " + k;
    }
    return {};
}

// access(2) answers for the real user, which is who runs the app. Root passes
// it for any file on a writable disk, and can indeed write there.
bool writable(const std::filesystem::path& file) {
    const std::filesystem::path folder = file.parent_path().empty() ? "." : file.parent_path();
    return access(file.c_str(), W_OK) == 0 && access(folder.c_str(), W_OK) == 0;
}

void say(const std::string& line) { std::fprintf(stderr, "%s\n", line.c_str()); }

}  // namespace

std::string_view mode_name(store_mode m) {
    switch (m) {
        case store_mode::normal: return "normal";
        case store_mode::read_only: return "read_only";
        case store_mode::locked: return "locked";
        case store_mode::memory: return "memory";
    }
    return "memory";
}

namespace {

// One write, or the start of an inner transaction scope: what a scope has done
// so far, to be done again in memory should the file fail part way through it.
struct change {
    enum class op { put, erase, savepoint } what = op::put;
    std::string key;
    kind k = kind::string;
    std::string text;  // kind::string
    int number = 0;    // kind::integer; the scope's level for op::savepoint
    double real = 0.0;  // kind::floating
};

std::string savepoint_name(int level) { return "scope_" + std::to_string(level); }

// Binds and runs one put or erase on c: SQLITE_DONE when it is done,
// SQLITE_MISUSE when the change could not even be bound (too big, say).
int run_change(const connection& c, const change& ch) {
    if (ch.what == change::op::erase) {
        use s(c.erase);
        if (bind_bytes(*s, 1, ch.key) != SQLITE_OK) return SQLITE_MISUSE;
        return sqlite3_step(*s);
    }
    use s(c.put);
    int rc = bind_bytes(*s, 1, ch.key);
    if (rc == SQLITE_OK) rc = sqlite3_bind_int(*s, 2, static_cast<int>(ch.k));
    if (rc == SQLITE_OK) {
        switch (ch.k) {
            case kind::string: rc = bind_bytes(*s, 3, ch.text); break;
            case kind::integer: rc = sqlite3_bind_int(*s, 3, ch.number); break;
            case kind::floating: rc = sqlite3_bind_double(*s, 3, ch.real); break;
        }
    }
    if (rc != SQLITE_OK) return SQLITE_MISUSE;
    return sqlite3_step(*s);
}

}  // namespace

// Shared by every store of the process, so that no two ever hand out the same.
std::atomic<std::uint64_t> last_generation{0};

struct store::impl {
    std::filesystem::path path;
    std::uint64_t generation = ++last_generation;
    mutable std::uint64_t lookups = 0;
    void moved() { generation = ++last_generation; }
    store_mode mode = store_mode::memory;
    std::string message;
    bool stopped_writing = false;
    bool user_told = false;
    connection c;
    int depth = 0;  // transaction scopes open
    // What the open transaction has done on the file, with its inner scopes.
    std::vector<change> journal;
    std::function<void()> committed;

    // A change outside every scope is a commit of its own.
    void changed() {
        if (depth == 0 && mode == store_mode::normal && committed) committed();
    }

    bool write_failed(std::string_view key) const {
        say("prefs: could not save \"" + std::string(key) + "\" in " + path.string() + " (" +
            sqlite3_errmsg(c.db.get()) + ")");
        return false;
    }

    // Carries on in memory with the rows of from (when it can read them), for
    // a file that can be read but not written (read_only) or whose write lock
    // is held elsewhere (locked). Says so once.
    void fall_back(store_mode m, sqlite3* from) {
        connection memory;
        if (open_memory(memory).code != SQLITE_OK) std::abort();  // only out of memory gets here
        const bool read = from && copy_rows(from, memory).code == SQLITE_OK;
        c = std::move(memory);
        moved();
        mode = m;
        const std::string where = path.string();
        const std::string values = read ? "using the preferences it holds" : "it could not be read either, so "
                                                                             "defaults are used";
        message = m == store_mode::read_only
                      ? where + " is read-only: " + values + ", but changes will not be kept after this run"
                      : where + " is in use by another running copy: " + values +
                            ", but changes will not be kept after this run";
        say("prefs: " + message);
    }

    // Defaults in memory for the run, nothing read from the file.
    void use_memory(std::string why) {
        moved();
        mode = store_mode::memory;
        message = std::move(why);
        // Only out of memory fails here; nothing sensible is left to do.
        if (open_memory(c).code != SQLITE_OK) std::abort();
    }

    // A write on the file that met another process's lock moves the store to
    // memory, so it waits at most once. Inside a transaction scope the lock
    // is already ours.
    bool lost_lock(int rc) {
        if (!busy(rc) || mode != store_mode::normal || depth > 0) return false;
        connection file = std::move(c);
        fall_back(store_mode::locked, file.db.get());
        return true;
    }

    // A write on the file that failed for any other reason (a full disk, a
    // failing one, a table of our name whose constraints or triggers refuse
    // our rows) moves the store to memory for the rest of the run, with the
    // values the file holds and what the open transaction had done, and says
    // so once. The write is then done there, so the run keeps working.
    bool lost_file(int rc) {
        if (mode != store_mode::normal || rc == SQLITE_MISUSE) return false;
        const std::string why = sqlite3_errmsg(c.db.get());
        connection file = std::move(c);
        if (depth > 0) sqlite3_exec(file.db.get(), "ROLLBACK", nullptr, nullptr, nullptr);
        connection memory;
        if (open_memory(memory).code != SQLITE_OK) std::abort();  // only out of memory gets here
        const bool read = copy_rows(file.db.get(), memory).code == SQLITE_OK;
        if (depth > 0) {
            sqlite3_exec(memory.db.get(), "BEGIN", nullptr, nullptr, nullptr);
            for (const change& ch : journal) {
                if (ch.what == change::op::savepoint) {
                    sqlite3_exec(memory.db.get(), ("SAVEPOINT " + savepoint_name(ch.number)).c_str(), nullptr,
                                 nullptr, nullptr);
                } else {
                    run_change(memory, ch);
                }
            }
        }
        journal.clear();
        c = std::move(memory);
        moved();
        mode = store_mode::memory;
        stopped_writing = true;
        message = path.string() + " could not be written (" + why + "): " +
                  (read ? "" : "its values could not be read back either, so defaults are used; ") +
                  "changes will not be kept after this run";
        say("prefs: " + message);
        return true;
    }

    // Keeps what a transaction scope does on the file, in case it fails later.
    void note(const change& ch) {
        if (depth > 0 && mode == store_mode::normal) journal.push_back(ch);
    }

    bool apply(const change& ch) {
        const int rc = run_change(c, ch);
        if (rc == SQLITE_DONE) {
            moved();
            note(ch);
            changed();
            return true;
        }
        if (lost_lock(rc) || lost_file(rc)) return apply(ch);
        return write_failed(ch.key);
    }

    // Runs fn on the row of key when it holds a value of kind k.
    template <class Read>
    bool read(std::string_view key, kind k, Read fn) const {
        ++lookups;
        use s(c.get);
        if (bind_bytes(*s, 1, key) != SQLITE_OK || sqlite3_step(*s) != SQLITE_ROW) return false;
        if (sqlite3_column_int(*s, 0) != static_cast<int>(k)) return false;
        fn(*s);
        return true;
    }

    bool exec(const std::string& sql) {
        // A transaction's end can put values back.
        moved();
        const int rc = sqlite3_exec(c.db.get(), sql.c_str(), nullptr, nullptr, nullptr);
        if (rc == SQLITE_OK) return true;
        if (lost_lock(rc) || lost_file(rc)) return exec(sql);
        say("prefs: " + sql + " failed in " + path.string() + " (" + sqlite3_errmsg(c.db.get()) + ")");
        return false;
    }
};

store::store(std::filesystem::path path, file_access access) : impl_(std::make_unique<impl>()) {
    impl& self = *impl_;
    self.path = std::move(path);
    const std::filesystem::path& p = self.path;
    if (access == file_access::none) {
        self.use_memory("Preferences cannot be stored in " + p.string() + ": changes will not be kept after this run");
        return;
    }
    if (access == file_access::held_elsewhere) {
        db_ptr reader;
        const bool read = not_a_file(p).empty() && present(p) && open_reader(p, reader).code == SQLITE_OK &&
                          check_readable(reader.get()).code == SQLITE_OK;
        self.fall_back(store_mode::locked, read ? reader.get() : nullptr);
        return;
    }
    std::error_code ec;
    if (p.has_parent_path()) std::filesystem::create_directories(p.parent_path(), ec);

    // Only a file is ever opened, written or moved aside: anything else at the
    // path (a device above all) is left exactly as it is.
    if (const std::string why = not_a_file(p); !why.empty()) {
        say("prefs: " + why + ", not a preferences file: it is left as it is, and preferences are kept in memory "
            "for this run");
        self.use_memory(why + ": changes will not be kept after this run");
        return;
    }
    open_result r;
    db_ptr reader;
    const place where = place_of(p);
    const bool existed = where != place::absent;
    if (existed) {
        r = open_reader(p, reader);
        if (r.code == SQLITE_OK) r = check_readable(reader.get());
    }

    if (busy(r.code)) {
        // Held so tightly that not even reading is allowed.
        self.fall_back(store_mode::locked, nullptr);
        return;
    }
    if (r.code == SQLITE_OK) {
        if (existed && !writable(p)) {
            self.fall_back(store_mode::read_only, reader.get());
            return;
        }
        r = open_connection(p.string(), self.c);
        if (r.code == SQLITE_OK) {
            self.mode = store_mode::normal;
            return;
        }
        if (busy(r.code)) {
            self.fall_back(store_mode::locked, reader.get());
            return;
        }
        if (existed && reader) {
            // Readable, but SQLite could not write it or make its log beside it.
            self.fall_back(store_mode::read_only, reader.get());
            return;
        }
    }
    reader.reset();

    bool opened = false;
    if (unreadable(r.code) && where == place::link_to_file) {
        // The link is the user's own arrangement: neither it nor its file is moved.
        say("prefs: " + p.string() + " links to a file that could not be read as a preferences store (" + r.message +
            "); left as it is, keeping preferences in memory for this run");
    } else if (unreadable(r.code)) {
        self.c = {};  // close before renaming
        std::error_code move_ec;
        const std::filesystem::path aside = move_aside(p, move_ec);
        if (move_ec) {
            say("prefs: " + p.string() + " could not be read as a preferences store (" + r.message +
                ") and could not be moved aside (" + move_ec.message() +
                "); keeping preferences in memory for this run");
        } else {
            say("prefs: " + p.string() + " could not be read as a preferences store (" + r.message +
                "); moved it to " + aside.string() + " and started a fresh store");
            r = open_connection(p.string(), self.c);
            opened = r.code == SQLITE_OK;
            if (!opened) {
                say("prefs: could not create " + p.string() + " (" + r.message +
                    "); keeping preferences in memory for this run");
            }
        }
    } else {
        say("prefs: could not open " + p.string() + " (" + r.message +
            "); keeping preferences in memory for this run");
    }
    if (opened) {
        self.mode = store_mode::normal;
        return;
    }
    self.use_memory("Preferences cannot be stored in " + p.string() + ": changes will not be kept after this run");
}

store::~store() = default;
store::store(store&&) noexcept = default;
store& store::operator=(store&&) noexcept = default;

bool store::set_string(std::string_view key, std::string_view value) {
    change ch;
    ch.key = key;
    ch.text = value;
    return impl_->apply(ch);
}

bool store::set_int(std::string_view key, int value) {
    change ch;
    ch.key = key;
    ch.k = kind::integer;
    ch.number = value;
    return impl_->apply(ch);
}

bool store::set_float(std::string_view key, float value) {
    change ch;
    ch.key = key;
    ch.k = kind::floating;
    ch.real = static_cast<double>(value);
    return impl_->apply(ch);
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
    ++impl_->lookups;
    use s(impl_->c.has);
    return bind_bytes(*s, 1, key) == SQLITE_OK && sqlite3_step(*s) == SQLITE_ROW;
}

bool store::delete_key(std::string_view key) {
    change ch;
    ch.what = change::op::erase;
    ch.key = key;
    return impl_->apply(ch);
}

std::vector<entry> store::all() const {
    ++impl_->lookups;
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

bool store::persistent() const { return impl_->mode == store_mode::normal; }

store_mode store::mode() const { return impl_->mode; }

const std::string& store::message() const { return impl_->message; }

void store::on_committed(std::function<void()> fn) { impl_->committed = std::move(fn); }

void store::carry_on_in_memory() {
    impl& self = *impl_;
    if (self.mode != store_mode::normal) return;
    connection file = std::move(self.c);
    connection memory;
    if (open_memory(memory).code != SQLITE_OK) std::abort();  // only out of memory gets here
    copy_rows(file.db.get(), memory);
    self.c = std::move(memory);
    self.moved();
    self.mode = store_mode::memory;
    self.stopped_writing = true;
    self.message = "Preferences cannot be stored in " + self.path.string() + " any more: changes will not be kept after this run";
    say("prefs: " + self.message);
}

bool store::stopped_writing() const { return impl_->stopped_writing; }

std::uint64_t store::generation() const { return impl_->generation; }

std::uint64_t store::lookups() const { return impl_->lookups; }

bool store::user_told() const { return impl_->user_told; }

void store::set_user_told() { impl_->user_told = true; }

// The outermost scope is a transaction taken with the write lock at once, so
// that its first write cannot fail on a lock; inner ones are savepoints, which
// can be undone alone and otherwise become part of the outer transaction.
namespace {

// Where the journal's mark of the scope at `level` is, or its end.
std::vector<change>::iterator scope_mark(std::vector<change>& journal, int level) {
    return std::find_if(journal.begin(), journal.end(), [level](const change& ch) {
        return ch.what == change::op::savepoint && ch.number == level;
    });
}

}  // namespace

store::transaction::transaction(store& s) : store_(s.impl_.get()), level_(store_->depth), open_(true) {
    const std::string sql = level_ == 0 ? "BEGIN IMMEDIATE" : "SAVEPOINT " + savepoint_name(level_);
    if (!store_->exec(sql)) {
        // Not even memory took it; its writes then stand alone.
        open_ = false;
        return;
    }
    if (level_ == 0) store_->journal.clear();
    ++store_->depth;
    if (level_ > 0) {
        change mark;
        mark.what = change::op::savepoint;
        mark.number = level_;
        store_->note(mark);
    }
}

store::transaction::~transaction() {
    if (!open_) return;
    auto& journal = store_->journal;
    if (level_ == 0) {
        store_->exec("ROLLBACK");
        journal.clear();
    } else {
        const std::string name = savepoint_name(level_);
        if (store_->exec("ROLLBACK TO " + name)) {
            auto mark = scope_mark(journal, level_);
            if (mark != journal.end()) journal.erase(mark + 1, journal.end());
        }
        if (store_->exec("RELEASE " + name)) {
            auto mark = scope_mark(journal, level_);
            if (mark != journal.end()) journal.erase(mark);
        }
    }
    --store_->depth;
}

bool store::transaction::commit() {
    if (!open_) return false;
    open_ = false;
    const std::string sql = level_ == 0 ? "COMMIT" : "RELEASE " + savepoint_name(level_);
    bool ok = store_->exec(sql);
    auto& journal = store_->journal;
    if (ok && level_ == 0) journal.clear();
    if (ok && level_ > 0) {
        auto mark = scope_mark(journal, level_);
        if (mark != journal.end()) journal.erase(mark);
    }
    // A commit that fails leaves the transaction open; none of it is kept.
    if (!ok && level_ == 0 && !sqlite3_get_autocommit(store_->c.db.get())) store_->exec("ROLLBACK");
    --store_->depth;
    if (ok) store_->changed();
    return ok;
}

}  // namespace prefs
