// The host meets a company damaged while it was down: every entry of krvweb's menu, run in a
// signed-in session over the demo company with one table it reads damaged before the session's
// connection first opens it (a column lost, the table's first page zeroed, the table replaced by
// a narrower view), or, for the tables windows look up a row at a time, one row of it damaged
// while the others read well (the page holding it zeroed, its figures too wide for their
// fields). Each window is opened and each of its main actions taken (OK, Print, Post, Generate,
// Insert, Change), a line of stock filled in where a form picks one, every question answered to
// go on. The host stays up and signs a user in afterwards, each failure is told in one box, and
// an action that met one previews nothing and leaves the company's data as it found it. Every
// step shows what the same step shows on the sound company until a box names the damaged table:
// a failed read is never shown as a value.
//
// Which tables an entry reads, and what each step of it shows, is what the same run opens and
// shows on the sound company. Each kind of damage to a whole table is a test suite of its own,
// and the kinds of damage to one row share one, so that they run side by side.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "platform/runtime/core/table_writes.h"
#include "platform/runtime/core/temp_folder.h"
#include "platform/runtime/data/data_session.h"
#include "platform/runtime/data/file.h"
#include "platform/runtime/data/internal/collations.h"
#include "platform/runtime/data/read_status.h"
#include "platform/web/web_host.h"
#include "records/in_master.h"
#include "records/in_vendor.h"
#include "suite/host/demo_company.h"
#include "suite/host/module_host.h"
#include "suite/web/module_menu.h"
#include "tests/platform/web/web_fixture.h"

