/*
 * Finds the company's logo in the Images file and places it on a report next to the company's
 * texts. fetchCompanyLogo leaves the found image in the IMG buffer. placeCompanyLogo must follow
 * it, because it reads the placement, file name and size from that buffer. The picture is
 * extracted to a file, loaded into the report's image control and scaled, and then the file is
 * removed.
 */
#include "transactions/tickets/form_logo.h"

#include <filesystem>
#include <optional>
#include <string>

#include "frame/row_lookup.h"
#include "platform/runtime/core/paths.h"
#include "records/globals.h"
#include "records/images.h"
#include "records/vocabularies.h"
#include "suite/krvmisc.h"

namespace krv {
namespace {

constexpr int tallestLogo = 850;
constexpr int besideShift = 270;   // the logo moves left by this to stand beside the texts
constexpr int besideMargin = 920;  // the texts start this far left of their place, plus the logo's width

// The stored picture, copied to a file that is loaded and deleted again.
void loadLogo(report::Report& report, int image) {
    // The extracted file's name is read from GLO.PDFFILENAME, so its prior value is saved and
    // restored around the extraction.
    const FixedString<260> pdfFile = GLO.PDFFILENAME;
    EXTRACTIMAGEFILE();
    const std::string copy = GLO.PDFFILENAME.clipped();
    GLO.PDFFILENAME = pdfFile;
    const bool loaded = !copy.empty() && report.setImage(image, copy);
    if (!copy.empty()) {
        std::error_code ignored;
        std::filesystem::remove(nativePath(copy), ignored);
    }
    // An empty or failed extraction falls back to the stock no-photo image.
    if (!loaded) (void)report.setImage(image, "~nophoto.gif");
}

void sizeLogo(report::ReportControl& logo) {
    // E.g. a 600 by 1700 logo becomes 300 by 850; a LogoSize of 150 then makes it 450 by 1275,
    // while a size under 50 or over 250 counts as 100 percent.
    if (logo.height > tallestLogo) {
        logo.width = logo.width * tallestLogo / logo.height;
        logo.height = tallestLogo;
    }
    const long size = IMG.LogoSize.get();
    const long percent = size < 50 || size > 250 ? 100 : size;
    logo.width = static_cast<int>(logo.width * percent / 100);
    logo.height = static_cast<int>(logo.height * percent / 100);
}

}  // namespace

ReadStatus fetchCompanyLogo(const SystemsRecord& system) {
    Images.clear();
    const bool universal = system.UseUniversalLogo != 0;
    IMG.Type = universal ? "UniversalLogo" : "ARInvoice";
    if (universal) IMG.NumericID = 1;
    else IMG.StringID = system.InvoiceLogoID.view();
    // Images is opened only when it was closed and is closed again afterwards, so a caller's open
    // file stays open.
    const bool wasOpen = Images.isOpen();
    if (!wasOpen) {
        if (ReadStatus opened = ReadStatus::of(Images.open()); opened.failed()) {
            Images.clear();
            return opened;
        }
    }
    ReadStatus status;
    (void)lookUp(Images, universal ? ImagesRecord::KeyTypeNumericID : ImagesRecord::KeyTypeStringID, status);
    if (!wasOpen) (void)Images.close();
    return status;
}

void placeCompanyLogo(report::Report& report, int image, const std::vector<int>& companyTexts) {
    const std::optional<LogoPlacement> placement = storedAs<LogoPlacement>(IMG.LogoPlacement.view());
    // A RecordID of 0 is taken as no image found.
    const bool found = IMG.RecordID != 0;
    if (found && !IMG.FileName.blank() && placement != LogoPlacement::TextsOnly &&
        placement != LogoPlacement::Neither) {
        report.control(image).naturalSize = true;
        loadLogo(report, image);
        report::ReportControl& logo = report.control(image);
        sizeLogo(logo);
        // Beside: the logo moves 270 left and each text shifts by the logo's width less 920, e.g.
        // 200 further left for a 720-wide logo.
        if (placement == LogoPlacement::Beside) {
            logo.x -= besideShift;
            for (int text : companyTexts) report.control(text).x += logo.width - besideMargin;
        }
    }
    // The texts are hidden for these placements even when no image was found.
    if (placement == LogoPlacement::LogoOnly || placement == LogoPlacement::Neither)
        for (int text : companyTexts) report.hide(text);
}

}  // namespace krv
