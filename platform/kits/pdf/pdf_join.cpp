#include "platform/kits/pdf/pdf_join.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>

#include "platform/kits/pdf/pdf_error.h"
#include "platform/kits/pdf/pdf_joined_file.h"
#include "platform/kits/pdf/pdf_joined_page_tree.h"
#include "platform/kits/pdf/pdf_object_file.h"
#include "platform/kits/pdf/pdf_sdk_types.h"
#include "platform/runtime/core/temp_folder.h"

namespace krv::pdf {

using syntax::Entry;
using syntax::isKeyword;
using syntax::Lexer;
using syntax::Token;

namespace {

constexpr int kMaxTreeDepth = 64;
constexpr std::size_t kNoLeaf = SIZE_MAX;
// What a page takes from the page-tree nodes above it when it does not say it itself.
constexpr std::string_view kInheritable[] = {"Resources", "MediaBox", "CropBox", "Rotate"};

struct Leaf {
    std::uint32_t number = 0;
    std::vector<Entry> inherited;  // from the nodes above, in the same file
    std::uint32_t parent = 0;      // the joined file's node it goes under
};

// A reason to stop, with the code it is reported under.
struct Failure {
    std::int32_t code;
    std::string text;
};

// The version a file's header states ("1.5"); nothing when it has no PDF header.
std::optional<std::string> headerVersion(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    char header[16] = {};
    in.read(header, sizeof header);
    return syntax::headerVersion(std::string_view(header, static_cast<std::size_t>(in.gcount())));
}

// One file's pages and objects, copied into the output under new numbers.
class PartCopy {
public:
    PartCopy(const ObjectFile& file, const std::string& name) : file_(file), name_(name) {}

    // Finds the catalogue and the pages; numbers every other object in the joined file.
    std::optional<Failure> plan(bool keepInformation, JoinedFile& joined) {
        const Entry* root = syntax::findEntry(file_.trailer(), "Root");
        std::optional<syntax::Reference> catalog = root ? syntax::referenceIn(file_.bytes(), *root) : std::nullopt;
        std::optional<std::vector<Entry>> entries = catalog ? file_.dictionary(catalog->number) : std::nullopt;
        const Entry* pages = entries ? syntax::findEntry(*entries, "Pages") : nullptr;
        std::optional<syntax::Reference> tree = pages ? syntax::referenceIn(file_.bytes(), *pages) : std::nullopt;
        if (!tree) return damaged("no catalogue with a page tree");
        for (const Entry& entry : *entries) {
            if (entry.key != "Type" && entry.key != "Pages") {
                return Failure{kPdfErrorNotSupported,
                               name_ + ": its catalogue holds /" + entry.key + ", which a join would lose"};
            }
        }
        newNumbers_.assign(file_.size(), 0);
        leafIndex_.assign(file_.size(), kNoLeaf);
        std::vector<bool> seen(file_.size(), false);
        if (std::optional<Failure> failure = collect(tree->number, {}, 0, seen)) return failure;
        // What pointed at the catalogue or a node of the page tree points at the joined file's.
        for (std::size_t n = 0; n < file_.size(); ++n) {
            if (seen[n] && leafIndex_[n] == kNoLeaf) newNumbers_[n] = JoinedFile::kPageTree;
        }
        if (catalog->number < file_.size()) newNumbers_[catalog->number] = JoinedFile::kCatalog;
        const Entry* info = syntax::findEntry(file_.trailer(), "Info");
        std::optional<syntax::Reference> infoObject = info ? syntax::referenceIn(file_.bytes(), *info) : std::nullopt;
        for (std::uint32_t n = 1; n < file_.size(); ++n) {
            // Another file's information goes, unless it is one of the pages as well.
            const bool dropped = !keepInformation && infoObject && n == infoObject->number && leafIndex_[n] == kNoLeaf;
            if (file_.inUse(n) && newNumbers_[n] == 0 && !dropped) newNumbers_[n] = joined.newNumber();
        }
        if (keepInformation && info) {
            if (!syntax::appendRenumbered(file_.bytes(), info->begin, info->end, newNumbers_, information_)) {
                return damaged("the document information is damaged");
            }
        }
        return std::nullopt;
    }

