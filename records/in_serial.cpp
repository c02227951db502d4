/*
 * Declares the INSerial file and gives each thread an INS buffer with a file over it.
 */
#include "records/in_serial.h"

const krv::FileDecl& INSerialRecord::declaration() {
    using R = INSerialRecord;
    // Only SerialID is unique and auto-numbered; KeySerialNo is not unique, so the same serial
    // text may repeat.
    static const krv::FileDecl decl{
        .name = "INSerial",
        .prefix = "INS",
        .recordSize = sizeof(R),
        .fields = {KRV_FIELD(R, SerialID), KRV_FIELD(R, SerialNo)},
        .keys = {
            {.name = "KeySerialID", .components = {{"SerialID"}}, .unique = true, .autoNumber = true},
            {.name = "KeySerialNo", .components = {{"SerialNo"}}},
        },
    };
    return decl;
}

thread_local INSerialRecord INS;
thread_local krv::File INSerial(&INSerialRecord::declaration, &INS);
