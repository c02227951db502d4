/*
 * Builds an incremental update to an already written PDF that adds a signature. appendSignature
 * opens the written bytes with QPDF and adds the widget, field and signature objects. It then
 * serialises by hand every new object and every changed existing one, encrypted through
 * UpdateEncryption, followed by a cross-reference section and a trailer that points back at the
 * previous section. The signature dictionary is written with a fixed-width /ByteRange placeholder
 * and a zero-filled /Contents, so that offsets are known before signing. Afterwards the byte range
 * is patched, the covered bytes are signed and the hex signature is written into the reserved
 * space.
 */
#include "platform/kits/pdf/signed_update.h"

#include <qpdf/QPDF.hh>
#include <qpdf/QPDFPageObjectHelper.hh>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <map>
#include <optional>

#include "platform/kits/pdf/signature_appearance.h"
#include "platform/kits/pdf/signing_certificate.h"
#include "platform/kits/pdf/update_encryption.h"

namespace krv::pdf {

namespace {

// Room for the signature beyond the certificates it carries.
constexpr std::size_t signatureRoom = 8192;
// Each number slot is ten digits wide, so a real byte range with offsets of up to ten digits can
// replace it without shifting later bytes.
constexpr std::string_view byteRangePlaceholder = "[0 0000000000 0000000000 0000000000]";

struct Moment {
    std::string pdfDate;  // D:YYYYMMDDHHmmSS+00'00'
    std::string shown;    // YYYY-MM-DD HH:MM:SS UTC
};

Moment now() {
    // UTC is used so that the PDF date can carry a fixed +00'00' offset.
    std::time_t t = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm utc{};
    gmtime_r(&t, &utc);
    char date[32], shown[32];
    std::strftime(date, sizeof date, "D:%Y%m%d%H%M%S+00'00'", &utc);
    std::strftime(shown, sizeof shown, "%Y-%m-%d %H:%M:%S UTC", &utc);
    return {date, shown};
}

// Where the file's last cross-reference section starts.
std::optional<std::size_t> lastCrossReference(const std::vector<std::uint8_t>& file) {
    std::string_view text(reinterpret_cast<const char*>(file.data()), file.size());
    // The last startxref is the one a reader follows. The 9 skipped characters are the keyword
    // itself, and sscanf skips the line break after it.
    std::size_t at = text.rfind("startxref");
    if (at == std::string_view::npos) return std::nullopt;
    std::size_t offset = 0;
    if (std::sscanf(std::string(text.substr(at + 9, 24)).c_str(), "%zu", &offset) != 1) return std::nullopt;
    return offset;
}

QPDFObjectHandle rectangle(const PdfRect& r) {
    QPDFObjectHandle array = QPDFObjectHandle::newArray();
    // The corners are ordered so that the array is lower-left then upper-right, whichever way
    // round the caller gave left, right, top and bottom.
    for (double v :
         {std::min(r.left, r.right), std::min(r.top, r.bottom), std::max(r.left, r.right), std::max(r.top, r.bottom)}) {
        array.appendItem(QPDFObjectHandle::newReal(v, 2));
    }
    return array;
}

// The signature's look: a form drawn the size of the rectangle, or an empty form.
QPDFObjectHandle appearance(QPDF& pdf, const SignatureRequest& request, const Moment& moment, double width,
                            double height, std::shared_ptr<QPDF>& drawnPdf, std::vector<std::uint8_t>& drawn,
                            std::string& error) {
    // An empty rectangle gets a form with a zero box, so the widget still has an appearance but
    // shows nothing.
    if (width <= 0 || height <= 0) {
        QPDFObjectHandle form = QPDFObjectHandle::newStream(&pdf, "");
        form.replaceDict(QPDFObjectHandle::parse("<< /Type /XObject /Subtype /Form /BBox [0 0 0 0] >>"));
        return form;
    }
    std::vector<std::string> lines{"Digitally signed by " + request.certificate->signerName(), "Date: " + moment.shown};
    if (!request.reason.empty()) lines.push_back("Reason: " + request.reason);
    if (!request.location.empty()) lines.push_back("Location: " + request.location);
    if (!request.contact.empty()) lines.push_back("Contact: " + request.contact);
    drawn = drawSignatureAppearance(width, height, lines, request.picture, error);
    // An uninitialised handle tells the caller that drawing failed, with the message already in
    // error.
    if (drawn.empty()) return {};
    // drawnPdf and drawn are handed back to the caller, so the drawn file and its bytes outlive
    // this function while the copied form is in use.
    drawnPdf = std::make_shared<QPDF>();
    drawnPdf->processMemoryFile("signature", reinterpret_cast<const char*>(drawn.data()), drawn.size());
    return pdf.copyForeignObject(QPDFPageObjectHelper(drawnPdf->getAllPages().front()).getFormXObjectForPage());
}

// One object of the update as it is written into the file.
std::string objectText(QPDFObjectHandle object, const UpdateEncryption& encryption) {
    const QPDFObjGen owner = object.getObjGen();
    std::string text = std::to_string(owner.getObj()) + " " + std::to_string(owner.getGen()) + " obj\n";
    if (object.isStream()) {
        std::shared_ptr<Buffer> raw = object.getRawStreamData();
        // Stream data goes through the file's encryption for this object's number. /Length is then
        // set from the bytes actually written.
        std::string data = encryption.streamData(
            std::string_view(reinterpret_cast<const char*>(raw->getBuffer()), raw->getSize()), owner);
        QPDFObjectHandle dictionary = object.getDict();
        dictionary.replaceKey("/Length", QPDFObjectHandle::newInteger(static_cast<long long>(data.size())));
        text += encryption.valueText(dictionary, owner) + "\nstream\n" + data + "\nendstream";
    } else {
        text += encryption.valueText(object, owner);
    }
    return text + "\nendobj\n";
}

// The cross-reference section of the objects at their offsets, in runs of consecutive numbers.
std::string crossReference(const std::map<int, std::pair<int, std::size_t>>& offsets) {
    std::string text = "xref\n";
    for (auto run = offsets.begin(); run != offsets.end();) {
        auto end = run;
        int next = run->first;
        while (end != offsets.end() && end->first == next) ++end, ++next;
        text += std::to_string(run->first) + " " + std::to_string(next - run->first) + "\n";
        for (; run != end; ++run) {
            char entry[24];
            // Each entry is a ten-digit offset, a five-digit generation, n and CR LF, 20 bytes in
            // all. The map value holds the generation first and the offset second.
            std::snprintf(entry, sizeof entry, "%010zu %05d n\r\n", run->second.second, run->second.first);
            text += entry;
        }
    }
    return text;
}

}  // namespace

// Zeroes the password so that its characters do not stay in memory after the object is gone.
WrittenFileOpening::~WrittenFileOpening() { std::fill(password.begin(), password.end(), '\0'); }

std::vector<std::uint8_t> appendSignature(const std::vector<std::uint8_t>& written, const SignatureRequest& request,
                                          const WrittenFileOpening& opening, std::string& error) {
    QPDF pdf;
    pdf.setSuppressWarnings(true);
    // With hexKey set, the password text is taken as the file's key in hex rather than as a user
    // password.
    pdf.setPasswordIsHexKey(opening.hexKey);
    pdf.processMemoryFile("written", reinterpret_cast<const char*>(written.data()), written.size(),
                          opening.password.c_str());
    const UpdateEncryption encryption(pdf);
    std::vector<QPDFObjectHandle> pages = pdf.getAllPages();
    // The offset of the last cross-reference section. The update's trailer points back to it
    // through /Prev.
    std::optional<std::size_t> previous = lastCrossReference(written);
    if (request.page < 0 || request.page >= static_cast<std::int32_t>(pages.size()) || !previous) {
        error = !previous ? "the written document has no cross-reference" : "the document has no such page";
        return {};
    }
    // Objects made from here on get numbers of at least the old /Size, which is how the new
    // objects are picked out later.
    const int firstNew = pdf.getTrailer().getKey("/Size").getIntValueAsInt();
    const Moment moment = now();
    QPDFObjectHandle page = pages[request.page];
    const PdfRect& r = request.rect;
    std::shared_ptr<QPDF> drawnPdf;
    std::vector<std::uint8_t> drawn;
    // Width and height are taken as absolute values, so a rectangle given with its top below its
    // bottom still draws.
    QPDFObjectHandle look = appearance(pdf, request, moment, std::abs(r.right - r.left), std::abs(r.bottom - r.top),
                                       drawnPdf, drawn, error);
    if (!look.isInitialized()) return {};

    QPDFObjectHandle signature = pdf.makeIndirectObject(QPDFObjectHandle::newDictionary());  // written by hand
    QPDFObjectHandle widget = pdf.makeIndirectObject(
        QPDFObjectHandle::parse("<< /Type /Annot /Subtype /Widget /FT /Sig /F 132 >>"));  // printed, locked
    QPDFObjectHandle appearances = QPDFObjectHandle::newDictionary();
    appearances.replaceKey("/N", look);
    widget.replaceKey("/AP", appearances);
    widget.replaceKey("/Rect", rectangle(r));
    widget.replaceKey("/P", page);
    widget.replaceKey("/V", signature);

    // What already refers to the page's annotations and the form's fields is rewritten too.
    std::vector<QPDFObjectHandle> changed{page, pdf.getRoot()};
    // A new array copies the old annotations and adds the widget, so the page, which is rewritten
    // anyway, carries the whole list.
    QPDFObjectHandle annotations = QPDFObjectHandle::newArray();
    if (QPDFObjectHandle old = page.getKey("/Annots"); old.isArray()) {
        for (const QPDFObjectHandle& item : old.getArrayAsVector()) annotations.appendItem(item);
    }
    annotations.appendItem(widget);
    page.replaceKey("/Annots", annotations);
    QPDFObjectHandle form = pdf.getRoot().getKey("/AcroForm");
    // A direct AcroForm lives inside the root, which is rewritten already. Only an indirect one
    // needs its own entry.
    if (!form.isDictionary()) {
        form = QPDFObjectHandle::newDictionary();
        pdf.getRoot().replaceKey("/AcroForm", form);
    } else if (form.isIndirect()) {
        changed.push_back(form);
    }
    QPDFObjectHandle fields = form.getKey("/Fields");
    if (!fields.isArray()) {
        fields = QPDFObjectHandle::newArray();
        form.replaceKey("/Fields", fields);
    } else if (fields.isIndirect()) {
        changed.push_back(fields);
    }
    widget.replaceKey("/T",
                      QPDFObjectHandle::newUnicodeString("Signature" + std::to_string(fields.getArrayNItems() + 1)));
    fields.appendItem(widget);
    form.replaceKey("/SigFlags", QPDFObjectHandle::newInteger(3));  // signed, changes only appended

    std::map<int, QPDFObjectHandle> objects;
    for (QPDFObjectHandle& object : pdf.getAllObjects()) {
        // Every object numbered from firstNew on was made by this call. The map keeps them in
        // number order for writing.
        if (object.getObjectID() >= firstNew) objects[object.getObjectID()] = object;
    }
    // Changed objects keep their numbers, so the new cross-reference makes their new text replace
    // the old.
    for (QPDFObjectHandle& object : changed) objects[object.getObjectID()] = object;

    // Room in bytes for the DER signature. For example, 1500 bytes of certificates give 8192 +
    // 3000 = 11192 bytes, written as 22384 hex digits.
    const std::size_t contentsBytes = signatureRoom + 2 * request.certificate->certificateBytes();
    // A leading newline, when needed, makes the first object start on its own line. Its length is
    // counted in every offset below.
    std::string update = written.empty() || written.back() != '\n' ? "\n" : "";
    std::map<int, std::pair<int, std::size_t>> offsets;
    std::size_t byteRangeAt = 0, contentsAt = 0;
    for (auto& [id, object] : objects) {
        // Offsets are positions in the final file: the written bytes plus the update so far.
        offsets[id] = {object.getGeneration(), written.size() + update.size()};
        if (id != signature.getObjectID()) {
            update += objectText(object, encryption);
            continue;
        }
        // The dictionary's texts are encrypted as every string of the file; the signature
        // itself, in /Contents, never is.
        const QPDFObjGen owner = object.getObjGen();
        auto text = [&](const char* key, const std::string& utf8) {
            return utf8.empty() ? std::string()
                                : std::string(" ") + key + " " +
                                      encryption.stringText(QPDFObjectHandle::newUnicodeString(utf8), owner);
        };
        update += std::to_string(id) +
                  " 0 obj\n<< /Type /Sig /Filter /Adobe.PPKLite /SubFilter /adbe.pkcs7.detached "
                  "/ByteRange ";
        // The placeholder's start is recorded so that it can be overwritten in place once the real
        // offsets are known.
        byteRangeAt = written.size() + update.size();
        update += std::string(byteRangePlaceholder) + " /Contents ";
        // contentsAt points at the opening angle bracket of the hex string.
        contentsAt = written.size() + update.size();
        update += "<" + std::string(2 * contentsBytes, '0') + ">";
        update += text("/Name", request.certificate->signerName()) + text("/Reason", request.reason) +
                  text("/Location", request.location) + text("/ContactInfo", request.contact) +
                  text("/M", moment.pdfDate) + " >>\nendobj\n";
    }
    const std::size_t crossReferenceAt = written.size() + update.size();
    QPDFObjectHandle trailer = QPDFObjectHandle::newDictionary();
    // The size covers the highest number written, but never falls below the old size.
    trailer.replaceKey("/Size", QPDFObjectHandle::newInteger(std::max(firstNew, objects.rbegin()->first + 1)));
    for (const char* key : {"/Root", "/Info", "/ID", "/Encrypt"}) {
        if (pdf.getTrailer().hasKey(key)) trailer.replaceKey(key, pdf.getTrailer().getKey(key));
    }
    trailer.replaceKey("/Prev", QPDFObjectHandle::newInteger(static_cast<long long>(*previous)));
    update += crossReference(offsets) + "trailer\n" + trailer.unparse() + "\nstartxref\n" +
              std::to_string(crossReferenceAt) + "\n%%EOF\n";

    std::vector<std::uint8_t> file(written);
    file.insert(file.end(), update.begin(), update.end());
    // The 2 counts the two angle brackets, so the gap in the byte range is exactly the hex string
    // with its delimiters.
    const std::size_t contentsEnd = contentsAt + 2 * contentsBytes + 2;
    // Example: contentsAt 5000 with 22384 hex digits gives contentsEnd 27386 and the ranges [0
    // 5000 27386 rest], where rest is the byte count from there to the end.
    std::string byteRange = "[0 " + std::to_string(contentsAt) + " " + std::to_string(contentsEnd) + " " +
                            std::to_string(file.size() - contentsEnd) + "]";
    // Padding with spaces keeps the new text the same length as the placeholder, so no later
    // offset moves.
    byteRange.resize(byteRangePlaceholder.size(), ' ');
    std::copy(byteRange.begin(), byteRange.end(), file.begin() + static_cast<std::ptrdiff_t>(byteRangeAt));

    // The signed data is the whole file minus the contents string, in the order the byte range
    // lists it.
    std::vector<std::uint8_t> covered(file.begin(), file.begin() + static_cast<std::ptrdiff_t>(contentsAt));
    covered.insert(covered.end(), file.begin() + static_cast<std::ptrdiff_t>(contentsEnd), file.end());
    std::vector<std::uint8_t> der = request.certificate->signDetached(covered, error);
    if (der.empty()) return {};
    if (der.size() > contentsBytes) {
        error = "the signature does not fit the room kept for it";
        return {};
    }
    static constexpr char digits[] = "0123456789ABCDEF";
    std::string hex;
    // Upper-case hex, two digits per byte. Any unused room stays as zeros after the signature.
    for (std::uint8_t byte : der) hex += {digits[byte >> 4], digits[byte & 15]};
    // The +1 skips the opening angle bracket.
    std::copy(hex.begin(), hex.end(), file.begin() + static_cast<std::ptrdiff_t>(contentsAt + 1));
    return file;
}

}  // namespace krv::pdf
