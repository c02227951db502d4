/*
 * Checks Expression, which compiles text once and evaluates it against names bound in a Bindings
 * object, by default the current thread's. Bindings scopes hide and uncover names, and names match
 * without regard to case. The fixture binds a record's fields and two variables, and a FakeClock
 * fixes TODAY() at day 82532. Compile errors carry a code, a position counted from 1 and a
 * message; the free functions evaluate and errorCode report the same through the thread error.
 * Bindings::assign converts a value into the bound variable's own type.
 */
#include "platform/runtime/core/expression.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <thread>

#include "platform/runtime/core/clock.h"
#include "platform/runtime/core/record_fields.h"
#include "platform/runtime/core/thread_error.h"

namespace krv {
namespace {

// A record buffer and a few variables, bound the way procedures bind them.
struct ItemRecord {
    FixedString<15> itemId;
    FixedString<20> description;
    PackedDecimal<11, 4> price;
    Byte active;
    DateField date;
    Real rate;
};

class ExpressionTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Every binding below goes into this scope, and TearDown pops it, so no name outlives the
        // test on this thread.
        Bindings::current().pushScope();
        item.itemId = "ABC-100";
        item.description = "Copper Pipe";
        item.price = Decimal::fromParts(123400, 4);  // 12.34
        item.active = 1;
        // 82532 is the day after 2026-12-14 and equals the fake clock's day, so INT:Date = TODAY()
        // holds.
        item.date = 82532;
        item.rate = 1.25;
        Bindings& names = Bindings::current();
        names.bind("INM:ItemID", item.itemId);
        names.bind("INM:Description", item.description);
        names.bind("INM:Price", item.price);
        names.bind("INM:Active", item.active);
        names.bind("INT:Date", item.date);
        names.bind("LOC:Rate", item.rate);
        names.bind("IncludeInactive", includeInactive);
        names.bind("JobField", jobField);
    }
    void TearDown() override { Bindings::current().popScope(); }

    // Compiles and evaluates in one step, and fails the test with the compile message if the text
    // does not compile.
    std::string value(std::string_view text) {
        Expression expression = Expression::compile(text);
        EXPECT_TRUE(expression.ok()) << text << ": " << expression.error().message;
        return expression.evaluate().toString();
    }

    ItemRecord item;
    long includeInactive = 0;
    std::string jobField = "WH1";
    // This member comes before clockInUse because members are built in declaration order, so the
    // fake clock exists before the ScopedClock that is given it.
    FakeClock fakeClock{82532};
    ScopedClock clockInUse{fakeClock};
};

