/*
 * Loads the buffered stored picture into a report image control through a temporary file named via
 * PDFFILENAME. PDFFILENAME is restored afterwards, and the file is deleted.
 */
#include "frame/reportout/stored_picture.h"

#include <filesystem>
#include <string>

#include "platform/runtime/core/paths.h"
#include "platform/runtime/report/report_image.h"
#include "records/globals.h"
#include "suite/krvmisc.h"

namespace krv {

bool loadStoredPicture(report::Report& report, int image) {
    const FixedString<260> pdfFile = GLO.PDFFILENAME;
    EXTRACTIMAGEFILE();
    // The name read back after EXTRACTIMAGEFILE is taken as the written file; a blank name means
    // none was written.
    const std::string copy = GLO.PDFFILENAME.clipped();
    GLO.PDFFILENAME = pdfFile;
    // setImage is only tried when a file was named, and the size checks only run once it has
    // succeeded.
    const bool loaded = !copy.empty() && report.setImage(image, copy) && report.control(image).width > 0 &&
                        report.control(image).height > 0;
    if (!copy.empty()) {
        std::error_code ignored;
        std::filesystem::remove(nativePath(copy), ignored);
    }
    if (!loaded) (void)report.setImage(image, std::string(report::noPhotoPicture));
    return loaded;
}

}  // namespace krv
