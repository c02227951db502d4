// A document of the PDF engine's tools library: an existing PDF file read, changed
// (pages added, document information, viewer settings, optimisation) and written again.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "frame/reportout/pdf_document_base.h"
#include "platform/kits/pdf/pdf_sdk_types.h"

namespace krv {

class PdfToolsDocument : public PdfDocumentBase {
public:
    ~PdfToolsDocument() override { DestroyDocument(); }

    void Close() override { Kill(); }
    void Kill() override;

    // A new engine document; `unicode` 1 says the texts handed in are UTF-16 already.
    std::uint8_t Initialise(std::optional<std::string_view> fileName = std::nullopt, std::uint8_t unicode = 0);
    std::uint8_t Read(bool takeOwnName, bool passwordOmitted, std::string_view fileName,
                      std::string_view password = {});
    std::int32_t PageCount();
    // Copies pages first to last (from 1; last -1 the source's last page) of `source` in
    // front of page `insertBefore` of this document (-1 appends).
    std::uint8_t InsertPages(PdfToolsDocument& source, std::int32_t insertBefore, std::int32_t firstPage,
                             std::int32_t lastPage);
    std::uint8_t Optimize(bool fonts, bool namedDestinations, bool streamCompression);

    std::uint8_t SetDocumentInfo(std::int32_t entry, std::string_view text);
    std::uint8_t SetTitle(std::string_view text) { return SetDocumentInfo(pdf::kInfoTitle, text); }
    std::uint8_t SetSubject(std::string_view text) { return SetDocumentInfo(pdf::kInfoSubject, text); }
    std::uint8_t SetAuthor(std::string_view text) { return SetDocumentInfo(pdf::kInfoAuthor, text); }
    std::uint8_t SetKeywords(std::string_view text) { return SetDocumentInfo(pdf::kInfoKeywords, text); }
    std::uint8_t SetCreator(std::string_view text) { return SetDocumentInfo(pdf::kInfoCreator, text); }

    std::uint8_t SetSpecVersion(std::int32_t version, std::int32_t unused = 0);
    std::uint8_t SetPageLayout(std::int32_t layout);
    std::uint8_t SetPageMode(std::int32_t mode);
    std::uint8_t SetViewerPreferences(std::int32_t preferences);
    std::uint8_t SetAnnotsInfo(const pdf::PdfAnnotationInfo& info);

    // Writes the document; with keep 0 the engine lets the document go. Show -1 opens
    // nothing afterwards.
    std::uint8_t Write(bool takeOwnName, std::int32_t show, std::int32_t flags, std::int32_t keep,
                       std::string_view name);
};

}  // namespace krv