TEST_F(ExpressionTest, TableOfExpressionsAndValues) {
    // & binds looser than arithmetic, so 1 + 2 & 3 * 2 joins "3" and "6"; NOT binds looser than =,
    // and AND tighter than OR; a sum past the long long range stays exact instead of wrapping.
    const struct {
        const char* text;
        const char* expected;
    } cases[] = {
        // precedence and arithmetic
        {"1 + 2 * 3", "7"},
        {"(1 + 2) * 3", "9"},
        {"10 - 4 - 3", "3"},
        {"-2 * 3 + 7 % 4", "-3"},
        {"10 / 4", "2.5"},
        {"9 / 3", "3"},
        {"5 / 0", "0"},
        {"0.1 + 0.2 = 0.3", "1"},
        {"1 + 2 & 3 * 2", "36"},
        {"NOT 1 = 2", "1"},
        {"1 = 1 OR 1 = 2 AND 0", "1"},
        {"(1 = 1 OR 1 = 2) AND 0", "0"},
        {"NOT NOT 5", "1"},
        {"9223372036854775807 + 1", "9223372036854775808"},
        // texts: trailing blanks do not count, case does unless ~=
        {"'it''s ' & \"say \"\"hi\"\"\"", "it's say \"hi\""},
        {"INM:ItemID = 'ABC-100'", "1"},
        {"'ABC-100   ' = INM:ItemID", "1"},
        {"INM:ItemID = 'abc-100'", "0"},
        {"INM:ItemID ~= 'abc-100  '", "1"},
        {"INM:Description < 'Copper Wire'", "1"},
        {"inm:itemid <> 'X'", "1"},
        // a text that reads as a number compares by value with a number
        {"'12' = 12", "1"},
        {"' 12.50 ' = 12.5", "1"},
        {"'10' < 9", "0"},
        {"'abc' = 0", "0"},
        {"'x10' > 9", "1"},
        {"'10' < '9'", "1"},
        // bound numbers, dates and reals
        {"INM:Price * 2", "24.68"},
        {"INM:Price > 12.3399", "1"},
        {"LOC:Rate * 2", "2.5"},
        {"INT:Date = TODAY()", "1"},
        {"TODAY() - 1", "82531"},
        // functions
        {"UPPER('Copper') & lower('PIPE')", "COPPERpipe"},
        {"CLIP(INM:Description) & '|'", "Copper Pipe|"},
        {"LEN(INM:Description)", "20"},
        {"LEN(CLIP(INM:Description))", "11"},
        {"SUB(INM:ItemID, 5, 3)", "100"},
        {"INSTRING('pp', INM:Description)", "3"},
        {"INSTRING('p', 'pipe', 1, 2)", "3"},
        {"INT(-7.9) & '/' & INT(7.9)", "-7/7"},
        {"ABS(-3.25) + ABS(2)", "5.25"},
        // the filters the module's lists use
        {"(IncludeInactive=1 OR (IncludeInactive=0 AND INM:Active=1))", "1"},
        {"(INM:Active=0)", "0"},
        {"(JobField='WH1')", "1"},
    };
    // '10' < 9 is false because the text reads as 10, but two texts compare as text; LEN counts
    // the full width of 20, CLIP leaves 11; in INSTRING the third argument is the step and the
    // fourth the start, so from 2 the p is found at 3.
    for (const auto& c : cases) EXPECT_EQ(value(c.text), c.expected) << c.text;
}

// The filter is compiled once, and isTrue reads the variables as each row leaves them; ABC fails
// only because 'ABC' sorts before 'B'.
TEST_F(ExpressionTest, CompiledOnceSeesTheVariablesAsTheyAreNow) {
    const Expression filter =
        Expression::compile("(IncludeInactive=1 OR (IncludeInactive=0 AND INM:Active=1)) AND INM:ItemID >= 'B'");
    ASSERT_TRUE(filter.ok());
    const struct {
        const char* itemId;
        unsigned active;
        long includeInactive;
        bool passes;
    } rows[] = {
        {"ABC", 1, 0, false},
        {"BOLT", 1, 0, true},
        {"BOLT", 0, 0, false},
        {"BOLT", 0, 1, true},
    };
    for (const auto& row : rows) {
        item.itemId = row.itemId;
        item.active = row.active;
        includeInactive = row.includeInactive;
        EXPECT_EQ(filter.isTrue(), row.passes) << row.itemId << " " << row.active << " " << row.includeInactive;
    }
    item.description = "Steel";
    EXPECT_EQ(Expression::compile("INM:Description").evaluate().toString(), "Steel               ")
        << "a value read from a record keeps its full width";
}

// `first` followed by `count` copies of `next`.
std::string repeated(std::string first, std::string_view next, int count) {
    for (int i = 0; i < count; ++i) first += next;
    return first;
}

TEST_F(ExpressionTest, LongestChainThatCompilesStillEvaluates) {
    // 999 additions compile and sum to 1000; 30000 are refused, so the one-shot evaluate returns
    // an empty text and leaves errors::badExpression in the thread error.
    EXPECT_EQ(value(repeated("1", "+1", 999)), "1000");
    EXPECT_EQ(evaluate(repeated("1", "+1", 30000)), "");
    EXPECT_EQ(errorCode(), errors::badExpression) << "a chain too long is reported, not a crash";
}

