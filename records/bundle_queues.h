#pragma once
// The bundle queues: the explosion of one bundle item (SQ), the tree as lists show it (DQ),
// the cache of every component row (AQ), the parts of a bundle offered to the component form
// (CQ), the items a bundle member must not be (RQ), the bundle's total and the answer to
// "add its parts". They exist once per session (session_scope.h) and every thread of the
// session shares them.
//
// One mutex guards them all: a build holds it from its first change to its last, and a
// reader holds it while it reads, so nobody sees half a build.
//
//     auto bundles = lockBundleQueues();
//     for (const SQRow& row : bundles->SQ.rows()) ...
#include <cstdint>
#include <mutex>

#include "platform/runtime/core/decimal.h"
#include "platform/runtime/core/fixed_string.h"
#include "platform/runtime/core/queue.h"

// One member occurrence in the exploded tree.
struct SQRow {
    std::uint32_t SQRECORDID = 0;      // 1 upwards in adding order; DQ rows point back to it
    krv::FixedString<60> SQDESC;       // "(" + member id + ") " + member description
    std::uint8_t SQISBUNDLE = 0;
    std::uint8_t SQEXPANDED = 0;       // 1 expanded, anything else contracted
    std::uint8_t SQLEVEL = 0;          // 1 (a direct member) to 5
    krv::PackedDecimal<15, 2> SQQUANTITY;  // per one unit of the exploded item
    krv::FixedString<8> SQUNITNAME;
    krv::PackedDecimal<15, 4> SQUNITPRICE;
    krv::PackedDecimal<15, 2> SQEXTENDEDPRICE;
    krv::FixedString<15> SQLEVEL1ITEM;  // the path down to the row's own member; blank below it
    krv::FixedString<15> SQLEVEL2ITEM;
    krv::FixedString<15> SQLEVEL3ITEM;
    krv::FixedString<15> SQLEVEL4ITEM;
    krv::FixedString<15> SQLEVEL5ITEM;
    std::uint32_t SQVENDORID = 0;
    krv::FixedString<50> SQVENDORNAME;
    krv::FixedString<20> SQVENDORCATALOG;
};

// The four colours of one shown column; -1 is the default colour.
struct DQColours {
    std::int32_t NFG = -1;
    std::int32_t NBG = -1;
    std::int32_t SFG = -1;
    std::int32_t SBG = -1;
    friend bool operator==(const DQColours&, const DQColours&) = default;
};

// One visible row of the tree.
struct DQRow {
    krv::FixedString<70> DQDESCRIPTION;  // indentation, expand mark and SQDESC
    DQColours DQDESCRIPTION_COLOURS;
    krv::PackedDecimal<15, 2> DQQUANTITY;
    DQColours DQQUANTITY_COLOURS;
    krv::FixedString<8> DQUNITNAME;
    DQColours DQUNITNAME_COLOURS;
    krv::PackedDecimal<15, 4> DQUNITPRICE;
    DQColours DQUNITPRICE_COLOURS;
    krv::PackedDecimal<15, 2> DQEXTENDEDPRICE;
    DQColours DQEXTENDEDPRICE_COLOURS;
    std::uint32_t DQSQRECORDID = 0;
};

// One component row of the file with its member's price and preferred vendor.
struct AQRow {
    krv::FixedString<15> AQITEMID;  // the parent
    krv::FixedString<15> AQMEMBERITEMID;
    double AQQUANTITY = 0;
    krv::FixedString<10> AQUNITNAME;
    krv::PackedDecimal<15, 4> AQUNITPRICE;
    std::uint8_t AQISBUNDLE = 0;
    std::uint32_t AQVENDORID = 0;  // 0 for none
    krv::FixedString<50> AQVENDORNAME;
    krv::FixedString<20> AQVENDORCATALOG;
};

// One part of a bundle offered to the component form.
struct CQRow {
    krv::FixedString<15> CQMEMBERITEM;
    DQColours CQMEMBERITEM_COLOURS;
    krv::FixedString<50> CQDESCRIPTION;
    DQColours CQDESCRIPTION_COLOURS;
    krv::PackedDecimal<15, 2> CQQUANTITY;
    DQColours CQQUANTITY_COLOURS;
    krv::FixedString<8> CQUNITNAME;  // the member's own selling unit
};

// An item a bundle member may not be: the edited item and every bundle above it.
struct RQRow {
    krv::FixedString<20> RQITEMID;
};

struct BundleQueues {
    krv::Queue<SQRow> SQ;
    krv::Queue<DQRow> DQ;
    krv::Queue<AQRow> AQ;
    krv::Queue<CQRow> CQ;
    krv::Queue<RQRow> RQ;
    krv::PackedDecimal<15, 2> BundleTotal;  // the sum of the level-1 extended prices
    std::uint8_t AddPartsAnswer = 0;        // 1 when the user confirmed adding CQ's parts
};

// The bundle queues with their lock held until the result goes.
class LockedBundleQueues {
public:
    explicit LockedBundleQueues(BundleQueues& queues, std::recursive_mutex& mutex) : queues_(queues), lock_(mutex) {}
    BundleQueues* operator->() const { return &queues_; }
    BundleQueues& operator*() const { return queues_; }

private:
    BundleQueues& queues_;
    std::unique_lock<std::recursive_mutex> lock_;
};

// Takes the bundle queues' lock (a thread that holds it may take it again).
LockedBundleQueues lockBundleQueues();

// At load: every row buffer cleared, the DQ colours at -1, the total and the answer 0.
void clearBundleQueueBuffers();
// At unload: SQ, DQ and AQ emptied.
void freeBundleQueues();
