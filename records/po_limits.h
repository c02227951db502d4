#pragma once
// POLimits: one saved report format of any report. Besides the identity, owner and title, the
// fields are generic limits that each report reads in its own way.
#include <cstddef>

#include "platform/runtime/data/file.h"

struct POLimitsRecord {
    krv::ULong LimitID;  // travels as text in REPORTFILTER
    krv::FixedString<10> UserID;
    krv::FixedString<30> Report;  // the report the format belongs to
    krv::FixedString<40> ReportTitle;
    krv::DateField ModifyDate;
    krv::Byte SelectedDates;
    krv::FixedString<1> DateLimitType;
    krv::DateField DateFrom;
    krv::DateField DateTo;
    krv::Byte SelectedRef;
    krv::ULong RefFrom;
    krv::ULong RefTo;
    krv::Byte SelectedJobs;
    krv::FixedString<10> JobFrom;
    krv::FixedString<10> JobTo;
    krv::Byte SelectedPONumbers;  // item selection: 0 all, 1 range
    krv::FixedString<20> POFrom;
    krv::FixedString<20> POTo;
    krv::Byte SelectedVendors;
    krv::ULong VendorFrom;
    krv::ULong VendorTo;
    krv::Byte SelectedCostCodes;
    krv::FixedString<10> CostCodeFrom;
    krv::FixedString<10> CostCodeTo;
    krv::Byte SelectedEquipment;
    krv::FixedString<10> EqFrom;
    krv::FixedString<10> EqTo;
    krv::Byte Unreconciled;  // include inactive items
    krv::Byte PartiallyReconciled;
    krv::Byte FullyReconciled;
    krv::FixedString<1> Sequence;
    krv::FixedString<1> SortDetail;
    krv::Byte SelectedCat;
    krv::FixedString<50> CatFrom;
    krv::FixedString<50> CatTo;
    krv::Byte Locked;  // only the owner may change or delete the format
    krv::Reserved<1> Reserved1;
    krv::Reserved<4> Reserved2;
    krv::FixedString<1> Orientation;  // 'P' portrait, 'L' landscape, blank portrait
    krv::Byte ColorCoding;

    static const krv::FileDecl& declaration();
    static constexpr krv::KeyRef KeyLimitID{&POLimitsRecord::declaration, 0};
    static constexpr krv::KeyRef KeyReport{&POLimitsRecord::declaration, 1};
};

static_assert(sizeof(POLimitsRecord) == 334);
static_assert(offsetof(POLimitsRecord, UserID) == 4);
static_assert(offsetof(POLimitsRecord, Report) == 14);
static_assert(offsetof(POLimitsRecord, ReportTitle) == 44);
static_assert(offsetof(POLimitsRecord, ModifyDate) == 84);
static_assert(offsetof(POLimitsRecord, SelectedDates) == 88);
static_assert(offsetof(POLimitsRecord, DateFrom) == 90);
static_assert(offsetof(POLimitsRecord, RefFrom) == 99);
static_assert(offsetof(POLimitsRecord, JobFrom) == 108);
static_assert(offsetof(POLimitsRecord, SelectedPONumbers) == 128);
static_assert(offsetof(POLimitsRecord, POFrom) == 129);
static_assert(offsetof(POLimitsRecord, POTo) == 149);
static_assert(offsetof(POLimitsRecord, VendorFrom) == 170);
static_assert(offsetof(POLimitsRecord, CostCodeFrom) == 179);
static_assert(offsetof(POLimitsRecord, EqFrom) == 200);
static_assert(offsetof(POLimitsRecord, Unreconciled) == 220);
static_assert(offsetof(POLimitsRecord, Sequence) == 223);
static_assert(offsetof(POLimitsRecord, SelectedCat) == 225);
static_assert(offsetof(POLimitsRecord, CatFrom) == 226);
static_assert(offsetof(POLimitsRecord, CatTo) == 276);
static_assert(offsetof(POLimitsRecord, Locked) == 326);
static_assert(offsetof(POLimitsRecord, Orientation) == 332);
static_assert(offsetof(POLimitsRecord, ColorCoding) == 333);

extern thread_local POLimitsRecord POL;  // the thread's saved format buffer
extern thread_local krv::File POLimits;