namespace krv::web::test {
namespace {

namespace fs = std::filesystem;

// --- the company's database, beside the host ---------------------------------------------

struct Database {
    sqlite3* db = nullptr;
    explicit Database(const fs::path& file) {
        EXPECT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
        EXPECT_EQ(registerCollations(db), SQLITE_OK);
        sqlite3_busy_timeout(db, 10000);  // the host's write under way ends first
    }
    ~Database() { sqlite3_close(db); }
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    // The first column of every row `sql` answers; nothing when it fails.
    std::vector<std::string> column(const std::string& sql) const {
        std::vector<std::string> values;
        sqlite3_stmt* stmt = nullptr;
        if (sqlite3_prepare_v2(db, sql.c_str(), -1, &stmt, nullptr) != SQLITE_OK) return values;
        while (sqlite3_step(stmt) == SQLITE_ROW) {
            const auto* text = sqlite3_column_text(stmt, 0);
            values.emplace_back(text ? reinterpret_cast<const char*>(text) : "");
        }
        sqlite3_finalize(stmt);
        return values;
    }
    bool run(const std::string& sql) const {
        return sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK;
    }
};

// --- the kinds of damage -----------------------------------------------------------------

// A column no key holds, so that the table keeps its indexes: the last of them.
std::string droppableColumn(const Database& base, const std::string& table) {
    std::set<std::string> keyed;
    for (const std::string& index : base.column("SELECT name FROM pragma_index_list('" + table + "')"))
        for (const std::string& column : base.column("SELECT name FROM pragma_index_info('" + index + "')"))
            keyed.insert(column);
    const std::vector<std::string> columns = base.column("SELECT name FROM pragma_table_info('" + table + "')");
    for (auto it = columns.rbegin(); it != columns.rend(); ++it)
        if (!keyed.count(*it)) return *it;
    return {};
}

bool loseColumn(const fs::path& file, const std::string& table) {
    Database base(file);
    const std::string column = droppableColumn(base, table);
    return !column.empty() && base.run("ALTER TABLE \"" + table + "\" DROP COLUMN \"" + column + "\"");
}

// The table's root page written over with zeros, as a disk or another program leaves it.
bool zeroPage(const fs::path& file, const std::string& table) {
    long long page = 0;
    long long pageSize = 0;
    {
        Database base(file);
        const auto root =
            base.column("SELECT rootpage FROM sqlite_schema WHERE type = 'table' AND name = '" + table + "'");
        const auto size = base.column("PRAGMA page_size");
        if (root.empty() || size.empty()) return false;
        page = std::stoll(root[0]);
        pageSize = std::stoll(size[0]);
    }
    std::fstream out(file, std::ios::in | std::ios::out | std::ios::binary);
    out.seekp((page - 1) * pageSize);
    const std::string zeros(static_cast<std::size_t>(pageSize), '\0');
    out.write(zeros.data(), static_cast<std::streamsize>(zeros.size()));
    return static_cast<bool>(out);
}

// The table replaced by a view of all its columns but the last.
bool narrowerView(const fs::path& file, const std::string& table) {
    Database base(file);
    std::vector<std::string> columns = base.column("SELECT name FROM pragma_table_info('" + table + "')");
    if (columns.size() < 2) return false;
    columns.pop_back();
    std::string list;
    for (const std::string& column : columns) list += (list.empty() ? "\"" : ", \"") + column + "\"";
    return base.run("ALTER TABLE \"" + table + "\" RENAME TO \"" + table + "_kept\"") &&
           base.run("CREATE VIEW \"" + table + "\" AS SELECT " + list + " FROM \"" + table + "_kept\"");
}

// The kinds of damage that reach one row of a table while its others read well, for the
// tables windows look up a row at a time.

// The row in the middle of `table`, in the order it is stored.
std::string middleRow(const Database& base, const std::string& table) {
    const auto rows = base.column("SELECT rowid FROM \"" + table + "\" ORDER BY rowid");
    return rows.empty() ? std::string() : rows[(rows.size() - 1) / 2];
}

// The page holding the middle row (middleRow) written over with zeros. The demo company's
// tables fit in a page each, so the copy first takes the smallest pages there are and its rows
// are widened until each fills a page of its own: a text column gets trailing blanks, which the
// column reads without (a value is its text without them).
bool zeroLeafPage(const fs::path& file, const std::string& table) {
    constexpr int pageSize = 512;
    long long page = 0;
    {
        Database base(file);
        std::string text;  // a column that holds text, one no key holds if there is one
        for (const std::string& column :
             base.column("SELECT name FROM pragma_table_info('" + table + "') WHERE type = 'TEXT'"))
            if (text.empty() || column == droppableColumn(base, table)) text = column;
        if (text.empty() ||
            !base.run("UPDATE \"" + table + "\" SET \"" + text + "\" = printf('%-300s', \"" + text + "\") WHERE \"" +
                      text + "\" IS NOT NULL") ||
            !base.run("PRAGMA page_size = " + std::to_string(pageSize)) || !base.run("VACUUM"))
            return false;
        const auto leaves =
            base.column("SELECT pageno FROM dbstat WHERE name = '" + table + "' AND pagetype = 'leaf' ORDER BY path");
        const auto rows = base.column("SELECT count(*) FROM \"" + table + "\"");
        // The table's one page is its root; and each row must have a page of its own.
        if (leaves.size() < 2 || rows.empty() || std::to_string(leaves.size()) != rows.front()) return false;
        page = std::stoll(leaves[(leaves.size() - 1) / 2]);  // the middle row's
    }
    std::fstream out(file, std::ios::in | std::ios::out | std::ios::binary);
    out.seekp((page - 1) * pageSize);
    const std::string zeros(pageSize, '\0');
    out.write(zeros.data(), static_cast<std::streamsize>(zeros.size()));
    return static_cast<bool>(out);
}

// Every figure of the middle row stored too wide for its field: the figure reads as an
// overflow, which a window shows as its picture's overflow mark.
bool overflowRow(const fs::path& file, const std::string& table) {
    Database base(file);
    const std::string row = middleRow(base, table);
    std::string set;
    for (const std::string& type :
         base.column("SELECT name || ' ' || type FROM pragma_table_info('" + table + "') WHERE type LIKE 'DECIMAL%'")) {
        int digits = 0, places = 0;
        const std::size_t space = type.rfind(' ');
        if (std::sscanf(type.c_str() + space, " DECIMAL_TEXT(%d,%d)", &digits, &places) != 2) continue;
        // One whole digit more than the packed field has room for.
        const std::string tooWide = "1" + std::string(static_cast<std::size_t>(digits + 2 - places), '0');
        set += (set.empty() ? "\"" : ", \"") + type.substr(0, space) + "\" = '" + tooWide + "'";
    }
    return !row.empty() && !set.empty() && base.run("UPDATE \"" + table + "\" SET " + set + " WHERE rowid = " + row);
}

// --- what the company holds ---------------------------------------------------------------

// A digest of every table's rows, by table, leaving out the bookkeeping an action may leave
// behind that is none of its data:
// - a table that holds no rows: the first open of a file makes its table, and "_Layouts" only
//   records the tables so made;
// - "NetUser": who is signed in and who is posting; a posting marks its user and clears the
//   mark again, whether it posted or not;
// - "_Reservations": the numbers a form adding a record holds while it runs;
// - the column "_Revision": a mark set and cleared leaves only its counter raised;
// - the column "InUseBy" of a batch: its ticket form holds the batch while it runs, and the
//   batch list lets it go at its next event, which is the person's next action.
using Contents = std::map<std::string, std::uint64_t>;

bool bookkeeping(std::string_view table) {
    return table == "_Layouts" || table == "NetUser" || table == "_Reservations";
}
bool bookkeepingColumn(std::string_view column) { return column == "_Revision" || column == "InUseBy"; }

Contents contents(const fs::path& file, const std::string& damaged) {
    Contents digests;
    Database base(file);
    for (const std::string& table : base.column(
             "SELECT name FROM sqlite_schema WHERE type = 'table' AND name NOT LIKE 'sqlite\\_%' ESCAPE '\\'")) {
        if (table == damaged || table == damaged + "_kept" || bookkeeping(table)) continue;
        std::uint64_t digest = 14695981039346656037ULL;  // FNV-1a
        bool rows = false;
        const auto mix = [&digest](const void* data, int size) {
            for (int i = 0; i < size; ++i) {
                digest ^= static_cast<const unsigned char*>(data)[i];
                digest *= 1099511628211ULL;
            }
        };
        sqlite3_stmt* stmt = nullptr;
        if (sqlite3_prepare_v2(base.db, ("SELECT * FROM \"" + table + "\"").c_str(), -1, &stmt, nullptr) != SQLITE_OK)
            continue;
        while (sqlite3_step(stmt) == SQLITE_ROW) {
            rows = true;
            for (int column = 0; column < sqlite3_column_count(stmt); ++column) {
                if (bookkeepingColumn(sqlite3_column_name(stmt, column))) continue;
                const int type = sqlite3_column_type(stmt, column);
                mix(&type, sizeof type);
                mix(sqlite3_column_blob(stmt, column), sqlite3_column_bytes(stmt, column));
            }
        }
        sqlite3_finalize(stmt);
        if (rows) digests[table] = digest;
    }
    return digests;
}

// The tables whose rows differ between `before` and `after`.
std::string changedTables(const Contents& before, const Contents& after) {
    std::set<std::string> changed;
    for (const auto& [table, digest] : after)
        if (const auto it = before.find(table); it == before.end() || it->second != digest) changed.insert(table);
    for (const auto& [table, digest] : before)
        if (!after.count(table)) changed.insert(table);
    std::string list;
    for (const std::string& table : changed) list += (list.empty() ? "" : ", ") + table;
    return list;
}

// --- what the person sees ----------------------------------------------------------------

// What one step of a run showed the person, part by part: the values of each open window (the
// texts of its controls, entries among them, the rows in view of its lists, its tabs, checks and
// choices) under the window's number, or the box or dialog that asked, or the pages previewed,
// each under no window.
struct Screen {
    std::vector<std::pair<std::string, std::vector<std::string>>> parts;
    bool box = false;       // a message box
    std::string action;     // the press the step follows: window, button and the how-manyth
    std::string pressedIn;  // the number of the window that press went to; none for the opening
    const std::string& first() const { return parts.front().second.front(); }
};

Screen shownAlone(std::string line) {
    Screen screen;
    screen.parts.emplace_back("", std::vector<std::string>{std::move(line)});
    return screen;
}

Screen windowsScreen(const std::vector<ui::ThreadWindowView>& views) {
    Screen screen;
    for (const ui::ThreadWindowView& view : views) {
        std::vector<std::string> lines = {"window " + view.procedureName + " \"" + view.caption + "\""};
        for (const ui::ControlView& control : view.controls) {
            std::string line = "  " + std::to_string(control.number) + " " + control.useName + ": " + control.text;
            if (control.checked) line += " [checked]";
            if (control.selected)
                line += " [" + std::to_string(control.selected) + " of " + std::to_string(control.rowCount) + "]";
            lines.push_back(std::move(line));
            for (const std::vector<ui::ListCell>& row : control.rows) {
                std::string cells = "    ";
                for (const ui::ListCell& cell : row) cells += cell.text + " | ";
                lines.push_back(std::move(cells));
            }
        }
        screen.parts.emplace_back(std::to_string(view.id), std::move(lines));
    }
    return screen;
}

Screen dialogScreen(const ui::DialogRequest& dialog) {
    std::vector<std::string> lines;
    if (const auto* box = std::get_if<ui::MessageRequest>(&dialog)) {
        lines = {"box \"" + box->title + "\": " + box->text};
        for (const std::string& button : box->buttons) lines.push_back("  button " + button);
    } else if (const auto* popup = std::get_if<ui::PopupRequest>(&dialog)) {
        lines = {"popup"};
        for (const ui::PopupItem& item : popup->items) lines.push_back("  " + item.text);
    } else if (const auto* file = std::get_if<ui::FileRequest>(&dialog)) {
        lines = {"file \"" + file->title + "\": " + file->fileName};
    } else if (const auto* calendar = std::get_if<ui::CalendarRequest>(&dialog)) {
        lines = {"calendar \"" + calendar->title + "\": " + std::to_string(calendar->date)};
    }
    Screen screen;
    screen.parts.emplace_back("", std::move(lines));
    return screen;
}

// Whether `text` names `table` as a word of its own.
bool names(std::string_view text, std::string_view table) {
    const auto word = [](char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; };
    for (std::size_t at = text.find(table); at != std::string_view::npos; at = text.find(table, at + 1))
        if ((at == 0 || !word(text[at - 1])) && (at + table.size() == text.size() || !word(text[at + table.size()])))
            return true;
    return false;
}

// Whether `shown` shows what `sound` does; with `overflowMarks`, a value shown as a picture's
// overflow mark (all "#") stands for any value, as a stored value too wide for its field shows.
bool sameLine(const std::string& shown, const std::string& sound, bool overflowMarks) {
    if (shown == sound) return true;
    if (!overflowMarks) return false;
    std::istringstream shownWords(shown), soundWords(sound);
    std::string a, b;
    while (true) {
        const bool moreShown = static_cast<bool>(shownWords >> a);
        const bool moreSound = static_cast<bool>(soundWords >> b);
        if (moreShown != moreSound) return false;
        if (!moreShown) return true;
        if (a != b && a.find_first_not_of('#') != std::string::npos) return false;
    }
}

// The first value a damaged run showed that the sound company's run did not show at the same
// step of the same press (the how-manyth press of that button of that window, a window told
// apart by the press that opened it), window by window. A box naming `table` that the sound
// company did not show there tells the failure: the rest of that press goes its own way, and so
// may the values of the window pressed and of those the press opened, which are not compared
// from then on; the boxes and questions of a later press are, as a failure there is told again.
// Empty when there is no such value.
std::string firstDifference(const std::vector<Screen>& shown, const std::vector<Screen>& sound,
                            const std::string& table, bool overflowMarks) {
    std::map<std::string, std::vector<const Screen*>> soundPresses;
    for (const Screen& screen : sound) soundPresses[screen.action].push_back(&screen);
    std::set<std::string> left;          // windows not compared
    std::set<std::string> open, opened;  // windows open when the press was made; the press's own
    std::string press;
    std::size_t at = 0;  // of the press's steps
    bool told = false;   // the press met the failure
    for (std::size_t step = 0; step < shown.size(); ++step) {
        const Screen& now = shown[step];
        if (now.action != press) {
            press = now.action;
            at = 0;
            told = false;
            opened.clear();
            if (!now.pressedIn.empty()) opened.insert(now.pressedIn);
        }
        for (const auto& [window, part] : now.parts)
            if (!window.empty() && !open.count(window)) opened.insert(window);
        const auto presses = soundPresses.find(press);
        const Screen* then =
            presses != soundPresses.end() && at < presses->second.size() ? presses->second[at] : nullptr;
        ++at;
        if (!told && now.box && names(now.first(), table) && (!then || then->parts != now.parts)) told = true;
        if (told) left.insert(opened.begin(), opened.end());
        if (!now.parts.front().first.empty()) {
            open.clear();
            for (const auto& [window, part] : now.parts) open.insert(window);
        }
        // A press the sound run never made follows a failure told in an earlier one.
        if (told || presses == soundPresses.end()) continue;
        const std::string where = "at step " + std::to_string(step + 1) + " (" + press + "): ";
        if (!then) return where + "shown " + now.first() + " after the sound company's steps of that press";
        static const std::vector<std::string> nothing = {"(nothing)"};
        for (std::size_t part = 0; part < std::max(now.parts.size(), then->parts.size()); ++part) {
            if (part < now.parts.size() && left.count(now.parts[part].first)) continue;
            const std::vector<std::string>& a = part < now.parts.size() ? now.parts[part].second : nothing;
            const std::vector<std::string>& b = part < then->parts.size() ? then->parts[part].second : nothing;
            std::string control;  // the line that says where
            for (std::size_t line = 0; line < std::max(a.size(), b.size()); ++line) {
                const std::string& damaged = line < a.size() ? a[line] : nothing.front();
                const std::string& sounds = line < b.size() ? b[line] : nothing.front();
                if (!sameLine(damaged, sounds, overflowMarks)) {
                    std::string difference = where;
                    if (line) difference.append(a.front()).append("\n").append(control);
                    return difference.append("shown\n")
                        .append(damaged)
                        .append("\nwhere the sound company shows\n")
                        .append(sounds);
                }
                if (damaged.rfind("  ", 0) == 0 && damaged.rfind("    ", 0) != 0) control = damaged + "\n";
            }
        }
    }
    return {};
}

// --- the host, the company and what each entry reads --------------------------------------

// What a person meets in one run of an entry: the faults of the actions that met a failure
// (from opening the window, or pressing a button, to the next press).
struct Run {
    std::vector<std::string> boxes;   // every message box: title, then text
    std::vector<std::string> faults;  // told twice, previewed or written after a failure
    std::vector<Screen> screens;      // what each step showed the person, in order
    bool endless = false;             // it still asked after every step the run may take
};

constexpr const char* userId = "ADM";
constexpr const char* companyId = "DEMO";
constexpr int mostSteps = 80;                        // of one run: each an input or an answer
constexpr auto mostWait = std::chrono::seconds(60);  // for the session to answer one of them

// Whether a button takes one of a window's main actions; Change opens the record a list shows
// first.
bool mainAction(std::string text) {
    std::erase(text, '&');
    for (const char* action : {"OK", "Print", "Post", "Generate", "Insert", "Change"})
        if (text.rfind(action, 0) == 0) return true;
    return false;
}

// Whether a button adds a record: the window it opens is the form of the new record.
bool addsRecord(std::string text) {
    std::erase(text, '&');
    return text.rfind("Insert", 0) == 0;
}

// What the person fills in on a form before its main actions, field by field in the order the
// form takes them: a picked line of stock that is on file (GLUE-PVC at MAIN, area A1), its areas
// looked up on the way, so that the forms look up that item's stock in its area. An empty text
// is a press of the button.
struct Field {
    const char* control;
    const char* text;
};
const std::map<std::string, std::vector<Field>> fillIns = {
    {"UpdateINTkDet",
     {{"?INTD:ItemID", "GLUE-PVC"},
      {"?INTD:Quantity", "1"},
      {"?INTD:LocationFrom", "MAIN"},
      {"?LookupBinFrom", ""},
      {"?INTD:BinFrom", "A1"}}},
    {"UpdateINAdjust",
     {{"?FromTo:Radio2", ""},
      {"?INTD:ItemID", "GLUE-PVC"},
      {"?INTD:LocationFrom", "MAIN"},
      {"?CallLookup:3", ""},
      {"?INTD:BinFrom", "A1"},
      {"?INTD:Quantity", "1"}}},
};

// The person's next input filling in `window`, of which `filled` fields are done, and then a
// Tab that leaves the last; false once all is filled in.
bool fillIn(const ui::WindowView& window, std::size_t& filled, ui::UserAction& input) {
    const auto fields = fillIns.find(window.procedureName);
    if (fields == fillIns.end() || filled > fields->second.size()) return false;
    if (filled++ == fields->second.size()) {
        input.kind = ui::UserAction::Kind::Key;
        input.key = 9;  // Tab
        return true;
    }
    const Field& field = fields->second[filled - 1];
    for (const ui::ControlView& control : window.controls) {
        if (control.useName != field.control) continue;
        input.kind = *field.text ? ui::UserAction::Kind::Type : ui::UserAction::Kind::Click;
        input.control = control.number;
        input.text = field.text;
        input.replace = true;
        return true;
    }
    return false;
}

// The use name of control `number` of `window`.
std::string controlName(const ui::WindowView& window, int number) {
    for (const ui::ControlView& control : window.controls)
        if (control.number == number) return control.useName;
    return {};
}

// A message box that tells of a failure rather than asking or informing.
bool tellsFailure(const ui::MessageRequest& box) {
    return box.title.find("Error") != std::string::npos || box.text.find("Error:") != std::string::npos;
}

// The demo company's first item, which its form shows when a person changes the item list's
// first row, buys from both vendors and is charged to a cost code: its form looks up the
// vendors' names, and its OK checks the code.
bool addFirstItemsVendorsAndCostCode() {
    constexpr std::string_view item = "BND-BATH";
    if (INVendor.open() != errors::noError) return false;
    bool added = true;
    for (const unsigned vendor : {1U, 2U}) {
        INVendor.clear();
        INV.ItemID = item;
        INV.VendorID = vendor;
        INV.Priority = static_cast<std::uint8_t>(vendor);
        INV.PurchaseUnit = "EA";
        INV.ConversionFactor = 1;
        INV.Price = Decimal::fromText(vendor == 1 ? "150" : "155.5");
        added = added && INVendor.add() == errors::noError;
    }
    added = INVendor.close() == errors::noError && added;
    if (INMaster.open() != errors::noError) return false;
    INMaster.clear();
    INM.ItemID = item;
    ReadStatus read;
    const bool found = read.took(INMaster.get(INMasterRecord::KeyItemID));
    INM.CostCode = "110M";  // cost code 110, a material cost
    added = found && INMaster.put() == errors::noError && added;
    return INMaster.close() == errors::noError && added;
}

// The files of the database `file` (its log and shared memory too) this process has open.
std::vector<std::string> openHere(const fs::path& file) {
    std::vector<std::string> open;
    for (const fs::directory_entry& descriptor : fs::directory_iterator("/proc/self/fd")) {
        std::error_code gone;  // the iterator's own descriptor, closed by now
        const std::string target = fs::read_symlink(descriptor.path(), gone).string();
        if (!gone && target.starts_with(file.string())) open.push_back(target);
    }
    return open;
}

class Company {
public:
    static Company& shared() {
        std::unique_ptr<Company>& company = held();
        if (!company) company.reset(new Company);
        return *company;
    }
    // Unloads the module while the program's thread-locals, which its unloading still uses,
    // are alive: before the program's exit rather than at it.
    static void release() { held().reset(); }

