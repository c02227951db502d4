#pragma once
// The process's store of values typed into entry fields, kept per section (a window
// procedure), control and filter in the kit's data file, an SQLite database. Completions
// come most recently used first. The store also holds the kit's global on/off switch.
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace krv {

struct AutoEntryKey {
    std::string section;  // the procedure's name
    std::string control;  // the entry's use name, "?LocationLocator"
    std::string filter;   // blank for most windows
};

class AutoEntryStore {
public:
    // The data file in module form; it is created when the first value is kept.
    void setDataFile(std::string_view dataFile);
    std::string dataFile() const;

    void setOn(bool on);
    bool on() const;

    // Keeps a Windows-1252 value (trailing blanks dropped; a blank one is not kept).
    // false when the data file cannot be used: errorText() says why and the file is left
    // as it was.
    bool remember(const AutoEntryKey& key, std::string_view value);

    // Kept values that start with `typed` (letter case ignored), most recently used first;
    // none for blank text or while the kit is off.
    std::vector<std::string> completions(const AutoEntryKey& key, std::string_view typed);

    // Why the calling thread's last use of the data file failed; blank after a success.
    std::string errorText() const;

private:
    struct Database;
    bool open(Database& database);

    mutable std::mutex mutex_;
    std::string dataFile_;
    bool on_ = true;
};

AutoEntryStore& autoEntryStore();

}  // namespace krv
