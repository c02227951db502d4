#pragma once
// The calling thread's file of every shared record (aliases aside: they share a table).
#include <vector>

#include "records/records.h"

inline std::vector<krv::File*> sharedFiles() {
    return {&APInv,    &APVendor, &ARCust,   &ARDetB,   &ARDetail, &ARInv,    &ARInvB,    &DropList, &EQCost,   &EQHeader, &GLFiscal,
            &GLMaster, &GLTrans,  &Images,   &INAsHd,   &INAsmbly, &INBatch,  &INBin,    &INCnvrt,  &INItem,
            &INLoc,    &INMaster, &INPrice,  &INPurch,  &INSerial, &INTicket, &INTkDet,  &INVendor, &JCCode,
            &JCCost,   &JCHeader, &LimList,  &MemLimit, &NetUser,  &Notes,    &PODetail, &POLimits, &POMaster,
            &Systems,  &UserDef,  &UserFile, &UserLog};
}
