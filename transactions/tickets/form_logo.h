#pragma once
// The company's logo on a printed form: the Images row the company chose ("UniversalLogo" 1
// when it uses one logo everywhere, else its invoice logo), how the row places it beside the
// company's name and address, and at what size.
//
//     if (ReadStatus read = fetchCompanyLogo(SYS); read.failed()) return read;
//     placeCompanyLogo(report, imageControl, {nameControl, line1, line2, line3, line4});
#include <vector>

#include "platform/runtime/data/read_status.h"
#include "platform/runtime/report/report.h"
#include "records/systems.h"

namespace krv {

// Reads the logo row of the company into IMG; IMG is blank when there is none, or when it
// could not be read (the status says so then).
ReadStatus fetchCompanyLogo(const SystemsRecord& system);

// Lays out the logo in IMG by its LogoPlacement (records/vocabularies.h): the company texts
// only, neither, the logo only, or the logo with the texts beside it; any other value: the
// logo and the company texts at their designed places.
// The picture is a temporary copy of the stored one, deleted once it is loaded; a picture
// that cannot be read shows "~nophoto.gif". A picture taller than 850 is brought down to
// 850 keeping its proportion, then scaled by IMG:LogoSize percent (50 to 250, else 100).
// PDFFILENAME is kept as it was.
void placeCompanyLogo(report::Report& report, int image, const std::vector<int>& companyTexts);

}  // namespace krv