TEST_F(ExpressionTest, ExtremeArgumentsClampInsteadOfOverflowing) {
    // An end such as 3 + highest would pass the long long range, so these check that the functions
    // clamp to the text; ±1e300, NaN and infinity reach them through LOC:Rate.
    const std::string lowest = std::to_string(std::numeric_limits<long long>::min() + 1);
    const std::string highest = std::to_string(std::numeric_limits<long long>::max());
    struct Case { double rate; std::string text; std::string result; };
    const std::vector<Case> cases = {
        {0, "SUB('abcdef', " + lowest + ", " + highest + ")", ""},  // ends before the text
        {0, "SUB('abcdef', 0, " + lowest + ")", ""},
        {0, "SUB('abcdef', 3, " + highest + ")", "cdef"},
        {0, "INSTRING('cd', 'abcdcd', " + highest + ", 1)", "0"},
        {0, "INSTRING('cd', 'abcdcd', " + lowest + ", 5)", "5"},
        {1e300, "SUB('abcdef', 2, LOC:Rate)", "bcdef"},
        {-1e300, "SUB('abcdef', LOC:Rate, 3)", ""},
        {std::numeric_limits<double>::quiet_NaN(), "SUB('abcdef', 1, LOC:Rate)", ""},
        {std::numeric_limits<double>::infinity(), "INSTRING('c', 'abc', 1, LOC:Rate)", "0"},
    };
    for (const Case& c : cases) {
        // LOC:Rate reads item.rate when the expression is evaluated, so each case sees its own
        // rate.
        item.rate = c.rate;
        EXPECT_EQ(value(c.text), c.result) << c.text;
    }
}

// An error at the end points one past the last character, as 4 for "1 +"; 801 marks unknown names
// and functions and 800 everything else here; 5000 '(' are refused at 101 and 5000 '-' at 100; the
// 1001 joined texts are 6003 characters long, so 6004 lies just past their end.
TEST_F(ExpressionTest, MalformedExpressionsAreRefusedWithCodeAndPlace) {
    const struct {
        std::string text;
        int code;
        std::size_t position;
        const char* says;
    } cases[] = {
        {"", 800, 1, "the expression is empty"},
        {"1 +", 800, 4, "expected a value, found the end of the expression"},
        {"(1 = 1", 800, 7, "expected ')', found the end of the expression"},
        {"1 = = 2", 800, 5, "expected a value, found '='"},
        {"1 2", 800, 3, "expected an operator or the end of the expression, found '2'"},
        {"'abc", 800, 1, "the text is not closed with '"},
        {"1 # 2", 800, 3, "unexpected character '#'"},
        {"INM:ItemID = 1 AND", 800, 19, "expected a value"},
        {"OR 1", 800, 1, "expected a value, found 'OR'"},
        {"NOSUCH:Name = 1", 801, 1, "unknown name 'NOSUCH:Name'"},
        {"1 + BOGUS(2)", 801, 5, "unknown function 'BOGUS'"},
        {"SUB('abc', 1)", 800, 1, "SUB takes 3 arguments, found 2"},
        {"UPPER()", 800, 1, "UPPER takes 1 argument, found 0"},
        {"TODAY(1)", 800, 1, "TODAY takes 0 arguments, found 1"},
        {"INSTRING('a', 'b', 1, 1, 1)", 800, 1, "INSTRING takes 2 to 4 arguments, found 5"},
        {"SUB('abc' 1, 2)", 800, 11, "expected ',' or ')', found '1'"},
        {std::string(5000, '(') + "1" + std::string(5000, ')'), 800, 101, "nested too deeply"},
        {std::string(5000, '-') + "1", 800, 100, "nested too deeply"},
        {repeated("1", "+1", 30000), 800, 2002, "too long"},
        {repeated("'a'", " & 'a'", 1000), 800, 6004, "too long"},
    };
    for (const auto& c : cases) {
        const Expression expression = Expression::compile(c.text);
        EXPECT_FALSE(expression.ok()) << c.text.substr(0, 40);
        EXPECT_EQ(expression.error().code, c.code) << c.text.substr(0, 40);
        EXPECT_EQ(expression.error().position, c.position) << c.text.substr(0, 40);
        EXPECT_NE(expression.error().message.find(c.says), std::string::npos)
            << c.text.substr(0, 40) << " gave: " << expression.error().message;
        // A text that failed to compile evaluates as false.
        EXPECT_FALSE(expression.isTrue());
    }
}

