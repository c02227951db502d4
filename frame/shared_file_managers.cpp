/*
 * Lists the shared files with the calling thread's managers. It also keeps a mutex-guarded list of
 * every manager that bindFileManagerErrors pointed at an error object, with the thread that first
 * bound it. A thread's entries leave the list when its guard is destroyed at thread exit, or
 * through forgetThreadFileManagers. releaseFileManagerErrors hands every listed manager null and
 * empties the list.
 */
#include "frame/shared_file_managers.h"

#include <algorithm>
#include <mutex>
#include <thread>

#include "records/file_managers.h"

namespace krv {
namespace {

// One pointed manager and the thread that first pointed it; forgetThreadFileManagers removes
// entries by that thread.
struct Bound {
    FileManager* manager;
    std::thread::id thread;
};

// Guards `bound`, which the bind, forget and release calls of every thread share.
std::mutex boundMutex;
std::vector<Bound> bound;

// Made on a thread after its managers, so gone before them: a thread that ends without
// saying so still takes its managers off the list.
struct ThreadManagersGuard {
    ~ThreadManagersGuard() { forgetThreadFileManagers(); }
};

}  // namespace

std::vector<SharedFileManager> sharedFileManagers() {
    // This is the order in which bindFileManagerErrors points the managers. A null entry keeps its
    // file's place without a manager.
    return {
        {"GLMASTER", &AccessGLMaster},
        {"IMAGES", &AccessImages},
        {"LIMLIST", &AccessLimList},
        {"PRDDEP", nullptr},
        {"JCPIECE", nullptr},
        {"INBATCH", &AccessINBatch},
        {"NETUSER", &AccessNetUser},
        {"JCEXCEPT", nullptr},
        {"APDETPMT", nullptr},
        {"ORASHD", nullptr},
        {"ARDETB", &AccessARDetB},
        {"ARRETREC", nullptr},
        {"ARINVB", &AccessARInvB},
        {"POMASTER", &AccessPOMaster},
        {"APINVPMT", nullptr},
        {"PRTRANS", nullptr},
        {"ARLIMITS", nullptr},
        {"ARSHIPTO", nullptr},
        {"GLLOAN", nullptr},
        {"GLTRANS", &AccessGLTrans},
        {"GLFISCAL", &AccessGLFiscal},
        {"ARRCPT", nullptr},
        {"ARINVREC", nullptr},
        {"APVENDOR", &AccessAPVendor},
        {"INSERIAL", &AccessINSerial},
        {"APINV", &AccessAPInv},
        {"APDETAIL", nullptr},
        {"GLAMORT", nullptr},
        {"GLCGROUP", nullptr},
        {"GLCGMEM", nullptr},
        {"JCCODE", &AccessJCCode},
        {"JCHEADER", &AccessJCHeader},
        {"JCCOST", &AccessJCCost},
        {"GLSUBACT", nullptr},
        {"JCCOH", nullptr},
        {"GLRECTRN", nullptr},
        {"JCCOD", nullptr},
        {"CONTACT", nullptr},
        {"GLSTMT", nullptr},
        {"GLDEPMEM", nullptr},
        {"PREMP", nullptr},
        {"PREMPD", nullptr},
        {"PREMPS", nullptr},
        {"PREMPL", nullptr},
        {"GLGRPMEM", nullptr},
        {"INASHD", &AccessINAsHd},
        {"INITEM", &AccessINItem},
        {"INBIN", &AccessINBin},
        {"INPURCH", &AccessINPurch},
        {"INLOC", &AccessINLoc},
        {"INASMBLY", &AccessINAsmbly},
        {"ARCUST", &AccessARCust},
        {"INTKDET", &AccessINTkDet},
        {"JCBILLHD", nullptr},
        {"INCNVRT", &AccessINCnvrt},
        {"ARBATCH", nullptr},
        {"JCCODELINK", nullptr},
        {"ARINV", &AccessARInv},
        {"GLREC", nullptr},
        {"INVENDOR", &AccessINVendor},
        {"ARDETAIL", &AccessARDetail},
        {"JCBILLDET", nullptr},
        {"JCACTCO", nullptr},
        {"INTICKET", &AccessINTicket},
        {"PHONE", nullptr},
        {"GLBAL", nullptr},
        {"SYSTEMS", &AccessSystems},
        {"ORDETAIL", nullptr},
        {"ORPDET", nullptr},
        {"ORPHEAD", nullptr},
        {"EQHEADER", &AccessEQHeader},
        {"ORQPDET", nullptr},
        {"EQCOST", &AccessEQCost},
        {"ORQPHEAD", nullptr},
        {"DROPLIST", &AccessDropList},
        {"EQCODE", &AccessEQCode},
        {"JCBILLCODE", nullptr},
        {"POREC", nullptr},
        {"MEMLIMIT", &AccessMemLimit},
        {"PODETSER", nullptr},
        {"JCWAGE", nullptr},
        {"PODETAIL", &AccessPODetail},
        {"USERFILE", &AccessUserFile},
        {"GLDEPR", nullptr},
        {"POLIMITS", &AccessPOLimits},
        {"JCPHASE", nullptr},
        {"INMASTER", &AccessINMaster},
        {"PREMPF", nullptr},
        {"INPRICE", &AccessINPrice},
        {"GLGROUP", nullptr},
        {"USERDEF", &AccessUserDef},
        {"USERLOG", &AccessUserLog},
        {"NOTES", &AccessNotes},
        {"PRPRIORL", nullptr},
        {"PRDETAIL", nullptr},
        {"PRUNTRAN", nullptr},
        {"PRHCKDET", nullptr},
        {"PRTIMHD", nullptr},
        {"PRTIMDET", nullptr},
        {"PRTIMHDJ", nullptr},
        {"PRTDED", nullptr},
        {"PRTFRNG", nullptr},
        {"PREMPHST", nullptr},
        {"PREMPDEP", nullptr},
        {"PRPRIOR", nullptr},
        {"PRPRIORS", nullptr},
        {"ORHEADER", nullptr},
        {"PRPRIORD", nullptr},
        {"JCACTPRE", nullptr},
        {"JCACT", nullptr},
        {"JCACTLNK", nullptr},
        {"JCMANAGER", nullptr},
        {"PRPRIORF", nullptr},
        {"APHIST", nullptr},
        {"EQPRIOR", nullptr},
        {"EQPRIORM", nullptr},
        {"EMAILLOG", nullptr},
        {"INMASTERALIAS", &AccessINMasterAlias},
        {"INPRICEALIAS", &AccessINPriceAlias},
    };
}

void bindFileManagerErrors(const std::vector<SharedFileManager>& managers, ErrorClass* errors) {
    // Because the guard is thread_local, it is built on a thread's first bind and destroyed when
    // that thread ends, which calls forgetThreadFileManagers on that thread.
    thread_local ThreadManagersGuard guard;
    std::lock_guard lock(boundMutex);
    for (const SharedFileManager& shared : managers) {
        // Files without a manager are skipped.
        if (!shared.manager) continue;
        shared.manager->SetErrors(errors);
        // A manager already listed is pointed again but not listed twice, so its entry keeps the
        // thread that first bound it.
        bool known = std::any_of(bound.begin(), bound.end(), [&](const Bound& b) { return b.manager == shared.manager; });
        if (!known) bound.push_back({shared.manager, std::this_thread::get_id()});
    }
}

void forgetThreadFileManagers() {
    std::lock_guard lock(boundMutex);
    // This only removes entries; the managers keep the error object they were last given.
    std::erase_if(bound, [](const Bound& b) { return b.thread == std::this_thread::get_id(); });
}

void releaseFileManagerErrors() {
    std::lock_guard lock(boundMutex);
    // Every listed manager is handed null, whichever thread bound it, before the list is emptied.
    for (const Bound& b : bound) b.manager->SetErrors(nullptr);
    bound.clear();
}

}  // namespace krv