    // Writes every object but the catalogue and the page-tree nodes, the pages going into
    // `tree` in their order.
    std::optional<Failure> copy(JoinedFile& joined, JoinedPageTree& tree) {
        for (Leaf& leaf : leaves_) leaf.parent = tree.add(newNumbers_[leaf.number]);
        for (std::uint32_t n = 1; n < file_.size(); ++n) {
            if (newNumbers_[n] < JoinedFile::kFirstNumbered) continue;  // left out, or the joined file's own
            std::optional<Failure> failure = leafIndex_[n] != kNoLeaf ? copyPage(joined, n) : copyObject(joined, n);
            if (failure) return failure;
        }
        return std::nullopt;
    }

    // The trailer's /Info value in the joined file; empty when there is none to keep.
    const std::string& information() const { return information_; }

private:
    Failure damaged(const std::string& what) const { return Failure{kPdfErrorFileRead, name_ + ": " + what}; }

    // Walks the page tree from `node`, listing the pages in order.
    std::optional<Failure> collect(std::uint32_t node, std::vector<Entry> inherited, int depth,
                                   std::vector<bool>& seen) {
        if (depth > kMaxTreeDepth || node >= file_.size() || seen[node]) return damaged("the page tree is damaged");
        seen[node] = true;
        std::optional<std::vector<Entry>> entries = file_.dictionary(node);
        const Entry* type = entries ? syntax::findEntry(*entries, "Type") : nullptr;
        std::optional<std::string> kind = type ? syntax::nameIn(file_.bytes(), *type) : std::nullopt;
        if (kind == "Page") {
            leafIndex_[node] = leaves_.size();
            leaves_.push_back(Leaf{node, std::move(inherited)});
            return std::nullopt;
        }
        if (kind != "Pages") return damaged("the page tree is damaged");
        for (const Entry& entry : *entries) {
            for (std::string_view key : kInheritable) {
                if (entry.key != key) continue;
                std::erase_if(inherited, [&](const Entry& held) { return held.key == key; });
                inherited.push_back(entry);
            }
        }
        const Entry* kids = syntax::findEntry(*entries, "Kids");
        std::optional<std::vector<syntax::Reference>> children =
            kids ? syntax::referencesIn(file_.bytes(), *kids) : std::nullopt;
        if (!children) return damaged("the page tree is damaged");
        for (const syntax::Reference& child : *children) {
            if (std::optional<Failure> failure = collect(child.number, inherited, depth + 1, seen)) return failure;
        }
        return std::nullopt;
    }

    bool renumbered(std::size_t begin, std::size_t end, std::string& out) const {
        return syntax::appendRenumbered(file_.bytes(), begin, end, newNumbers_, out);
    }

    // A page under the joined file's page tree, with what it inherited stated on it.
    std::optional<Failure> copyPage(JoinedFile& joined, std::uint32_t n) {
        const Leaf& leaf = leaves_[leafIndex_[n]];
        std::optional<std::vector<Entry>> entries = file_.dictionary(n);
        if (!entries) return damaged("page object " + std::to_string(n) + " is damaged");
        std::string text = "<< /Parent " + std::to_string(leaf.parent) + " 0 R";
        bool whole = true;
        for (const Entry& entry : *entries) {
            if (entry.key == "Parent") continue;
            text += "\n   ";
            whole = whole && renumbered(entry.keyBegin, entry.end, text);
        }
        for (const Entry& entry : leaf.inherited) {
            if (syntax::findEntry(*entries, entry.key)) continue;
            text += "\n   ";
            whole = whole && renumbered(entry.keyBegin, entry.end, text);
        }
        if (!whole) return damaged("page object " + std::to_string(n) + " is damaged");
        text += "\n>>\nendobj\n";
        joined.beginObject(newNumbers_[n]);
        joined.write(text);
        return std::nullopt;
    }

    // Any other object as it stands, a stream's bytes untouched.
    std::optional<Failure> copyObject(JoinedFile& joined, std::uint32_t n) {
        const std::string_view bytes = file_.bytes();
        std::optional<std::size_t> body = file_.objectBody(n);
        if (!body) return damaged("object " + std::to_string(n) + " is not where the table says");
        Lexer lexer(bytes, *body);
        std::string text;
        if (!syntax::skipValue(lexer) || !renumbered(*body, lexer.position(), text)) {
            return damaged("object " + std::to_string(n) + " is damaged");
        }
        const std::size_t valueEnd = lexer.position();
        const Token after = lexer.next();
        const bool isStream = isKeyword(after, "stream");
        std::string_view streamBytes;
        if (isStream) {
            std::optional<std::string_view> data = streamData(*body, after.end);
            if (!data) return damaged("the stream of object " + std::to_string(n) + " is damaged");
            streamBytes = *data;
            lexer.seek(static_cast<std::size_t>(streamBytes.data() + streamBytes.size() - bytes.data()));
            if (!isKeyword(lexer.next(), "endstream")) {
                return damaged("the stream of object " + std::to_string(n) + " is damaged");
            }
        } else {
            lexer.seek(valueEnd);
        }
        if (!isKeyword(lexer.next(), "endobj")) return damaged("object " + std::to_string(n) + " is damaged");
        joined.beginObject(newNumbers_[n]);
        joined.write(text);
        if (isStream) {
            joined.write("\nstream\n");
            joined.write(streamBytes);
            joined.write("\nendstream");
        }
        joined.write("\nendobj\n");
        return std::nullopt;
    }

