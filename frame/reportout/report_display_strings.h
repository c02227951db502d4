// The texts the report frame shows (progress window, Cancel questions, empty-report
// messages, button sets), read from section "DISPLAY STRINGS 2.0" of an INI file. They are
// one set for the process: every report reads the set of the last load.
#pragma once

#include <string_view>

#include "platform/runtime/core/fixed_string.h"

namespace krv {

struct ReportDisplayStrings {
    FixedString<64> ProgWinTitlePrvw;
    FixedString<64> ProgWinTitlePrnt;
    FixedString<64> ProgWinPctText;
    FixedString<64> ProgWinRecText;
    FixedString<64> ProgWinUsrText;
    FixedString<64> PrinterDlgTitle;
    FixedString<64> AskPrvwDialogTitle;
    FixedString<64> AskPrvwDialogText;
    FixedString<64> CancelAreYouSureTitle;
    FixedString<64> CancelAreYouSureText;
    FixedString<64> CancelPrvwPartialTitle;
    FixedString<128> CancelPrvwPartialText;
    FixedString<64> NoDfltPrtrTitle;
    FixedString<255> NoDfltPrtrText;
    FixedString<64> NothingToPrvwTitle;
    FixedString<64> NothingToPrvwText;
    FixedString<64> NothingToPrntTitle;
    FixedString<64> NothingToPrntText;
    FixedString<64> AsciiOutTitle;
    FixedString<64> AsciiOutMasks;
    FixedString<64> DynLblErrTitle;
    FixedString<64> DynLblErrText1;
    FixedString<64> DynLblErrText2;
    FixedString<64> ButtonYesNoCancel;
    FixedString<64> ButtonYesNo;
    FixedString<64> ButtonYes;
    FixedString<64> ButtonYesNoIgnore;
    FixedString<64> ButtonOk;
};

// Reads the 28 texts from the INI file ("WIN.INI" when the name is blank); a key missing
// from the file keeps its built-in default.
void LoadReportDisplayStrings(std::string_view iniFile, std::string_view userText, std::string_view askTitle,
                              std::string_view askText);

// A copy of the texts as the last load left them.
ReportDisplayStrings reportDisplayStrings();
// Replaces the empty-preview message's title and text before it is shown.
void setNothingToPreview(std::string_view title, std::string_view text);

}  // namespace krv
