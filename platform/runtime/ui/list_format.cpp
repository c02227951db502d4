/*
 * Reads and writes the format text of a list. FormatReader walks the text once with a single
 * cursor, reading columns that stand alone or sit inside a bracketed group. A failing step leaves
 * a message in message_, and fail turns it into the caller's error together with the 1-based
 * position. Once the whole text is read, each column gets its first field from the field counts of
 * the columns before it. text writes the columns and groups back in the same order.
 */
#include "platform/runtime/ui/list_format.h"

#include <cctype>

namespace krv::ui {

namespace {

constexpr std::string_view columnFlags = "|M*YPIJ_F/";

class FormatReader {
public:
    explicit FormatReader(std::string_view text) : text_(text) {}

    // A group's first column is known before its columns are read and its last only after its ']',
    // so "[]" fails as a group holding no column. Columns read inside the brackets get the group's
    // 1-based number.
    std::optional<ListFormat> read(std::string* error) {
        ListFormat format;
        while (pos_ < text_.size()) {
            if (peek() == '[') {
                ++pos_;
                ListGroup group;
                group.firstColumn = static_cast<int>(format.columns.size()) + 1;
                int groupNumber = static_cast<int>(format.groups.size()) + 1;
                while (pos_ < text_.size() && peek() != ']') {
                    if (!readColumn(format, groupNumber)) return fail(error);
                }
                if (pos_ >= text_.size()) return fail(error, "a group opened with '[' is not closed");
                ++pos_;
                group.lastColumn = static_cast<int>(format.columns.size());
                if (group.lastColumn < group.firstColumn) return fail(error, "a group holds no column");
                if (pos_ < text_.size() && peek() == '(') {
                    ++pos_;
                    if (!readNumber(group.width) || pos_ >= text_.size() || peek() != ')')
                        return fail(error, "a group's width must be a number in parentheses");
                    ++pos_;
                }
                readFlags(group.flags);
                if (!readHeader(group.hasHeader, group.header, group.headerJustification)) return fail(error);
                readFlags(group.flags);
                format.groups.push_back(group);
            } else if (!readColumn(format, 0)) {
                return fail(error);
            }
        }
        // With "10L*20RI" the first column takes fields 0 to 4 (its value and four colours), so
        // the second has its value at 5 and its icon at 6.
        int field = 0;
        for (auto& column : format.columns) {
            column.firstField = field;
            field += column.fieldCount();
        }
        return format;
    }

private:
    char peek() const { return text_[pos_]; }

    // A message set by the step that failed is kept when no new one is given.
    std::optional<ListFormat> fail(std::string* error, std::string message = {}) {
        if (!message.empty()) message_ = std::move(message);
        if (error) *error = "Invalid list format at position " + std::to_string(pos_ + 1) + ": " + message_;
        return std::nullopt;
    }

    // Returns false with no message when no digit is there, so the caller can name what it
    // expected. The bound of 100000 stops value before an int could overflow.
    bool readNumber(int& value) {
        std::size_t start = pos_;
        value = 0;
        while (pos_ < text_.size() && std::isdigit(static_cast<unsigned char>(peek()))) {
            value = value * 10 + (peek() - '0');
            if (value > 100000) { message_ = "number too large"; return false; }
            ++pos_;
        }
        return pos_ > start;
    }

    // Callers check that a character remains before calling, because peek reads without a bound
    // check. The side letter is accepted in either case and stored upper case.
    bool readJustification(Justification& j) {
        char c = static_cast<char>(std::toupper(static_cast<unsigned char>(peek())));
        if (c != 'L' && c != 'R' && c != 'C' && c != 'D') return false;
        j.side = c;
        ++pos_;
        if (pos_ < text_.size() && peek() == '(') {
            ++pos_;
            if (!readNumber(j.indent) || pos_ >= text_.size() || peek() != ')') {
                message_ = "indent must be a number in parentheses";
                return false;
            }
            ++pos_;
            j.hasIndent = true;
        }
        return true;
    }

