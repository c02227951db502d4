/*
 * Builds the library's shared objects at load, tears them down at unload, and provides the
 * exported entry points the host calls. LibraryLoad resets the once-only flags and shared buffers,
 * creates the objects and runs ProgramSetup. ProgramSetup puts the INI and error objects in force,
 * installs a warning reporter, and sets up fuzzy matching, spelling, tracing, auto-entry and
 * fonts. LibraryUnload runs ProgramEnd, which undoes that setup, before it frees the queues and
 * objects. KRVIN_INIT can then switch to the host's error and INI objects, once per load.
 */
#include "frame/life_cycle.h"

#include <atomic>
#include <cstdio>
#include <memory>
#include <vector>

#include "frame/library_objects.h"
#include "frame/module_hooks.h"
#include "frame/shared_file_managers.h"
#include "frame/show_warning.h"
#include "frame/sibling_calls.h"
#include "frame/standard_warnings.h"
#include "platform/classlib/fuzzy_class.h"
#include "platform/kits/autoentry/easy_auto_entry.h"
#include "platform/kits/font/any_font.h"
#include "platform/kits/nettrace/net_trace.h"
#include "platform/kits/os/process_info.h"
#include "platform/kits/spell/spell_kit.h"
#include "platform/runtime/core/paths.h"
#include "platform/runtime/data/data_session.h"
#include "records/bundle_queues.h"
#include "records/globals.h"

