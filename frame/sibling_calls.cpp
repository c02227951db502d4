/*
 * Wraps the calls into the sibling libraries. Several of them take their input and give their
 * answer through fields of the shared GLO record rather than through arguments, so the wrapper
 * fills the fields, calls, and reads the result back.
 */
#include "frame/sibling_calls.h"

#include "frame/module_name.h"
#include "platform/classlib/levels.h"
#include "platform/kits/winevent/desktop.h"
#include "platform/runtime/core/clock.h"
#include "platform/runtime/core/fixed_string.h"
#include "records/globals.h"

namespace krv {
namespace {

constexpr std::int32_t sendToVersion = 2;

}  // namespace

void initSiblings(ErrorClass* errors, INIClass* ini) {
    KRVDATA_INIT(errors, ini);
    KRVMISC_INIT(errors, ini);
    KRVJC_INIT(errors, ini);
    KRVAP_INIT(errors, ini);
    KRVAR_INIT(errors, ini);
    KRVEQ_INIT(errors, ini);
    KRVGL_INIT(errors, ini);
}

void killSiblings() {
    KRVDATA_KILL();
    KRVMISC_KILL();
    KRVJC_KILL();
    KRVAP_KILL();
    KRVAR_KILL();
    KRVEQ_KILL();
    KRVGL_KILL();
}

bool runPicker(void (*picker)()) {
    // The picker reads its request from GLO and answers in GLOBALRESPONSE; only Completed counts
    // as a choice.
    GLO.GLOBALREQUEST = toByte(Request::Select);
    picker();
    return responseOf(GLO.GLOBALRESPONSE) == Response::Completed;
}

std::string lookupCostCodeType(std::string_view costCode) {
    // The code goes in and the answer comes back through the same field.
    GLO.CODETYPEGROUPFIELD = costCode;
    CODETYPELOOKUP();
    return GLO.CODETYPEGROUPFIELD.str();
}

std::string selectJobByName(const std::vector<std::string>& candidates, int x, int y) {
    GLO.RXQUEUE.locked([&](auto& queue) {
        queue.free();
        for (const std::string& candidate : candidates) {
            queue.buffer().Text = candidate;
            queue.add();
        }
        // A choice puts its row in the buffer; one left blank means none was made.
        queue.buffer().Text.clear();
    });
    // The popup position goes as one number: x 120 and y 45 become 120.045.
    GLO.INCREMENT = x + y / 1000.0;
    SELECTJOBBYNAME();
    std::string choice = GLO.RXQUEUE.locked([](auto& queue) { return queue.buffer().Text; });
    // The first JOBIDLEN characters of the chosen "id - name" row are the id; a blank buffer gives
    // a blank id.
    return clip(sub(choice, 1, GLO.JOBIDLEN));
}

std::string storedLetterCase(std::string_view fieldKey) {
    FixedString<32> answer;
    // A read passes "000" where a store passes the case, and the answer comes back from the same
    // call.
    answer = GETCASE("000" + std::string(fieldKey));
    return answer.clipped();
}

void storeLetterCase(std::string_view letterCase, std::string_view fieldKey) {
    GETCASE(std::string(letterCase) + std::string(fieldKey));
}

void sendListTo(ui::Window& window, int listControl, std::string_view header) {
    SendToGroup group;
    group.VERSION = sendToVersion;
    group.LISTCONTROL = listControl;
    group.HEADER = header;
    group.CALLINGMODULE = ds_GetHModule(moduleName);
    group.OPTIONS = 0;
    SendTo_Window(window.list(listControl), sizeof(SendToGroup), group, 0);
}

long fileDateOrToday(std::string_view path) {
    long date = GETFILEDATE(path, 0);
    // A date of 0 means the file has none, so today stands in.
    return date != 0 ? date : clock().today();
}

long fileTimeOrNow(std::string_view path) {
    long time = GETFILETIME(path, 0);
    return time != 0 ? time : clock().now();
}

}  // namespace krv