    WebHost& host() { return *host_; }
    const std::vector<MenuEntry>& menu() const { return menu_; }
    // The tables each menu entry opens on the sound company, by entry.
    const std::map<std::string, std::set<std::string>>& reads() const { return reads_; }
    // What each step of each entry's run showed on the sound company, by entry.
    const std::vector<Screen>& screens(const std::string& entry) const { return screens_.at(entry); }

    // Puts `copy` in place of the company's database, once the sessions a later sign-in of the
    // same user replaced have signed out: a connection still open over the file (its write-ahead
    // log's index in shared memory) would go on reading and writing the new file's pages as the
    // old one's, and damage it.
    void install(const fs::path& copy) {
        host_->endingSessions().waitForAll();
        EXPECT_EQ(openHere(database_), std::vector<std::string>{}) << "the host holds the company open";
        for (const char* extra : {"-wal", "-shm"}) fs::remove(database_.string() + extra);
        fs::copy_file(copy, database_, fs::copy_options::overwrite_existing);
        held_.reset();
    }
    fs::path sound() const { return folder_.path() / "sound.db"; }
    fs::path scratch(const std::string& name) const { return folder_.path() / name; }

    // Runs menu entry `name` in `session` to its end, as a person who takes every main action
    // of each window once and then closes it. What `damaged` holds is not compared.
    Run run(WebSession& session, const std::string& name, const std::string& damaged = {}) {
        Run run;
        std::map<int, Window> windows;  // every window the run showed, by number
        const auto begin = [&](int window) { return Action{{}, false, company(damaged), window}; };
        // The windows in `open` are still open once the action is over.
        const auto end = [&](const Action& action, const std::set<int>& open) {
            if (action.failures.empty()) return;
            const Contents* from = &action.before;
            for (int window = action.window; window && !open.count(window); window = windows[window].from)
                if (windows[window].adding) from = &*windows[window].adding;
            action.end(run, *from, company(damaged));
        };
        Action action = begin(0);
        EXPECT_TRUE(session.run(name)) << name;
        std::set<std::pair<int, int>> pressed;  // window, button
        std::map<std::string, int> presses;     // how often each button of each window was pressed
        std::map<int, std::size_t> typed;       // of each window, the fields filled in
        std::string press = "opening", pressedIn;
        bool adding = false;  // the press adds a record
        const auto shown = [&](Screen screen) {
            screen.action = press;
            screen.pressedIn = pressedIn;
            run.screens.push_back(std::move(screen));
        };
        std::uint64_t seen = 0;
        for (int step = 0; step < mostSteps; ++step) {
            const auto until = std::chrono::steady_clock::now() + mostWait;
            while (session.busy() && !session.live().waitsForPerson() && !session.preview() &&
                   std::chrono::steady_clock::now() < until)
                seen = session.live().waitForViews(seen, 50);
            if (!session.busy()) {
                shown(shownAlone("every window closed"));
                end(action, {});
                return run;
            }
            if (const auto preview = session.preview()) {
                shown(shownAlone("preview of " + std::to_string(preview->pages.size()) + " pages"));
                action.previewed = true;
                session.answerPreview("close");
                while (session.preview() && std::chrono::steady_clock::now() < until)
                    seen = session.live().waitForViews(seen, 50);
                continue;
            }
            if (auto dialog = session.live().dialog()) {
                shown(dialogScreen(*dialog));
                if (auto* box = std::get_if<ui::MessageRequest>(&*dialog)) {
                    run.boxes.push_back(box->title + ": " + box->text);
                    run.screens.back().box = true;
                    if (tellsFailure(*box)) action.failures.push_back(run.boxes.back());
                    session.live().answer(1);  // the first button goes on: Yes, OK
                } else if (std::holds_alternative<ui::FileRequest>(*dialog)) {
                    session.live().answerFile(std::nullopt);
                } else if (std::holds_alternative<ui::CalendarRequest>(*dialog)) {
                    session.live().answerDate(0);
                } else {
                    session.live().answer(0);  // a popup dismissed
                }
                continue;
            }
            const std::vector<ui::ThreadWindowView> views = session.live().views();
            if (views.empty()) continue;
            shown(windowsScreen(views));
            std::set<int> open;
            for (const ui::ThreadWindowView& view : views) {
                open.insert(view.id);
                if (windows.count(view.id)) continue;
                Window& window = windows[view.id];
                window.name = action.window ? view.procedureName + " (from " + press + ")" : view.procedureName;
                window.from = action.window;
                if (adding) window.adding = action.before;
            }
            const ui::ThreadWindowView& top = views.back();
            ui::UserAction input;
            input.kind = ui::UserAction::Kind::Close;
            adding = false;
            if (!fillIn(top, typed[top.id], input)) {
                for (const ui::ControlView& control : top.controls) {
                    if (control.type != ui::ControlType::Button || !control.visible || !control.enabled ||
                        !mainAction(control.text) || !pressed.insert({top.id, control.number}).second)
                        continue;
                    input.kind = ui::UserAction::Kind::Click;
                    input.control = control.number;
                    adding = addsRecord(control.text);
                    break;
                }
            }
            pressedIn = std::to_string(top.id);
            press = windows[top.id].name + " " +
                    (input.kind == ui::UserAction::Kind::Close ? "close"
                     : input.kind == ui::UserAction::Kind::Key ? "tab"
                                                               : controlName(top, input.control));
            press += " #" + std::to_string(++presses[press]);
            end(action, open);
            action = begin(top.id);
            EXPECT_TRUE(session.live().send(top.id, input));
        }
        run.endless = true;
        session.end();
        return run;
    }