TEST_F(ExpressionTest, OneShotEvaluationReportsThroughTheThreadError) {
    // Multiplication comes before &, and 12.34 * 3 shows as 37.02.
    EXPECT_EQ(evaluate("'Total: ' & INM:Price * 3"), "Total: 37.02");
    EXPECT_EQ(errorCode(), 0);

    EXPECT_EQ(evaluate("INM:Price * "), "");
    EXPECT_EQ(errorCode(), errors::badExpression);
    // "INM:Price * " is 12 characters long, so its end is position 13.
    EXPECT_EQ(threadError().text, "Position 13: expected a value, found the end of the expression");
}

TEST(Bindings, ScopesHideAndUncoverNames) {
    Bindings names;
    long outer = 1, inner = 2, extra = 3;
    names.bind("Limit", outer);
    names.pushScope();
    names.bind("LIMIT", inner);
    names.bind("Extra", extra);
    // The inner LIMIT hides the outer Limit, because names match without regard to case.
    EXPECT_EQ(Expression::compile("limit", names).evaluate().toString(), "2");

    // clearScope empties the inner scope but keeps it, so the later bind of Limit goes into it and
    // disappears with popScope, which leaves the outer 1.
    names.clearScope();
    EXPECT_EQ(Expression::compile("limit", names).evaluate().toString(), "1");
    EXPECT_FALSE(Expression::compile("Extra", names).ok());

    names.bind("Limit", inner);
    names.popScope();
    EXPECT_EQ(Expression::compile("Limit", names).evaluate().toString(), "1");

    // unbind removes the outer binding, matched without regard to case, so the name becomes
    // unknown.
    names.unbind("limit");
    EXPECT_EQ(Expression::compile("Limit", names).error().code, errors::unknownExpressionName);
}

TEST(Bindings, SettersStoreInTheVariablesType) {
    Bindings names;
    FixedString<5> code;
    PackedDecimal<7, 2> amount;
    DateField date;
    Short count;
    names.bind("Code", code);
    names.bind("Amount", amount);
    names.bind("Date", date);
    names.bind("Count", count);
    // A Binding with only a getter and an empty second part can be read but not assigned, so
    // assign returns false for it, as it does for a name never bound.
    names.bind("Constant", Binding{[] { return ExpressionValue::integer(7); }, {}});

    // Each value is converted to the variable's type: the text is cut to 5 characters, 10 / 3
    // rounds to 3.33, the text 82532 is read as a day number and -12.9 loses its fraction.
    EXPECT_TRUE(names.assign("code", ExpressionValue::borrowedText("ABCDEFG")));
    EXPECT_TRUE(names.assign("amount", Expression::compile("10 / 3").evaluate()));
    EXPECT_TRUE(names.assign("date", ExpressionValue::text("82532")));
    EXPECT_TRUE(names.assign("count", ExpressionValue::real(-12.9)));
    EXPECT_FALSE(names.assign("constant", ExpressionValue::integer(1)));
    EXPECT_FALSE(names.assign("nothing", ExpressionValue::integer(1)));

    EXPECT_EQ(code.str(), "ABCDE");
    EXPECT_EQ(amount.get().toString(), "3.33");
    EXPECT_EQ(date.get(), 82532);
    EXPECT_EQ(count.get(), -12);
    EXPECT_EQ(Expression::compile("Code & Amount & Date & Count", names).evaluate().toString(), "ABCDE3.3382532-12");
}

TEST(Bindings, EachThreadHasItsOwn) {
    long mine = 5;
    Bindings::current().pushScope();
    Bindings::current().bind("Mine", mine);
    bool seenElsewhere = true;
    // Bindings::current() belongs to the calling thread, so the new thread's bindings do not hold
    // Mine.
    std::thread other([&] { seenElsewhere = Bindings::current().find("Mine") != nullptr; });
    other.join();
    EXPECT_FALSE(seenElsewhere);
    EXPECT_NE(Bindings::current().find("mine"), nullptr);
    Bindings::current().popScope();
    EXPECT_EQ(Bindings::current().find("mine"), nullptr);
}

}  // namespace
}  // namespace krv
