/*
 * Declares, for other translation units, the per-thread Access and Relate managers defined in
 * file_managers.cpp. It also declares the hook that points the library's request protocol at GLO
 * and a walker over all the file managers. Each name is thread_local, so code using it reaches the
 * calling thread's own manager, never another thread's. Both lists follow the order of the
 * definitions, which makes a manager missing its counterpart easy to spot.
 */
#pragma once
// The file manager and relation manager of every shared file, one pair per thread beside
// the thread's buffer and File. The module's `Access:File` is `AccessFile` and its
// `Relate:File` is `RelateFile`:
//
//     RelateINMaster.Open();                       // with its related files
//     INM.ItemID = "BOLT";
//     if (AccessINMaster.Fetch(INM.KeyItemID).found()) RelateINMaster.Delete();
//
// Which files relate to which, and what a delete does to them, is in records/relations.h.
#include "platform/classlib/file_manager.h"
#include "platform/classlib/levels.h"
#include "platform/classlib/relation_manager.h"
#include "records/records.h"

// File managers: each one is bound to the File of the same name and that File's record
// declaration.
extern thread_local krv::FileManager AccessAPInv;
extern thread_local krv::FileManager AccessAPVendor;
extern thread_local krv::FileManager AccessARCust;
extern thread_local krv::FileManager AccessARDetB;
extern thread_local krv::FileManager AccessARDetail;
extern thread_local krv::FileManager AccessARInv;
extern thread_local krv::FileManager AccessARInvB;
extern thread_local krv::FileManager AccessDropList;
extern thread_local krv::FileManager AccessEQCode;
extern thread_local krv::FileManager AccessEQCost;
extern thread_local krv::FileManager AccessEQHeader;
extern thread_local krv::FileManager AccessGLFiscal;
extern thread_local krv::FileManager AccessGLMaster;
extern thread_local krv::FileManager AccessGLTrans;
extern thread_local krv::FileManager AccessImages;
extern thread_local krv::FileManager AccessINAsHd;
extern thread_local krv::FileManager AccessINAsmbly;
extern thread_local krv::FileManager AccessINBatch;
extern thread_local krv::FileManager AccessINBin;
extern thread_local krv::FileManager AccessINCnvrt;
extern thread_local krv::FileManager AccessINItem;
extern thread_local krv::FileManager AccessINLoc;
extern thread_local krv::FileManager AccessINMaster;
// The alias managers have their own File objects but use the INMaster and INPrice record
// declarations.
extern thread_local krv::FileManager AccessINMasterAlias;
extern thread_local krv::FileManager AccessINPrice;
extern thread_local krv::FileManager AccessINPriceAlias;
extern thread_local krv::FileManager AccessINPurch;
extern thread_local krv::FileManager AccessINSerial;
extern thread_local krv::FileManager AccessINTicket;
extern thread_local krv::FileManager AccessINTkDet;
extern thread_local krv::FileManager AccessINVendor;
// The length code in records/cost_code_length.cpp works on the JCCode File directly, not through
// this manager.
extern thread_local krv::FileManager AccessJCCode;
extern thread_local krv::FileManager AccessJCCost;
extern thread_local krv::FileManager AccessJCHeader;
extern thread_local krv::FileManager AccessLimList;
extern thread_local krv::FileManager AccessMemLimit;
extern thread_local krv::FileManager AccessNetUser;
extern thread_local krv::FileManager AccessNotes;
extern thread_local krv::FileManager AccessPODetail;
extern thread_local krv::FileManager AccessPOLimits;
extern thread_local krv::FileManager AccessPOMaster;
extern thread_local krv::FileManager AccessSystems;
extern thread_local krv::FileManager AccessUserDef;
extern thread_local krv::FileManager AccessUserFile;
// This list, the definitions and the calls in forEachFileManager must stay in step; a manager
// missing from that walk misses whatever the walk applies.
extern thread_local krv::FileManager AccessUserLog;

// Relation managers: each is built on the Access manager of the same file.
extern thread_local krv::RelationManager RelateAPInv;
extern thread_local krv::RelationManager RelateAPVendor;
extern thread_local krv::RelationManager RelateARCust;
extern thread_local krv::RelationManager RelateARDetB;
extern thread_local krv::RelationManager RelateARDetail;
extern thread_local krv::RelationManager RelateARInv;
extern thread_local krv::RelationManager RelateARInvB;
extern thread_local krv::RelationManager RelateDropList;
extern thread_local krv::RelationManager RelateEQCode;
extern thread_local krv::RelationManager RelateEQCost;
extern thread_local krv::RelationManager RelateEQHeader;
extern thread_local krv::RelationManager RelateGLFiscal;
extern thread_local krv::RelationManager RelateGLMaster;
extern thread_local krv::RelationManager RelateGLTrans;
extern thread_local krv::RelationManager RelateImages;
extern thread_local krv::RelationManager RelateINAsHd;
extern thread_local krv::RelationManager RelateINAsmbly;
extern thread_local krv::RelationManager RelateINBatch;
extern thread_local krv::RelationManager RelateINBin;
extern thread_local krv::RelationManager RelateINCnvrt;
extern thread_local krv::RelationManager RelateINItem;
// RelateINLoc, RelateINMaster and RelatePOLimits are built with relation functions; the rest rely
// on their file manager alone.
extern thread_local krv::RelationManager RelateINLoc;
extern thread_local krv::RelationManager RelateINMaster;
extern thread_local krv::RelationManager RelateINMasterAlias;
extern thread_local krv::RelationManager RelateINPrice;
extern thread_local krv::RelationManager RelateINPriceAlias;
extern thread_local krv::RelationManager RelateINPurch;
extern thread_local krv::RelationManager RelateINSerial;
extern thread_local krv::RelationManager RelateINTicket;
extern thread_local krv::RelationManager RelateINTkDet;
extern thread_local krv::RelationManager RelateINVendor;
extern thread_local krv::RelationManager RelateJCCode;
extern thread_local krv::RelationManager RelateJCCost;
extern thread_local krv::RelationManager RelateJCHeader;
extern thread_local krv::RelationManager RelateLimList;
extern thread_local krv::RelationManager RelateMemLimit;
extern thread_local krv::RelationManager RelateNetUser;
extern thread_local krv::RelationManager RelateNotes;
extern thread_local krv::RelationManager RelatePODetail;
extern thread_local krv::RelationManager RelatePOLimits;
extern thread_local krv::RelationManager RelatePOMaster;
extern thread_local krv::RelationManager RelateSystems;
extern thread_local krv::RelationManager RelateUserDef;
extern thread_local krv::RelationManager RelateUserFile;
extern thread_local krv::RelationManager RelateUserLog;

// Points the class library's request protocol at GLO.GLOBALREQUEST and GLO.GLOBALRESPONSE.
// Done when the program starts; the library's load does it again to be sure.
void useModuleRequestVariables();

// Every file manager of the calling thread, to set their error object at once.
void forEachFileManager(void (*action)(krv::FileManager&));
