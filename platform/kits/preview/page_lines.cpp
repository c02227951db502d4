/*
 * Reads a page file with the metafile reader and returns its text lines; when reading fails, it
 * returns a single line holding the reader's error instead.
 */
#include "platform/kits/preview/page_lines.h"

#include "platform/runtime/core/paths.h"
#include "platform/runtime/report/metafile/metafile_reader.h"
#include "platform/runtime/report/metafile/page_text.h"

namespace krv::preview {

std::vector<std::string> pageLinesOf(const std::string& pageName) {
    metafile::Metafile page;
    std::string error;
    if (!metafile::readMetafile(nativePath(pageName), page, error)) return {"(unreadable page: " + error + ")"};
    return metafile::pageTextLines(page);
}

}  // namespace krv::preview
