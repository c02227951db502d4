#pragma once
// The shared files' managers that the library takes from the data library, in the order
// the library hands them its error object. Every shared file is listed; a file the library
// never reads has no manager here (null).
#include <string_view>
#include <vector>

namespace krv {

class ErrorClass;
class FileManager;

struct SharedFileManager {
    std::string_view name;  // "INMASTER"
    FileManager* manager;   // the calling thread's manager; null for a file the library never reads
};

inline constexpr std::size_t sharedFileCount = 119;

// The calling thread's managers, in order.
std::vector<SharedFileManager> sharedFileManagers();

// Points `managers` (the calling thread's) at `errors`. The library remembers which managers it
// pointed, on whichever thread, until that thread ends or releaseFileManagerErrors runs.
void bindFileManagerErrors(const std::vector<SharedFileManager>& managers, ErrorClass* errors);
// The calling thread is ending: its managers go with it.
void forgetThreadFileManagers();
// Every manager the library pointed goes back to the error object in force.
void releaseFileManagerErrors();

}  // namespace krv
