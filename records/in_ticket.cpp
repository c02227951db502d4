/*
 * Declares the INTicket file of ticket headers to the runtime: the INTicketRecord fields in
 * storage order, and three keys, which are the unique auto-numbered TicketID, BatchID then
 * TicketID, and Posted then BatchID. Each thread gets its own INT buffer and an INTicket file
 * bound to it.
 */
#include "records/in_ticket.h"

const krv::FileDecl& INTicketRecord::declaration() {
    using R = INTicketRecord;
    // Built once, on the first call, so every KeyRef that names this function shares one
    // declaration. The order of .keys gives the indexes 0 to 2 that the header's KeyRefs use.
    static const krv::FileDecl decl{
        .name = "INTicket",
        .prefix = "INT",
        .recordSize = sizeof(R),
        .fields = {
            KRV_FIELD(R, TicketID), KRV_FIELD(R, TicketNumber), KRV_FIELD(R, BatchID), KRV_FIELD(R, Description),
            KRV_FIELD(R, Reserved1), KRV_FIELD(R, Posted), KRV_FIELD(R, Reserved2), KRV_FIELD(R, UserID),
            KRV_FIELD(R, Date), KRV_FIELD(R, DefaultLocFrom), KRV_FIELD(R, DefaultType), KRV_FIELD(R, DefaultLocTo),
            KRV_FIELD(R, DefaultJobID), KRV_FIELD(R, DefaultEquipmentID), KRV_FIELD(R, DefaultAccount),
            KRV_FIELD(R, Reserved3), KRV_FIELD(R, Reserved4), KRV_FIELD(R, FiscalPeriod),
            KRV_FIELD(R, FiscalPeriodName), KRV_FIELD(R, Status), KRV_FIELD(R, Type),
        },
        .keys = {
            {.name = "KeyTicketID", .components = {{"TicketID"}}, .unique = true, .autoNumber = true},
            {.name = "KeyBatchID", .components = {{"BatchID"}, {"TicketID"}}},
            {.name = "KeyPosted", .components = {{"Posted"}, {"BatchID"}}},
        },
    };
    return decl;
}

thread_local INTicketRecord INT;
thread_local krv::File INTicket(&INTicketRecord::declaration, &INT);