namespace krv {
namespace {

// The objects the library makes at load and destroys at unload, in the order made.
struct LibraryObjects {
    EasyAutoEntryClass autoEntry;
    FuzzyClass fuzzy;
    ErrorClass errors;
    INIClass ini;
};

// Null while the library is not loaded; resetLibraryAutoEntry and LibraryUnload check it before
// use.
std::unique_ptr<LibraryObjects> objects;
// Holds the reporter that was in force before installWarningReporter; ProgramEnd puts it back.
WarningReporter reporterBeforeLoad;
// KRVIN_INIT and KRVIN_KILL each act once for every load of the library.
std::atomic<bool> initDone{false};
std::atomic<bool> killDone{false};

constexpr std::size_t folderBufferSize = 260;
constexpr std::string_view autoEntryFileName = "EasyAutoEntry.tps";
constexpr std::string_view spellSettingsFile = "sol.ini";
constexpr std::string_view defaultSpellLanguage = "en_US";
constexpr std::string_view iniFileName = ".\\krvin.INI";

// The networking trace.
constexpr std::string_view traceVersionLine = "[Nettalk Template] NetTalk Template version 8.25";
constexpr std::string_view runtimeName = "KRV runtime";
constexpr int runtimeVersion = 8000;

bool commandLineHolds(std::string_view commandLine, std::string_view flag) {
    // Case-insensitive substring test, so "/NetAll" on the command line matches "/netall".
    return instring(lower(flag), lower(commandLine)) != 0;
}

bool traceWanted() {
    std::string line = commandLine();
    // /netnolog turns tracing off, whatever other trace flags are present.
    if (commandLineHolds(line, "/netnolog")) return false;
    for (std::string_view flag : {"/nettalklog", "/nettalklogerrors", "/neterrors", "/netall"}) {
        if (commandLineHolds(line, flag)) return true;
    }
    return false;
}

std::string traceRuntimeLine() {
    // The first two digits become "major.minor": 8000 gives "8.0", so the line ends "KRV runtime
    // 8.0".
    std::string digits = std::to_string(runtimeVersion);
    return "[Nettalk Template] NetTalk Template using " + std::string(runtimeName) + " " + digits.substr(0, 1) + "." +
           digits.substr(1, 1);
}

// The library's standard warnings answer the class library's numbered messages; numbers
// beyond them go on to the reporter that was there before.
void installWarningReporter() {
    // The lambda reads the namespace-scope reporterBeforeLoad directly, so it uses the value this
    // assignment stores.
    reporterBeforeLoad = setWarningReporter([](int number, std::string_view text1, std::string_view text2) -> int {
        if (number >= firstStandardWarning && number <= lastStandardWarning)
            return static_cast<int>(ShowWarning(number, text1, text2));
        return reporterBeforeLoad ? reporterBeforeLoad(number, text1, text2)
                                  : defaultWarningReporter(number, text1, text2);
    });
}

}  // namespace

std::string autoEntryDataFile(std::string_view folder) {
    // The folder is cut to 260 characters and clipped, and a backslash is added if it is missing:
    // "C:\Data" gives "C:\Data\EasyAutoEntry.tps", and an empty folder gives "\EasyAutoEntry.tps".
    std::string path = clip(folder.substr(0, std::min(folder.size(), folderBufferSize)));
    if (path.empty() || path.back() != '\\') path += '\\';
    return path + std::string(autoEntryFileName);
}

void resetLibraryAutoEntry(bool on, std::string_view folder) {
    if (!objects) return;
    objects->autoEntry.setStatus(on, 0);
    objects->autoEntry.globalSetup(autoEntryDataFile(folder), "", 1);
}

void LibraryLoad() {
    // Loading again without an unload first tears down the objects of the earlier load.
    if (objects) LibraryUnload();   // loaded again without an unload: start from scratch
    // Resetting these flags lets KRVIN_INIT and KRVIN_KILL act again for the new load.
    initDone = false;
    killDone = false;
    SpellLanguage.clear();
    SpellIniName.clear();
    clearBundleQueueBuffers();
    objects = std::make_unique<LibraryObjects>();
    ProgramSetup();
}

void ProgramSetup() {
    objects->errors.Init();
    objects->ini.Init(iniFileName);
    CurrentINI = &objects->ini;
    // An error object already in force is kept; the library's own is used only when there is none.
    if (!CurrentErrors) setErrorsInForce(&objects->errors);
    installWarningReporter();

    objects->fuzzy.Init();
    objects->fuzzy.SetOption(FuzzyOption::IgnoreCase, 1);
    objects->fuzzy.SetOption(FuzzyOption::WordOnly, 0);

    // The executable path is set before the settings file name is requested.
    JSPELL_SETEXEPATH(currentFolder());
    SpellIniName = JSPELL_GETINIFILENAME(spellSettingsFile);
    SpellLanguage = defaultSpellLanguage;

    if (traceWanted()) {
        if (!GLO.APPDATAFOLDER.blank()) netTrace().setFolder(nativePath(GLO.APPDATAFOLDER.clipped()));
        NetDebugTrace(traceVersionLine);
        NetDebugTrace(traceRuntimeLine());
        NetDebugTrace("[Nettalk Template] NetTalk Object version 8.25");
        NetDebugTrace("[Nettalk Template] ABC Template Chain");
    }

    objects->autoEntry.globalSetup(autoEntryDataFile(currentFolder()), "", 1);

    std::vector<std::string> problems;
    // Font problems are written to stderr, one "krvin: " line each, and do not stop setup.
    AnyFont = readAnyFont(anyFontIniFile, problems);
    for (const std::string& problem : problems) std::fprintf(stderr, "krvin: %s\n", problem.c_str());
}

void ProgramEnd() {
    NetCloseCallBackWindow();
    if (traceWanted()) {
        NetDebugTrace(traceVersionLine);
        NetDebugTrace(traceRuntimeLine());
        NetDebugTrace("[Nettalk Template] Closing Down NetTalk (Object) version 8.25");
    }
    // The kits are shut down before the INI and error objects in force are cleared.
    objects->autoEntry.CloseWindow();
    objects->fuzzy.Kill();
    objects->ini.Kill();
    CurrentINI = nullptr;
    setErrorsInForce(nullptr);
    // No file manager may keep reporting through an error object that is about to go.
    releaseFileManagerErrors();
    setWarningReporter(std::move(reporterBeforeLoad));
}

void LibraryUnload() {
    if (!objects) return;
    ProgramEnd();
    freeBundleQueues();
    // The objects are destroyed only after ProgramEnd has cleared the globals that pointed at
    // them.
    objects.reset();
}

// Reaches the calling thread's error status as soon as the thread starts.
void ThreadStart() { ThreadErrorStatus(); }

void ThreadEnd() {
    // Drops this thread's file managers and closes its session connections as the thread ends.
    forgetThreadFileManagers();
    closeSessionConnections();
}

}  // namespace krv

// A null command line is stored as an empty string.
void KRVIN_SetCommandLine(const char* commandLine) { krv::setCommandLine(commandLine ? commandLine : ""); }
void KRVIN_LibraryLoad() { krv::LibraryLoad(); }
void KRVIN_LibraryUnload() { krv::LibraryUnload(); }
void KRVIN_ThreadStart() { krv::ThreadStart(); }
void KRVIN_ThreadEnd() { krv::ThreadEnd(); }

void KRVIN_INIT(krv::ErrorClass* errors, krv::INIClass* ini) {
    std::vector<krv::SharedFileManager> managers = krv::sharedFileManagers();
    // exchange lets only the first call for each load go on; a null errors or ini keeps the object
    // already in force.
    if (krv::initDone.exchange(true)) return;
    if (errors) krv::setErrorsInForce(errors);
    if (ini) krv::CurrentINI = ini;
    // The file managers then report through whichever error object is in force, the host's or the
    // library's.
    krv::bindFileManagerErrors(managers, krv::CurrentErrors);
    // The siblings receive the host's pointers as given, including null ones.
    krv::initSiblings(errors, ini);
}

void KRVIN_KILL() {
    // exchange lets only the first call for each load reach the siblings.
    if (krv::killDone.exchange(true)) return;
    krv::killSiblings();
}