    ~Company() {
        host_.reset();
        module_.reset();
    }
    Company(const Company&) = delete;
    Company& operator=(const Company&) = delete;

private:
    // What the company holds but `damaged`, digested again only once the host has committed a
    // write since the last digest (a write it did not count leaves a digest that shows a change
    // where there was none, never the other way round).
    const Contents& company(const std::string& damaged) {
        if (!held_ || held_->writes != allTableWrites() || held_->damaged != damaged)
            held_ = Held{allTableWrites(), damaged, contents(database_, damaged)};
        return held_->contents;
    }
    struct Held {
        std::uint64_t writes = 0;
        std::string damaged;
        Contents contents;
    };
    std::optional<Held> held_;

    // One window of a run, told apart from its namesakes by the press that opened it, so that
    // the presses of the windows a failure kept from opening leave the count of later presses
    // as it is.
    struct Window {
        std::string name;                // its procedure's; for one the entry did not open itself, the press's too
        int from = 0;                    // the window that press went to
        std::optional<Contents> adding;  // of the form of a new record: the company before that press
    };

    // One action of the person, from the press to the next: when it met a failure, that was
    // told once, and nothing was previewed or written. The writes are those since `from`: the
    // action's beginning, or when the action ended the forms of new records, the press that
    // opened the outermost of them, for such a form may write its record when it opens and
    // take it back when it ends.
    struct Action {
        std::vector<std::string> failures;
        bool previewed = false;
        Contents before;  // the company when the action began
        int window = 0;   // that the press went to; none for the opening

