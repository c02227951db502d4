/*
 * Builds the period picker button and reads the span of periods on file, both through the shared
 * GLF buffer, so each overwrites the period it held.
 */
#include "reports/formats/fiscal_limits.h"

#include "platform/suite/krvgl.h"
#include "records/records.h"

namespace krv {

using namespace form;

ButtonPart fiscalPeriodButton(std::string useName, std::string entryUseName, ULong& bound) {
    return lookupButton(std::move(useName), std::move(entryUseName), [&bound] {
        // The picker opens on the bound's period, and only a completed pick writes back to the
        // bound.
        GLF.FiscalPeriod = static_cast<std::uint16_t>(bound.get() & 0xFFFF);
        globalRequest() = toByte(Request::Select);
        BROWSEGLFISCAL();
        if (globalResponse() == toByte(Response::Completed)) bound = GLF.FiscalPeriod.get();
    });
}

std::pair<long, long> fiscalPeriodSpan() {
    std::pair<long, long> span{0, 0};
    // When the file cannot be used at this level, the span is 0 to 0.
    if (AccessGLFiscal.UseFile() != Level::Benign) return span;
    // The key runs from the highest period down.
    GLFiscal.clear();
    // On the descending key, the first row after the start is the highest period.
    if (GLFiscal.setToStart(GLFiscalRecord::KeyFiscalPeriodDown) == 0 && GLFiscal.next() == 0)
        span.second = GLF.FiscalPeriod.get();
    GLFiscal.clear();
    // Stepping back from the start of the same key reaches the lowest period.
    if (GLFiscal.setToStart(GLFiscalRecord::KeyFiscalPeriodDown) == 0 && GLFiscal.previous() == 0)
        span.first = GLF.FiscalPeriod.get();
    return span;
}

}  // namespace krv
