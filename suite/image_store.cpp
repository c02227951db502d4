/*
 * Keeps the picture bytes of Images rows as blobs in the ImageData store and gives them back,
 * keyed by the row's RecordID. STOREIMAGEFILE resolves the file named in the Images buffer through
 * pictureFilePath, reads it and puts its bytes. EXTRACTIMAGEFILE gets the bytes back and writes
 * them to a new picture file, whose name it leaves in PDFFILENAME. A failure to store is told to
 * the user in a message; a failure to extract leaves PDFFILENAME blank.
 */
#include "suite/image_store.h"

#include <fstream>
#include <sstream>

#include "platform/runtime/core/thread_error.h"
#include "platform/runtime/data/blob_store.h"
#include "platform/runtime/ui/dialogs.h"
#include "records/globals.h"
#include "records/images.h"
#include "suite/call_log.h"
#include "suite/krvmisc.h"
#include "suite/picture_files.h"

namespace krv::suite {
namespace {

// The pictures' table; another program reads it as RecordID and Bytes.
BlobStore& images() {
    // A function-local static: the store is made on first use and then shared by every caller.
    static BlobStore store("ImageData");
    return store;
}

// put returns 0 on success.
bool keepImage(std::uint32_t recordId, const std::string& bytes) { return images().put(recordId, bytes) == 0; }

std::optional<std::string> readFile(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream bytes;
    bytes << in.rdbuf();
    // Only a read error counts as failure; an empty file gives an empty picture.
    if (in.bad()) return std::nullopt;
    return bytes.str();
}

void refuse(const std::string& text) {
    ui::message(text, "Picture Not Kept", ui::MessageIcon::Exclamation);
}

}  // namespace

std::optional<std::string> storedImage(std::uint32_t recordId) {
    std::string bytes;
    // A nonzero result from get means nothing is kept for the row or the read failed.
    if (images().get(recordId, bytes)) return std::nullopt;
    return bytes;
}

}  // namespace krv::suite

void STOREIMAGEFILE() {
    using namespace krv::suite;
    std::string file = IMG.FileName.clipped();
    logCall("KRVMISC:STOREIMAGEFILE", file);
    std::string refusal;
    const std::optional<std::string> path = pictureFilePath(file, refusal);
    std::optional<std::string> bytes = path ? readFile(*path) : std::nullopt;
    if (!bytes) {
        krv::setError(krv::errors::fileNotFound, file);
        refuse("The picture file " + file + " could not be read, so no picture is kept for it." +
               (path ? std::string() : "|" + refusal));
        return;
    }
    if (!keepImage(IMG.RecordID, *bytes)) {
        refuse("The picture " + file + " could not be kept.|" + krv::threadError().text);
    }
}

void EXTRACTIMAGEFILE() {
    using namespace krv::suite;
    logCall("KRVMISC:EXTRACTIMAGEFILE");
    // Cleared first, so that every early return leaves no stale file name behind.
    GLO.PDFFILENAME.clear();
    std::optional<std::string> bytes = storedImage(IMG.RecordID);
    if (!bytes) return;
    std::string error;
    const std::optional<std::string> name = newPictureFile(error);
    if (!name) return;
    std::ofstream out(*name, std::ios::binary | std::ios::trunc);
    out.write(bytes->data(), static_cast<std::streamsize>(bytes->size()));
    out.close();
    // The name is published only when the write and the close both succeeded.
    if (out) GLO.PDFFILENAME = *name;
}
