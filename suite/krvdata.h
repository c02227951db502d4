#pragma once
// The data library: its life-cycle entries and the functions it lends to every module.
#include <cstdint>
#include <string_view>

#include "platform/runtime/core/fixed_string.h"
#include "platform/runtime/ui/list_box.h"
#include "suite/sibling_objects.h"

extern "C" {
void KRVDATA_INIT(krv::ErrorClass* errors, krv::INIClass* ini);
void KRVDATA_KILL();
}

// A window's send-to group: what `SendTo_Window` needs to know about the list it sends.
struct SendToGroup {
    std::int32_t VERSION = 2;
    std::int32_t LISTCONTROL = 0;
    krv::FixedString<512> HEADER;  // the list's title
    std::uint32_t CALLINGMODULE = 0;
    std::int32_t OPTIONS = 0;
};
static_assert(sizeof(SendToGroup) == 528);

// Sends the rows of a list (the list control showing the window's queue) elsewhere: a
// tab-separated file of its header and rows as they are shown.
void SendTo_Window(const krv::ui::ListBox& list, std::int32_t groupSize, const SendToGroup& group,
                   std::int32_t groupType);

// The modification date and time of a file (a path in the module's form) as the runtime's
// day and time numbers; 0 when the file has none.
std::int32_t GETFILEDATE(std::string_view path, std::uint8_t flag);
std::int32_t GETFILETIME(std::string_view path, std::uint8_t flag);
