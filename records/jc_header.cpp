/*
 * Declares the JCHeader file of jobs, with a unique key on JobID and a case-insensitive,
 * non-unique key on JobName, so two jobs may share a name. Each thread has its own JCH buffer and
 * JCHeader file.
 */
#include "records/jc_header.h"

const krv::FileDecl& JCHeaderRecord::declaration() {
    using R = JCHeaderRecord;
    static const krv::FileDecl decl{
        .name = "JCHeader",
        .prefix = "JCH",
        .recordSize = sizeof(R),
        .fields = {
            KRV_FIELD(R, JobID), KRV_FIELD(R, JobName), KRV_FIELD(R, Active), KRV_FIELD(R, Closed),
        },
        .keys = {
            {.name = "KeyJobID", .components = {{"JobID"}}, .unique = true},
            // Jobs are found by name whatever its case.
            {.name = "KeyJobName", .components = {{"JobName"}}, .caseInsensitive = true},
        },
    };
    return decl;
}

thread_local JCHeaderRecord JCH;
thread_local krv::File JCHeader(&JCHeaderRecord::declaration, &JCH);