        void end(Run& run, const Contents& from, const Contents& after) const {
            if (failures.size() > 1) run.faults.push_back("told again: " + failures[1]);
            if (previewed) run.faults.push_back("previewed after: " + failures[0]);
            if (const std::string changed = changedTables(from, after); !changed.empty())
                run.faults.push_back("wrote " + changed + " after: " + failures[0]);
        }
    };

    Company() {
        std::string error;
        const fs::path company = folder_.path() / companyId;
        host::DemoSummary summary;
        EXPECT_TRUE(host::createDemoCompany(company.string(), summary));
        EXPECT_TRUE(addFirstItemsVendorsAndCostCode());
        // The item form as a form with its OK, not as a wizard that offers it on its last page.
        fs::create_directories(company / "Profiles" / userId);
        std::ofstream(company / "Profiles" / userId / "KVSetup.ini") << "[Brentmoor Korvale]\r\nItemEntryWizard=0\r\n";
        closeSessionConnections();
        database_ = company / std::string(databaseFileName);
        {
            Database base(database_);
            EXPECT_TRUE(base.run("PRAGMA wal_checkpoint(TRUNCATE)"));
            EXPECT_TRUE(base.run("PRAGMA journal_mode = DELETE"));
        }
        fs::copy_file(database_, sound());
        module_ = host::ModuleHost::load(KRV_MODULE_LIBRARY, "", error);
        EXPECT_TRUE(module_) << error;
        module_->init();
        menu_ = moduleMenu(module_.get());

        HostSettings settings;
        settings.port = 0;
        settings.sweepSeconds = 0;
        settings.usersFile = (folder_.path() / "users.ini").string();
        EXPECT_TRUE(UserStore(settings.usersFile).add({userId, companyId, company.string()}, password));
        host_ = std::make_unique<WebHost>(settings, menu_, moduleSessionHooks(module_.get()));
        EXPECT_TRUE(host_->start(&error)) << error;
        recordReads();
    }

