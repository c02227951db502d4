/*
 * Defines, for each thread, a file manager over every shared File and a relation manager over each
 * of those managers. It also points the class library's request protocol at the thread's GLO
 * bytes. Each Access manager is given its File and the declaration function of that File's record.
 * Each Relate manager is built on the Access manager of the same file and defined after it; three
 * of them also take a relation function from records/relations.h. forEachFileManager visits the
 * Access managers in the order they are defined here.
 */
#include "records/file_managers.h"

#include "records/relations.h"

namespace {

// A function, not an address, is handed to the library. GLO is thread_local, so each call returns
// the calling thread's own byte. A single pointer taken once would stay tied to one thread.
std::uint8_t& threadRequest() { return GLO.GLOBALREQUEST; }
// Same pattern for the response byte.
std::uint8_t& threadResponse() { return GLO.GLOBALRESPONSE; }

// A namespace-scope initializer whose only role is to run the registration during start-up. The
// bool's value is never read. Its order against other translation units' initializers is
// unspecified.
const bool requestsInstalled = (useModuleRequestVariables(), true);

}  // namespace

// Registers the two accessors rather than variables, so one registration serves every thread; a
// second call passes the same pair again.
void useModuleRequestVariables() { krv::setRequestVariables(&threadRequest, &threadResponse); }

// Each manager takes the File it wraps and the declaration function that File was built with.
thread_local krv::FileManager AccessAPInv(APInv, &APInvRecord::declaration);
thread_local krv::FileManager AccessAPVendor(APVendor, &APVendorRecord::declaration);
thread_local krv::FileManager AccessARCust(ARCust, &ARCustRecord::declaration);
thread_local krv::FileManager AccessARDetB(ARDetB, &ARDetBRecord::declaration);
thread_local krv::FileManager AccessARDetail(ARDetail, &ARDetailRecord::declaration);
thread_local krv::FileManager AccessARInv(ARInv, &ARInvRecord::declaration);
thread_local krv::FileManager AccessARInvB(ARInvB, &ARInvBRecord::declaration);
thread_local krv::FileManager AccessDropList(DropList, &DropListRecord::declaration);
thread_local krv::FileManager AccessEQCode(EQCode, &EQCodeRecord::declaration);
thread_local krv::FileManager AccessEQCost(EQCost, &EQCostRecord::declaration);
thread_local krv::FileManager AccessEQHeader(EQHeader, &EQHeaderRecord::declaration);
thread_local krv::FileManager AccessGLFiscal(GLFiscal, &GLFiscalRecord::declaration);
thread_local krv::FileManager AccessGLMaster(GLMaster, &GLMasterRecord::declaration);
thread_local krv::FileManager AccessGLTrans(GLTrans, &GLTransRecord::declaration);
thread_local krv::FileManager AccessImages(Images, &ImagesRecord::declaration);
thread_local krv::FileManager AccessINAsHd(INAsHd, &INAsHdRecord::declaration);
thread_local krv::FileManager AccessINAsmbly(INAsmbly, &INAsmblyRecord::declaration);
thread_local krv::FileManager AccessINBatch(INBatch, &INBatchRecord::declaration);
thread_local krv::FileManager AccessINBin(INBin, &INBinRecord::declaration);
thread_local krv::FileManager AccessINCnvrt(INCnvrt, &INCnvrtRecord::declaration);
thread_local krv::FileManager AccessINItem(INItem, &INItemRecord::declaration);
// A new location is a warehouse until the user says it is a truck.
thread_local krv::FileManager AccessINLoc(INLoc, &INLocRecord::declaration, [] { INL.Type = "W"; });
thread_local krv::FileManager AccessINMaster(INMaster, &INMasterRecord::declaration);
// The alias manager uses INMasterRecord's declaration, so INMasterAlias is handled with INMaster's
// record layout and keys.
thread_local krv::FileManager AccessINMasterAlias(INMasterAlias, &INMasterRecord::declaration);
thread_local krv::FileManager AccessINPrice(INPrice, &INPriceRecord::declaration);
// Likewise INPriceAlias uses INPriceRecord's declaration.
thread_local krv::FileManager AccessINPriceAlias(INPriceAlias, &INPriceRecord::declaration);
thread_local krv::FileManager AccessINPurch(INPurch, &INPurchRecord::declaration);
thread_local krv::FileManager AccessINSerial(INSerial, &INSerialRecord::declaration);
thread_local krv::FileManager AccessINTicket(INTicket, &INTicketRecord::declaration);
thread_local krv::FileManager AccessINTkDet(INTkDet, &INTkDetRecord::declaration);
thread_local krv::FileManager AccessINVendor(INVendor, &INVendorRecord::declaration);
thread_local krv::FileManager AccessJCCode(JCCode, &JCCodeRecord::declaration);
thread_local krv::FileManager AccessJCCost(JCCost, &JCCostRecord::declaration);
thread_local krv::FileManager AccessJCHeader(JCHeader, &JCHeaderRecord::declaration);
thread_local krv::FileManager AccessLimList(LimList, &LimListRecord::declaration);
thread_local krv::FileManager AccessMemLimit(MemLimit, &MemLimitRecord::declaration);
thread_local krv::FileManager AccessNetUser(NetUser, &NetUserRecord::declaration);
thread_local krv::FileManager AccessNotes(Notes, &NotesRecord::declaration);
thread_local krv::FileManager AccessPODetail(PODetail, &PODetailRecord::declaration);
thread_local krv::FileManager AccessPOLimits(POLimits, &POLimitsRecord::declaration);
thread_local krv::FileManager AccessPOMaster(POMaster, &POMasterRecord::declaration);
thread_local krv::FileManager AccessSystems(Systems, &SystemsRecord::declaration);
thread_local krv::FileManager AccessUserDef(UserDef, &UserDefRecord::declaration);
thread_local krv::FileManager AccessUserFile(UserFile, &UserFileRecord::declaration);
thread_local krv::FileManager AccessUserLog(UserLog, &UserLogRecord::declaration);

