/*
 * These tests check FieldRef, a handle to one declared field of a record that reads and takes text
 * through the record's raw bytes, against the typed member read and written through the runtime's
 * own ui::assignText and ui::valueText. EveryType has one member of each record field type, and
 * its declaration lists them in member order, so fieldRef on a member resolves to a numbered
 * declared field. The tests also check that oversized values are refused, that strings are cut to
 * their width, that a decimal's overflow mark is read back, and that reserved space throws
 * logic_error.
 */
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>

#include "frame/form/field_ref.h"
#include "platform/runtime/core/record_fields.h"
#include "platform/runtime/ui/value_text.h"

namespace krv {
namespace {

using namespace form;

// One field of every type a record holds.
struct EveryType {
    FixedString<6> Name;
    PackedDecimal<7, 2> Amount;
    Real Rate;
    Byte Level;
    Short Delta;
    UShort Count;
    Long Total;
    ULong Number;
    DateField Day;
    TimeField Clock;
    Reserved<3> Spare;

    // The declaration is built once as a function-local static, with fields in member order.
    // Numbers count from 1 in that order, so Name is 1, Clock is 10 and the Reserved Spare is 11,
    // which the later tests rely on.
    static const FileDecl& declaration() {
        using R = EveryType;
        static const FileDecl decl{
            .name = "EveryType",
            .prefix = "EVT",
            .recordSize = sizeof(R),
            .fields = {KRV_FIELD(R, Name), KRV_FIELD(R, Amount), KRV_FIELD(R, Rate), KRV_FIELD(R, Level),
                       KRV_FIELD(R, Delta), KRV_FIELD(R, Count), KRV_FIELD(R, Total), KRV_FIELD(R, Number),
                       KRV_FIELD(R, Day), KRV_FIELD(R, Clock), KRV_FIELD(R, Spare)},
            .keys = {},
        };
        return decl;
    }
};

// FieldRef's text and assign take the record as bytes, so each test passes its record through this
// view.
std::uint8_t* bytes(EveryType& record) { return reinterpret_cast<std::uint8_t*>(&record); }

// A field reached by its reference reads and takes text exactly as the typed member does
// through the runtime's own value text, whatever its type.
template <class V>
void expectSameAsTyped(V EveryType::*member, const char* text) {
    // Both records start out constructed the same way, so any difference after the two writes
    // comes from the write path alone.
    EveryType typed, erased;
    const FieldRef field = fieldRef(member);
    const bool typedTook = ui::assignText(typed.*member, text);
    // The field ref must accept or refuse the text exactly when the typed assignment does.
    EXPECT_EQ(field.assign(bytes(erased), text), typedTook) << field.name() << " " << text;
    // The record written through the field ref must read back as the typed member's text, so the
    // byte-level write stores what the typed write stores.
    EXPECT_EQ(field.text(bytes(erased)), ui::valueText(typed.*member)) << field.name() << " " << text;
    // Reading the typed record through the field ref shows that it decodes whatever a typed write
    // left in the bytes.
    EXPECT_EQ(field.text(bytes(typed)), ui::valueText(typed.*member)) << field.name() << " " << text;
}

TEST(FieldRefs, AMemberNamesItsDeclaredField) {
    EXPECT_EQ(fieldRef(&EveryType::Name).number, 1);
    EXPECT_EQ(fieldRef(&EveryType::Clock).number, 10);
    EXPECT_EQ(fieldRef(&EveryType::Amount).name(), "EVT:Amount");
    EXPECT_EQ(fieldRef(&EveryType::Total).decl().offset, offsetof(EveryType, Total));
}

TEST(FieldRefs, EveryFieldTypeReadsAndTakesTextAsItsTypedMemberDoes) {
    // The texts include empty, trailing garbage ("12abc") and non-numeric ones, plus values on
    // either side of the limits the next test relies on: 256 for Level, 40000 for Delta and
    // 123456.5 for Amount.
    for (const char* text : {"", "0", "7", "-3", "12abc", "abc", "255", "256", "40000", "-40000", "70000", "4294967295",
                             "4294967296", "99999.995", "123456.5", "2.5", "0.125"}) {
        expectSameAsTyped(&EveryType::Name, text);
        expectSameAsTyped(&EveryType::Amount, text);
        expectSameAsTyped(&EveryType::Rate, text);
        expectSameAsTyped(&EveryType::Level, text);
        expectSameAsTyped(&EveryType::Delta, text);
        expectSameAsTyped(&EveryType::Count, text);
        expectSameAsTyped(&EveryType::Total, text);
        expectSameAsTyped(&EveryType::Number, text);
        expectSameAsTyped(&EveryType::Day, text);
        expectSameAsTyped(&EveryType::Clock, text);
    }
    // Only Name gets a text wider than its six characters, so the width cut must match the typed
    // member too.
    expectSameAsTyped(&EveryType::Name, "longer than six");
}

TEST(FieldRefs, ATextTooLargeForItsFieldIsRefusedAndAStringIsCutToItsWidth) {
    EveryType record;
    EXPECT_FALSE(fieldRef(&EveryType::Level).assign(bytes(record), "256"));
    EXPECT_FALSE(fieldRef(&EveryType::Delta).assign(bytes(record), "40000"));
    EXPECT_FALSE(fieldRef(&EveryType::Amount).assign(bytes(record), "123456.5"));
    EXPECT_TRUE(fieldRef(&EveryType::Name).assign(bytes(record), "BOLTS AND NUTS"));
    // The first six characters of "BOLTS AND NUTS" end in the space, and str() keeps it.
    EXPECT_EQ(record.Name.str(), "BOLTS ");
}

// A decimal field holding the overflow mark (a value stored too wide for it) reads as an
// overflow's text, never as zero.
TEST(FieldRefs, ADecimalFieldHoldingAnOverflowReadsAsOne) {
    EveryType record;
    // Seven digits with two decimal places leave five before the point, and 100000 has six, so set
    // refuses it and stores the overflow mark.
    EXPECT_FALSE(record.Amount.set(Decimal(100000)));  // seven digits with two places hold five before the point
    EXPECT_EQ(fieldRef(&EveryType::Amount).text(bytes(record)), ui::valueText(Decimal::overflowed()));
    // Formatted with the ten-wide @n10.2 picture, an overflow fills every position with '#'.
    EXPECT_EQ(ui::formatValue(fieldRef(&EveryType::Amount).text(bytes(record)), "@n10.2"), "##########");
}

TEST(FieldRefs, ReservedSpaceOrAMemberThatIsNoDeclaredFieldIsAProgrammingError) {
    EveryType record;
    // Number 11 is the Reserved<3> Spare. No typed member leads to it, so the reference is built
    // directly from the declaration and number.
    const FieldRef spare{&EveryType::declaration, 11};
    EXPECT_THROW((void)spare.text(bytes(record)), std::logic_error);
    EXPECT_THROW((void)spare.assign(bytes(record), "1"), std::logic_error);
    EXPECT_THROW(fieldAt(&EveryType::declaration, 1), std::logic_error);
}

}  // namespace
}  // namespace krv