    // Each entry's run on the sound company, with the names of the files it opened.
    void recordReads() {
        std::unique_ptr<Browser> browser = signInAt(host_->port(), userId, companyId);
        ASSERT_TRUE(browser);
        std::shared_ptr<WebSession> session =
            host_->sessions().find(browser->cookie.substr(browser->cookie.find('=') + 1));
        std::mutex mutex;
        std::set<std::string>* opened = nullptr;
        File::watchOpens([&](std::string_view file) {
            std::lock_guard lock(mutex);
            if (opened) opened->emplace(file);
        });
        for (const MenuEntry& entry : menu_) {
            install(sound());
            {
                std::lock_guard lock(mutex);
                opened = &reads_[entry.name];
            }
            Run sound = run(*session, entry.name);
            EXPECT_FALSE(sound.endless) << entry.name << " on the sound company";
            screens_[entry.name] = std::move(sound.screens);
        }
        File::watchOpens({});
    }

    static std::unique_ptr<Company>& held() {
        static std::unique_ptr<Company> company;
        return company;
    }

    TempFolder folder_{"krv-damaged"};
    fs::path database_;
    std::unique_ptr<host::ModuleHost> module_;
    std::vector<MenuEntry> menu_;
    std::unique_ptr<WebHost> host_;
    std::map<std::string, std::set<std::string>> reads_;
    std::map<std::string, std::vector<Screen>> screens_;
};

class ReleaseTheCompany : public ::testing::Environment {
    void TearDown() override { Company::release(); }
};
[[maybe_unused]] ::testing::Environment* const releaseTheCompany =
    ::testing::AddGlobalTestEnvironment(new ReleaseTheCompany);

// --- the table ----------------------------------------------------------------------------

using Damage = bool (*)(const fs::path& file, const std::string& table);

// The tables windows look up a row at a time: prices, vendors, stock, cost codes, accounts,
// locations, areas, serial numbers and lots.
const std::set<std::string> lookedUp = {"INPrice", "APVendor", "INItem",   "JCCode", "GLMaster",
                                        "INLoc",   "INBin",    "INSerial", "INPurch"};

// Runs every entry over the company with each table it reads damaged by `damage` (of `only`
// when given), and compares what each step shows with the sound company's run; with
// `overflowMarks`, a damaged figure may show as its picture's overflow mark.
void expectEveryEntrySound(const char* kind, Damage damage, const std::set<std::string>& only = {},
                           bool overflowMarks = false) {
    Company& company = Company::shared();
    std::set<std::string> tables;
    for (const auto& [entry, files] : company.reads())
        for (const std::string& file : files)
            if (only.empty() || only.count(file)) tables.insert(file);
    int cases = 0;
    std::unique_ptr<Browser> browser = signInAt(company.host().port(), userId, companyId);
    ASSERT_TRUE(browser);
    std::shared_ptr<WebSession> session =
        company.host().sessions().find(browser->cookie.substr(browser->cookie.find('=') + 1));
    ASSERT_TRUE(session);
    for (const std::string& table : tables) {
        const fs::path copy = company.scratch(std::string(kind) + "-" + table + ".db");
        fs::copy_file(company.sound(), copy, fs::copy_options::overwrite_existing);
        if (!damage(copy, table)) continue;  // a table this kind of damage cannot take
        for (const MenuEntry& entry : company.menu()) {
            if (!company.reads().at(entry.name).count(table)) continue;
            SCOPED_TRACE(entry.name + " over " + table + " with " + kind);
            ++cases;
            company.install(copy);
            const Run run = company.run(*session, entry.name, table);
            EXPECT_FALSE(run.endless) << "it kept asking";
            EXPECT_EQ(run.faults, std::vector<std::string>{}) << ::testing::PrintToString(run.boxes);
            EXPECT_EQ(firstDifference(run.screens, company.screens(entry.name), table, overflowMarks), "")
                << ::testing::PrintToString(run.boxes);
        }
        fs::remove(copy);
    }
    EXPECT_GT(cases, 0);
    EXPECT_TRUE(signInAt(company.host().port(), userId, companyId)) << "the host answers a new sign-in";
}

TEST(ColumnLost, EveryEntryStopsOnceAndTheHostStaysUp) { expectEveryEntrySound("column", loseColumn); }
TEST(PageZeroed, EveryEntryStopsOnceAndTheHostStaysUp) { expectEveryEntrySound("page", zeroPage); }
TEST(NarrowerView, EveryEntryStopsOnceAndTheHostStaysUp) { expectEveryEntrySound("view", narrowerView); }
TEST(OneRowDamaged, EveryEntryStopsOnceOrShowsTheMarkAndTheHostStaysUp) {
    expectEveryEntrySound("row-page", zeroLeafPage, lookedUp);
    expectEveryEntrySound("overflow", overflowRow, lookedUp, true);
}

}  // namespace
}  // namespace krv::web::test