// One relation manager per file manager, each built on the Access manager of the same file.
thread_local krv::RelationManager RelateAPInv(AccessAPInv);
thread_local krv::RelationManager RelateAPVendor(AccessAPVendor);
thread_local krv::RelationManager RelateARCust(AccessARCust);
thread_local krv::RelationManager RelateARDetB(AccessARDetB);
thread_local krv::RelationManager RelateARDetail(AccessARDetail);
thread_local krv::RelationManager RelateARInv(AccessARInv);
thread_local krv::RelationManager RelateARInvB(AccessARInvB);
thread_local krv::RelationManager RelateDropList(AccessDropList);
thread_local krv::RelationManager RelateEQCode(AccessEQCode);
thread_local krv::RelationManager RelateEQCost(AccessEQCost);
thread_local krv::RelationManager RelateEQHeader(AccessEQHeader);
thread_local krv::RelationManager RelateGLFiscal(AccessGLFiscal);
thread_local krv::RelationManager RelateGLMaster(AccessGLMaster);
thread_local krv::RelationManager RelateGLTrans(AccessGLTrans);
thread_local krv::RelationManager RelateImages(AccessImages);
thread_local krv::RelationManager RelateINAsHd(AccessINAsHd);
thread_local krv::RelationManager RelateINAsmbly(AccessINAsmbly);
thread_local krv::RelationManager RelateINBatch(AccessINBatch);
thread_local krv::RelationManager RelateINBin(AccessINBin);
thread_local krv::RelationManager RelateINCnvrt(AccessINCnvrt);
thread_local krv::RelationManager RelateINItem(AccessINItem);
// INLoc, INMaster and POLimits are the only relation managers given a relation function from
// records/relations.h; all the others take their file manager alone.
thread_local krv::RelationManager RelateINLoc(AccessINLoc, &relateINLoc);
thread_local krv::RelationManager RelateINMaster(AccessINMaster, &relateINMaster);
thread_local krv::RelationManager RelateINMasterAlias(AccessINMasterAlias);
thread_local krv::RelationManager RelateINPrice(AccessINPrice);
thread_local krv::RelationManager RelateINPriceAlias(AccessINPriceAlias);
thread_local krv::RelationManager RelateINPurch(AccessINPurch);
thread_local krv::RelationManager RelateINSerial(AccessINSerial);
thread_local krv::RelationManager RelateINTicket(AccessINTicket);
thread_local krv::RelationManager RelateINTkDet(AccessINTkDet);
thread_local krv::RelationManager RelateINVendor(AccessINVendor);
thread_local krv::RelationManager RelateJCCode(AccessJCCode);
thread_local krv::RelationManager RelateJCCost(AccessJCCost);
thread_local krv::RelationManager RelateJCHeader(AccessJCHeader);
thread_local krv::RelationManager RelateLimList(AccessLimList);
thread_local krv::RelationManager RelateMemLimit(AccessMemLimit);
thread_local krv::RelationManager RelateNetUser(AccessNetUser);
thread_local krv::RelationManager RelateNotes(AccessNotes);
thread_local krv::RelationManager RelatePODetail(AccessPODetail);
thread_local krv::RelationManager RelatePOLimits(AccessPOLimits, &relatePOLimits);
thread_local krv::RelationManager RelatePOMaster(AccessPOMaster);
thread_local krv::RelationManager RelateSystems(AccessSystems);
thread_local krv::RelationManager RelateUserDef(AccessUserDef);
thread_local krv::RelationManager RelateUserFile(AccessUserFile);
thread_local krv::RelationManager RelateUserLog(AccessUserLog);

// Calls action on each of the calling thread's file managers, in the order they are defined above.
// The pointer is called directly, so it must not be null. A file manager added above must also be
// added here, or this walk skips it.
void forEachFileManager(void (*action)(krv::FileManager&)) {
    action(AccessAPInv);
    action(AccessAPVendor);
    action(AccessARCust);
    action(AccessARDetB);
    action(AccessARDetail);
    action(AccessARInv);
    action(AccessARInvB);
    action(AccessDropList);
    action(AccessEQCode);
    action(AccessEQCost);
    action(AccessEQHeader);
    action(AccessGLFiscal);
    action(AccessGLMaster);
    action(AccessGLTrans);
    action(AccessImages);
    action(AccessINAsHd);
    action(AccessINAsmbly);
    action(AccessINBatch);
    action(AccessINBin);
    action(AccessINCnvrt);
    action(AccessINItem);
    action(AccessINLoc);
    action(AccessINMaster);
    action(AccessINMasterAlias);
    action(AccessINPrice);
    action(AccessINPriceAlias);
    action(AccessINPurch);
    action(AccessINSerial);
    action(AccessINTicket);
    action(AccessINTkDet);
    action(AccessINVendor);
    action(AccessJCCode);
    action(AccessJCCost);
    action(AccessJCHeader);
    action(AccessLimList);
    action(AccessMemLimit);
    action(AccessNetUser);
    action(AccessNotes);
    action(AccessPODetail);
    action(AccessPOLimits);
    action(AccessPOMaster);
    action(AccessSystems);
    action(AccessUserDef);
    action(AccessUserFile);
    action(AccessUserLog);
}