    void readFlags(std::string& flags) {
        while (pos_ < text_.size() && columnFlags.find(peek()) != std::string_view::npos) flags += text_[pos_++];
    }

    // A missing header is no error. A letter after the closing '~' that is not a side is left for
    // the flags; only an indent that began and then failed, having moved the cursor, fails the
    // column.
    bool readHeader(bool& has, std::string& header, std::optional<Justification>& j) {
        if (pos_ >= text_.size() || peek() != '~') return true;
        std::size_t close = text_.find('~', pos_ + 1);
        if (close == std::string_view::npos) { message_ = "a header opened with '~' is not closed"; return false; }
        header = std::string(text_.substr(pos_ + 1, close - pos_ - 1));
        has = true;
        pos_ = close + 1;
        if (pos_ < text_.size()) {
            Justification hj;
            std::size_t save = pos_;
            if (readJustification(hj)) j = hj;
            else if (!message_.empty() && pos_ != save) return false;
        }
        return true;
    }

    bool readColumn(ListFormat& format, int group) {
        ListColumn column;
        column.group = group;
        if (!readNumber(column.width)) {
            // Keeps a message already set, such as "number too large", rather than replacing it
            // with the general one.
            if (message_.empty()) message_ = "a column must start with its width";
            return false;
        }
        if (pos_ >= text_.size() || !readJustification(column.justification)) {
            if (message_.empty()) message_ = "justification L, R, C or D expected after the width";
            return false;
        }
        readFlags(column.flags);
        if (!readHeader(column.hasHeader, column.header, column.headerJustification)) return false;
        readFlags(column.flags);
        // The picture is stored with its opening '@' but not its closing one, which text adds
        // back.
        if (pos_ < text_.size() && peek() == '@') {
            std::size_t close = text_.find('@', pos_ + 1);
            if (close == std::string_view::npos) { message_ = "a picture opened with '@' is not closed"; return false; }
            column.picture = std::string(text_.substr(pos_, close - pos_));
            pos_ = close + 1;
        }
        readFlags(column.flags);
        format.columns.push_back(std::move(column));
        return true;
    }

    std::string_view text_;
    std::size_t pos_ = 0;
    std::string message_;
};

void writeJustification(std::string& out, const Justification& j) {
    out += j.side;
    if (j.hasIndent) out += "(" + std::to_string(j.indent) + ")";
}

void writeHeader(std::string& out, bool has, const std::string& header, const std::optional<Justification>& j) {
    if (!has) return;
    out += "~" + header + "~";
    if (j) writeJustification(out, *j);
}

}  // namespace

std::optional<ListFormat> ListFormat::parse(std::string_view text, std::string* error) {
    return FormatReader(text).read(error);
}

int ListFormat::fieldsPerRow() const {
    int n = 0;
    for (const auto& column : columns) n += column.fieldCount();
    return n;
}

// Column flags are written together right after the justification, so "10L~A~M" comes back as
// "10LM~A~", which reads back to the same format. A group's width is written only when it is above
// 0.
std::string ListFormat::text() const {
    std::string out;
    std::size_t g = 0;
    for (std::size_t i = 0; i < columns.size(); ++i) {
        int number = static_cast<int>(i) + 1;
        if (g < groups.size() && groups[g].firstColumn == number) out += "[";
        const ListColumn& c = columns[i];
        out += std::to_string(c.width);
        writeJustification(out, c.justification);
        out += c.flags;
        writeHeader(out, c.hasHeader, c.header, c.headerJustification);
        if (!c.picture.empty()) out += c.picture + "@";
        if (g < groups.size() && groups[g].lastColumn == number) {
            out += "]";
            if (groups[g].width > 0) out += "(" + std::to_string(groups[g].width) + ")";
            out += groups[g].flags;
            writeHeader(out, groups[g].hasHeader, groups[g].header, groups[g].headerJustification);
            ++g;
        }
    }
    return out;
}

}  // namespace krv::ui
