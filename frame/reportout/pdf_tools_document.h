// A document of the PDF engine's tools library: an existing PDF file read, changed
// (pages added, document information, viewer settings, bookmarks, watermarks,
// annotations, an overlay, protection, optimisation) and written again.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "frame/reportout/pdf_annotation_list.h"
#include "frame/reportout/pdf_bookmark_list.h"
#include "frame/reportout/pdf_document_base.h"
#include "frame/reportout/pdf_watermark_list.h"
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

    // Replaces the bookmarks with the rows, nested by their levels.
    std::uint8_t SetBookmarks(const PdfBookmarkQueue& rows);
    // A watermark on every page its placement chooses; for placement 5 on `page` (from 1).
    std::uint8_t AddTextWatermark(const PdfWatermarkRow& row, std::int32_t page);
    std::uint8_t AddImageWatermark(const PdfWatermarkRow& row, std::int32_t page);
    // The annotation or action of the row on `page` (from 1) within `rect`.
    std::uint8_t AddAnnotation(const PdfAnnotationRow& row, std::int32_t page, const pdf::PdfRect& rect);

    // Protects the document when it is written: level 1 (40 or 128-bit key), 2 (128) or
    // 3 (256); a key length of 0 means 128. A blank owner password becomes a random one,
    // so that the user password never grants the owner's rights.
    std::uint8_t SetSecurity(std::string_view userPassword, std::string_view ownerPassword, std::int32_t level,
                             std::int32_t keyLength, std::int32_t permissions);
    // Places the pages of another PDF on this document's pages. Pattern 0 one to one, 1
    // the overlay's last page repeated, 2 the overlay's pages repeated from its first; an
    // overlay of as many pages as the document or more is always one to one.
    std::uint8_t Overlay(std::string_view overlayFile, std::string_view password, std::int32_t pattern,
                         std::int32_t alignment);
    // Signs the document when it is written, with a certificate the engine loaded or a
    // certificate file; page -1 is the last page.
    std::uint8_t SignWithCertificate(std::string_view reason, std::string_view location, std::string_view contact,
                                     std::string_view image, std::int32_t certificate, std::int32_t page,
                                     std::int32_t flags, const pdf::PdfRect& rect);
    std::uint8_t SignWithPfx(std::string_view certificateFile, std::string_view password, std::string_view reason,
                             std::string_view location, std::string_view contact, std::string_view image,
                             std::int32_t page, std::int32_t flags, const pdf::PdfRect& rect);

    // Writes the document; with keep 0 the engine lets the document go. Show -1 opens
    // nothing afterwards.
    std::uint8_t Write(bool takeOwnName, std::int32_t show, std::int32_t flags, std::int32_t keep,
                       std::string_view name);

private:
    // The page (from 0) a signature goes on: page - 1, or the last page for -1.
    std::optional<std::int32_t> signaturePage(std::int32_t page);
    // The signature's texts clipped, as UTF-16 from the document's code page whatever
    // UNICODE says; nothing when one of them does not convert.
    std::optional<std::vector<std::u16string>> signatureTexts(std::initializer_list<std::string_view> texts) const;
};

}  // namespace krv
