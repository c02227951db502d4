/*
 * Holds a qpdf document with the settings that apply when it is written, and turns them into
 * bytes. writeToMemory is the single exit. It first rebuilds the outline in the catalogue when
 * outlineChanged is set. It then sets up a QPDFWriter for version, compression and protection, and
 * writes to memory. When a signature was requested, it passes the bytes to appendSignature with
 * whatever opens the written file. Outline items sit in a flat vector addressed by handle minus
 * one; outlineTop and each item's children hold handles, which applyOutline links into /First,
 * /Last, /Prev, /Next and /Count entries.
 */
#include "platform/kits/pdf/tools_document.h"

#include <qpdf/QPDFPageDocumentHelper.hh>
#include <qpdf/QPDFWriter.hh>
#include <qpdf/QUtil.hh>

#include <algorithm>
#include <stdexcept>

#include "platform/kits/pdf/pdf_text.h"

namespace krv::pdf {

namespace {

// Zeroes the characters before clearing, because clear alone only drops the length and leaves the
// password text in the buffer.
void wipe(std::string& secret) {
    std::fill(secret.begin(), secret.end(), '\0');
    secret.clear();
}

// Builds an explicit destination: the page object, a view name, then its numbers. A coordinate
// whose mask bit is unset is written as null, which a reader takes as "keep the current value".
// For example, XYZ with only kDestTop set and top 700 gives [page /XYZ null 700 null]. Any
// destType other than the three named fits and kFitRect falls to /XYZ.
QPDFObjectHandle destinationArray(const PdfDestination& d, const QPDFObjectHandle& page) {
    QPDFObjectHandle array = QPDFObjectHandle::newArray();
    array.appendItem(page);
    auto number = [](bool given, float value) {
        return given ? QPDFObjectHandle::newReal(value, 2) : QPDFObjectHandle::newNull();
    };
    switch (d.destType) {
        case kFitPage: array.appendItem(QPDFObjectHandle::newName("/Fit")); break;
        case kFitWidth:
            array.appendItem(QPDFObjectHandle::newName("/FitH"));
            array.appendItem(number(d.mask & kDestTop, d.top));
            break;
        case kFitHeight:
            array.appendItem(QPDFObjectHandle::newName("/FitV"));
            array.appendItem(number(d.mask & kDestLeft, d.left));
            break;
        case kFitRect:
            array.appendItem(QPDFObjectHandle::newName("/FitR"));
            // /FitR always carries all four edges, whatever the mask says.
            for (float v : {d.left, d.bottom, d.right, d.top}) array.appendItem(QPDFObjectHandle::newReal(v, 2));
            break;
        default:
            array.appendItem(QPDFObjectHandle::newName("/XYZ"));
            array.appendItem(number(d.mask & kDestLeft, d.left));
            array.appendItem(number(d.mask & kDestTop, d.top));
            // A zoom of zero or below is written as null even when its bit is set.
            array.appendItem(number((d.mask & kDestZoom) && d.zoom > 0, d.zoom));
            break;
    }
    return array;
}

}  // namespace

// emptyPDF makes pdf a usable blank document before any file is read into it.
ToolsDocument::ToolsDocument() : pdf(std::make_shared<QPDF>()) { pdf->emptyPDF(); }

ToolsDocument::~ToolsDocument() {
    wipe(security.userPassword);
    wipe(security.ownerPassword);
}

HandleRegistry<ToolsDocument>& toolsDocuments() {
    static HandleRegistry<ToolsDocument> registry;
    return registry;
}

QPDFObjectHandle pdfText(const std::string& utf8) { return QPDFObjectHandle::newUnicodeString(utf8); }

// The low byte is red, then green, then blue, each scaled to 0..1 with three decimals: 0x0000FF
// gives [1 0 0], 0x808080 about [0.502 0.502 0.502].
QPDFObjectHandle pdfColour(std::int32_t colour) {
    QPDFObjectHandle array = QPDFObjectHandle::newArray();
    for (int shift : {0, 8, 16}) array.appendItem(QPDFObjectHandle::newReal(((colour >> shift) & 0xFF) / 255.0, 3));
    return array;
}

std::vector<QPDFObjectHandle> ToolsDocument::pages() { return pdf->getAllPages(); }

// Any existing /Outlines is dropped first, so an empty outlineTop leaves the document with no
// outline. One indirect dictionary is made for every entry in outline, reachable or not, so that
// objects[h - 1] belongs to handle h. Handles are not checked and must lie in 1..outline.size().
void ToolsDocument::applyOutline() {
    QPDFObjectHandle root = pdf->getRoot();
    root.removeKey("/Outlines");
    outlineChanged = false;
    if (outlineTop.empty()) return;
    std::vector<QPDFObjectHandle> allPages = pages();
    std::vector<QPDFObjectHandle> objects;
    for (std::size_t i = 0; i < outline.size(); ++i) {
        objects.push_back(pdf->makeIndirectObject(QPDFObjectHandle::newDictionary()));
    }
    QPDFObjectHandle outlines = pdf->makeIndirectObject(QPDFObjectHandle::parse("<< /Type /Outlines >>"));

    // Links a list of siblings under parent; returns the number of visible items.
    auto link = [&](auto& self, const QPDFObjectHandle& parent, const std::vector<std::int32_t>& items) -> int {
        int visible = 0;
        for (std::size_t i = 0; i < items.size(); ++i) {
            const OutlineItem& item = outline[items[i] - 1];
            QPDFObjectHandle object = objects[items[i] - 1];
            object.replaceKey("/Title", pdfText(item.title));
            object.replaceKey("/Parent", parent);
            if (i > 0) object.replaceKey("/Prev", objects[items[i - 1] - 1]);
            if (i + 1 < items.size()) object.replaceKey("/Next", objects[items[i + 1] - 1]);
            std::int32_t page = item.dest.pageNumber;
            // Page numbers are zero-based here; one outside the document leaves the item without
            // /Dest instead of failing.
            if (page >= 0 && page < static_cast<std::int32_t>(allPages.size())) {
                object.replaceKey("/Dest", destinationArray(item.dest, allPages[page]));
            }
            // Only the two low style bits become the /F flags, and a value of 0 writes no /F.
            if (item.style & 3) object.replaceKey("/F", QPDFObjectHandle::newInteger(item.style & 3));
            // A colour of 0 (black) is left out, as black is what readers assume without /C.
            if (item.colour) object.replaceKey("/C", pdfColour(item.colour));
            ++visible;
            if (!item.children.empty()) {
                object.replaceKey("/First", objects[item.children.front() - 1]);
                object.replaceKey("/Last", objects[item.children.back() - 1]);
                int below = self(self, object, item.children);
                // An open item with two children, one of them open with three children, gets
                // /Count 5. Closed, it gets -5 and adds nothing to its siblings' visible total.
                object.replaceKey("/Count", QPDFObjectHandle::newInteger(item.open ? below : -below));
                if (item.open) visible += below;
            }
        }
        return visible;
    };
    outlines.replaceKey("/First", objects[outlineTop.front() - 1]);
    outlines.replaceKey("/Last", objects[outlineTop.back() - 1]);
    outlines.replaceKey("/Count", QPDFObjectHandle::newInteger(link(link, outlines, outlineTop)));
    root.replaceKey("/Outlines", outlines);
}

std::vector<std::uint8_t> ToolsDocument::writeToMemory() {
    // The outline is rebuilt only after it changed, so a document read from a file otherwise keeps
    // its own.
    if (outlineChanged) applyOutline();
    QPDFWriter writer(*pdf);
    writer.setOutputMemory();
    if (minimumVersion) writer.setMinimumPDFVersion(*minimumVersion);
    if (compressStreams) {
        writer.setCompressStreams(true);
        writer.setObjectStreamMode(qpdf_o_generate);
    }
    const SecuritySettings& s = security;
    WrittenFileOpening opening;  // what opens the written file to sign it
    // With unchanged settings the writer keeps the file's encryption. The signing step is then
    // given the file key, hex-encoded and flagged as a key, instead of a password.
    if (!s.changed) {
        // the file keeps the protection it was read with, and its key
        if (pdf->isEncrypted()) {
            opening.password = QUtil::hex_encode(pdf->getEncryptionKey());
            opening.hexKey = true;
        }
    } else if (s.level != kSecurityNone) {
        // With no permissions set, p is -1: every bit is set, so every permission is granted.
        std::int32_t p = s.permissionsSet ? s.permissions : -1;
        bool accessibility = p & kAllowAccessibility, extract = p & kAllowCopy, assemble = p & kAllowAssemble;
        bool annotate = p & kAllowAnnotate, forms = p & kAllowFillForms, modify = p & kAllowModify;
        // Full printing needs both print bits; kAllowPrint alone gives low-quality printing, and
        // neither bit gives no printing.
        qpdf_r3_print_e print = (p & kAllowPrintHigh) && (p & kAllowPrint) ? qpdf_r3p_full
                                : (p & kAllowPrint)                      ? qpdf_r3p_low
                                                                         : qpdf_r3p_none;
        const char* user = s.userPassword.c_str();
        opening.password = s.userPassword;  // the user password opens every level; AES-256 takes it in UTF-8
        const char* owner = s.ownerPassword.c_str();
        if (s.level == kSecurityAes256) {
            // R6 takes UTF-8 passwords, so the Windows-1252 ones are converted; a failed
            // conversion becomes an empty password. Both converted copies are wiped once the
            // writer and opening hold theirs.
            std::string userUtf8 = utf8FromAnsi(user).value_or(""), ownerUtf8 = utf8FromAnsi(owner).value_or("");
            writer.setR6EncryptionParameters(userUtf8.c_str(), ownerUtf8.c_str(), accessibility, extract, assemble,
                                             annotate, forms, modify, print, true);
            opening.password = userUtf8;
            wipe(userUtf8);
            wipe(ownerUtf8);
        } else if (s.level == kSecurityAes128) {
            writer.setR4EncryptionParametersInsecure(user, owner, accessibility, extract, assemble, annotate, forms,
                                                     modify, print, true, true);
        } else if (s.keyLength == 40) {
            writer.setR2EncryptionParametersInsecure(user, owner, p & kAllowPrint, modify, extract, annotate);
        } else {
            writer.setR3EncryptionParametersInsecure(user, owner, accessibility, extract, assemble, annotate, forms,
                                                     modify, print);
        }
    } else {
        // Protection was changed to none, so the written file drops the encryption it was read
        // with.
        writer.setPreserveEncryption(false);
    }
    writer.write();
    std::shared_ptr<Buffer> buffer = writer.getBufferSharedPointer();
    std::vector<std::uint8_t> written(buffer->getBuffer(), buffer->getBuffer() + buffer->getSize());
    if (!signature) return written;
    std::string error;
    std::vector<std::uint8_t> signedFile = appendSignature(written, *signature, opening, error);
    // The throw is what lets withToolsDocument report a failed signature as a failure result.
    if (signedFile.empty()) throw std::runtime_error(error);
    return signedFile;
}

}  // namespace krv::pdf
