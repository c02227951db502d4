// Expressions typed by users and read from saved report formats: compiled over a few bound
// names of each kind, and evaluated when they compile.
#include <limits>
#include <string_view>

#include "platform/runtime/core/bindings.h"
#include "platform/runtime/core/expression.h"
#include "platform/runtime/core/record_fields.h"
#include "tests/fuzz/fuzz_driver.h"

namespace {

struct Names {
    krv::FixedString<12> text;
    long whole = 0;
    double real = 0;
    krv::PackedDecimal<11, 2> amount;
    krv::DateField date;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // The bound values take turns at the edges of their kinds.
    constexpr double reals[] = {std::numeric_limits<double>::quiet_NaN(), 1e300, -std::numeric_limits<double>::infinity(), 2.5};
    constexpr long wholes[] = {std::numeric_limits<long>::min(), std::numeric_limits<long>::max(), 0, 7};
    Names names;
    names.text = "Copper Pipe";
    names.whole = wholes[size % 4];
    names.real = reals[size % 4];
    names.amount = krv::Decimal::fromParts(-123456789, 2);
    names.date = 82531L;
    krv::Bindings bindings;
    bindings.bind("INM:Description", names.text);
    bindings.bind("LOC:Count", names.whole);
    bindings.bind("LOC:Rate", names.real);
    bindings.bind("INM:Price", names.amount);
    bindings.bind("INT:Date", names.date);

    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const krv::Expression expression = krv::Expression::compile(text, bindings);
    if (expression.ok()) {
        (void)expression.evaluate().toString();
        (void)expression.isTrue();
    }
    return 0;
}