    // The bytes of the stream whose dictionary starts at `body` and whose keyword "stream"
    // ends at `keywordEnd`, as long as its /Length says.
    std::optional<std::string_view> streamData(std::size_t body, std::size_t keywordEnd) const {
        const std::string_view bytes = file_.bytes();
        Lexer lexer(bytes, body);
        std::optional<std::vector<Entry>> entries = syntax::readDictionary(lexer);
        const Entry* length = entries ? syntax::findEntry(*entries, "Length") : nullptr;
        if (!length) return std::nullopt;
        const std::optional<std::int64_t> size = file_.integer(*length);
        std::size_t start = keywordEnd;
        if (start < bytes.size() && bytes[start] == '\r') ++start;
        if (start < bytes.size() && bytes[start] == '\n') ++start;
        if (!size || *size < 0 || start == keywordEnd || static_cast<std::uint64_t>(*size) > bytes.size() - start) {
            return std::nullopt;
        }
        return bytes.substr(start, static_cast<std::size_t>(*size));
    }

    const ObjectFile& file_;
    std::string name_;
    std::vector<std::uint32_t> newNumbers_;  // by old number; 0: left out
    std::vector<std::size_t> leafIndex_;     // by old number: the page's place in leaves_
    std::vector<Leaf> leaves_;
    std::string information_;
};

std::optional<Failure> joinInto(const std::vector<std::filesystem::path>& parts, JoinedFile& joined) {
    std::string version = "1.4";
    for (const std::filesystem::path& part : parts) {
        std::optional<std::string> stated = headerVersion(part);
        if (!stated) return Failure{kPdfErrorFileRead, part.string() + " is not a PDF file"};
        version = std::max(version, *stated);
    }
    joined.write("%PDF-" + version + "\n%\xb5\xed\xae\xfb\n");
    JoinedPageTree tree(joined);
    std::string information;
    for (std::size_t n = 0; n < parts.size(); ++n) {
        std::string error;
        std::optional<ObjectFile> file = ObjectFile::read(parts[n], error);
        if (!file) return Failure{kPdfErrorFileRead, error};
        PartCopy part(*file, parts[n].string());
        if (std::optional<Failure> failure = part.plan(n == 0, joined)) return failure;
        if (std::optional<Failure> failure = part.copy(joined, tree)) return failure;
        if (n == 0) information = part.information();
    }
    tree.finish();
    joined.finish(information);
    return std::nullopt;
}

}  // namespace

std::int32_t joinPdfFiles(const std::vector<std::filesystem::path>& parts, const std::filesystem::path& target) {
    if (parts.empty()) return pdfFail(kPdfErrorArgument, "no files to join");
    std::FILE* file = std::fopen(target.c_str(), "wb");
    if (!file) return pdfFail(kPdfErrorFileWrite, "cannot write " + target.string() + ": " + std::strerror(errno));
    // The cross-reference table waits in the temporary folder, or beside the target when
    // none can be written there.
    std::string error;
    std::optional<JoinedFile> joined;
    const std::filesystem::path beside = target.has_parent_path() ? target.parent_path() : ".";
    for (const std::filesystem::path& folder : {tempFolderBase(), beside})
        if (!joined && !folder.empty()) joined = JoinedFile::create(file, folder, error);
    std::optional<Failure> failure = joined ? joinInto(parts, *joined) : Failure{kPdfErrorFileWrite, error};
    const bool closed = std::fclose(file) == 0;
    if (!failure && (joined->failed() || !closed))
        failure = Failure{kPdfErrorFileWrite, "cannot write " + target.string()};
    if (!failure) return kPdfOk;
    std::error_code ignored;  // the partial file goes; a file already gone needs nothing
    std::filesystem::remove(target, ignored);
    return pdfFail(failure->code, failure->text);
}

}  // namespace krv::pdf
