#pragma once
// "Duplicate Existing Item": makes a new item as a copy of the source item (item_copy.h),
// with the new id and description the user types. Its input and result are the library's
// duplication variables in MOD, set by the browse just before the call:
//
//     MOD.SourceItemID = INM.ItemID;
//     MOD.SourceItemDescription = INM.Description;
//     MOD.TargetItemID.clear();
//     MOD.TargetItemDescription = "Copy of " + INM.Description.clipped();
//     DuplicateItem();
//     if (!MOD.TargetItemID.blank()) ...   // the new item; blank: cancelled
#include "frame/module_hooks.h"
#include "platform/runtime/core/fixed_string.h"

KRVIN_EXPORT void DuplicateItem();

// One set per session thread: a user typing a new id while another user starts a copy keeps
// their own source and target.
struct DuplicationVariables {
    krv::FixedString<15> SourceItemID;
    krv::FixedString<60> SourceItemDescription;
    krv::FixedString<15> TargetItemID;           // the new id; blank again when the user cancels
    krv::FixedString<60> TargetItemDescription;  // proposed by the caller, edited by the user
};

extern thread_local DuplicationVariables MOD;
