// The general-ledger library's pickers: an account and a fiscal period.
#include <string>

#include "records/file_managers.h"
#include "suite/call_log.h"
#include "suite/krvgl.h"
#include "suite/record_list.h"

// Logs the call under its library name, then lists GLMaster rows in account order, with the
// locator searching GLM:Account; nothing is returned, so the choice is whatever the list leaves
// behind.
void BROWSEGLMASTER() {
    krv::suite::logCall("KRVGL:BROWSEGLMASTER");
    krv::suite::runRecordList({
        .procedureName = "BROWSEGLMASTER",
        .caption = "Select an Account",
        .relation = RelateGLMaster,
        .key = GLMasterRecord::KeyAccount,
        .locatorField = "GLM:Account",
        .columns = {{"Account", 60, [] { return GLM.Account.clipped(); }},
                    {"Description", 160, [] { return GLM.Description.clipped(); }}},
    });
}

// Runs on the KeyFiscalPeriodDown key, and shows the numeric FiscalPeriod through std::to_string,
// while the name column is clipped text.
void BROWSEGLFISCAL() {
    krv::suite::logCall("KRVGL:BROWSEGLFISCAL");
    krv::suite::runRecordList({
        .procedureName = "BROWSEGLFISCAL",
        .caption = "Select a Fiscal Period",
        .relation = RelateGLFiscal,
        .key = GLFiscalRecord::KeyFiscalPeriodDown,
        .locatorField = "GLF:FiscalPeriod",
        .columns = {{"Period", 40, [] { return std::to_string(GLF.FiscalPeriod.get()); }},
                    {"Name", 60, [] { return GLF.FiscalPeriodName.clipped(); }}},
    });
}
