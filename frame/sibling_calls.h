#pragma once
// Calls into the suite's other libraries, each with what it must be handed and what the
// library relies on afterwards.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/runtime/ui/window.h"
#include "suite/krvap.h"
#include "suite/krvar.h"
#include "suite/krvdata.h"
#include "suite/krveq.h"
#include "suite/krvgl.h"
#include "suite/krvjc.h"
#include "suite/krvmisc.h"

namespace krv {

// Starts and stops the siblings, data library first: KRVDATA, KRVMISC, KRVJC, KRVAP, KRVAR,
// KRVEQ, KRVGL. The objects are passed on as given (null stays null).
void initSiblings(ErrorClass* errors, INIClass* ini);
void killSiblings();

// Runs a picker of another library with the select request. The caller has put the typed
// value into the key field of the picked file's buffer; true when a record was chosen (the
// buffer then holds it), false when the picker was cancelled (the caller keeps its value).
bool runPicker(void (*picker)());

// The cost code and type chosen for `costCode` (14 characters); what the picker leaves,
// whatever the user did.
std::string lookupCostCodeType(std::string_view costCode);

// Lets the user choose one of several jobs whose names match (each candidate "id - name"),
// in a popup at x, y. The chosen job's id, blank when none was chosen.
std::string selectJobByName(const std::vector<std::string>& candidates, int x, int y);

// A field's stored letter case ("DEF", "CAP", "UPR"; blank when none is stored) and storing
// one. `fieldKey` is the field's name ("INT:Description").
std::string storedLetterCase(std::string_view fieldKey);
void storeLetterCase(std::string_view letterCase, std::string_view fieldKey);

// Sends the rows of the window's list `listControl` elsewhere under `header`.
void sendListTo(ui::Window& window, int listControl, std::string_view header);

// A file's date and time as day and time numbers; today and now when the file has none.
long fileDateOrToday(std::string_view path);
long fileTimeOrNow(std::string_view path);

}  // namespace krv
