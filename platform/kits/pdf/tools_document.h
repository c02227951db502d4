// One document of the tools library: a qpdf document with the settings that
// take effect when it is written.
#pragma once

#include <qpdf/QPDF.hh>
#include <qpdf/QPDFObjectHandle.hh>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/kits/pdf/handle_registry.h"
#include "platform/kits/pdf/pdf_error.h"
#include "platform/kits/pdf/pdf_sdk_types.h"
#include "platform/kits/pdf/signed_update.h"

namespace krv::pdf {

struct OutlineItem {
    std::string title;  // UTF-8
    bool open = false;
    std::int32_t style = 0;
    std::int32_t colour = 0;
    PdfDestination dest;
    std::vector<std::int32_t> children;  // item handles
};

struct SecuritySettings {
    bool changed = false;  // unchanged: a protected file stays as it was
    std::int32_t level = kSecurityNone;
    std::string userPassword;   // as handed over (Windows-1252)
    std::string ownerPassword;
    std::int32_t keyLength = 0;
    std::int32_t permissions = 0;
    bool permissionsSet = false;
};

class ToolsDocument {
public:
    ToolsDocument();
    ~ToolsDocument();
    ToolsDocument(const ToolsDocument&) = delete;
    ToolsDocument& operator=(const ToolsDocument&) = delete;

    std::shared_ptr<QPDF> pdf;
    // Documents whose pages were copied in; their streams are read when this
    // document is written.
    std::vector<std::shared_ptr<QPDF>> sources;
    std::optional<std::filesystem::path> passwordPending;
    std::optional<std::string> minimumVersion;
    bool compressStreams = false;
    SecuritySettings security;
    PdfAnnotationInfo annotationLook;
    std::vector<OutlineItem> outline;  // handle = index + 1
    std::vector<std::int32_t> outlineTop;
    bool outlineChanged = false;
    std::optional<SignatureRequest> signature;  // made when the document is written

    std::vector<QPDFObjectHandle> pages();
    // Writes the outline items into the document's catalogue.
    void applyOutline();
    // The file as written, signed when a signature was asked for; throws when it cannot be.
    std::vector<std::uint8_t> writeToMemory();
};

HandleRegistry<ToolsDocument>& toolsDocuments();

// Runs body on the document; an unknown handle or anything qpdf throws becomes
// a failure result.
template <typename Body>
std::int32_t withToolsDocument(PdfHandle handle, Body body) {
    std::shared_ptr<ToolsDocument> document = toolsDocuments().find(handle);
    if (!document) return pdfFail(kPdfErrorHandle, "no such document");
    try {
        return body(*document);
    } catch (const std::exception& e) {
        return pdfFail(kPdfErrorDocument, e.what());
    }
}

// A PDF text string from UTF-8.
QPDFObjectHandle pdfText(const std::string& utf8);
// A colour 0x00BBGGRR as an array of three numbers.
QPDFObjectHandle pdfColour(std::int32_t colour);

}  // namespace krv::pdf
