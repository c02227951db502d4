/*
 * Declares the INBatch file of pick ticket and adjustment batches and gives each thread an INB
 * buffer with a file over it.
 */
#include "records/in_batch.h"

const krv::FileDecl& INBatchRecord::declaration() {
    using R = INBatchRecord;
    // Built once on first call. SortID is also unique but not flagged auto-numbered, and key order
    // must match the header's KeyRef indices, KeyBatchID 0 and KeySortID 1.
    static const krv::FileDecl decl{
        .name = "INBatch",
        .prefix = "INB",
        .recordSize = sizeof(R),
        .fields = {
            KRV_FIELD(R, BatchID), KRV_FIELD(R, Reserved1), KRV_FIELD(R, UserID), KRV_FIELD(R, Description),
            KRV_FIELD(R, Secure), KRV_FIELD(R, InUseBy), KRV_FIELD(R, Proofed), KRV_FIELD(R, Repeating),
            KRV_FIELD(R, Frequency), KRV_FIELD(R, DateLastPosting), KRV_FIELD(R, DefaultDetailType),
            KRV_FIELD(R, SortID), KRV_FIELD(R, ReInsert),
        },
        .keys = {
            {.name = "KeyBatchID", .components = {{"BatchID"}}, .unique = true, .autoNumber = true},
            {.name = "KeySortID", .components = {{"SortID"}}, .unique = true},
        },
    };
    return decl;
}

thread_local INBatchRecord INB;
thread_local krv::File INBatch(&INBatchRecord::declaration, &INB);
