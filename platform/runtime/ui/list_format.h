#pragma once
// The format text of a list: one entry per column, optionally gathered under group headers.
//
//   column  := width justification ['(' indent ')'] flags ['~' header '~' [justification ['(' indent ')']]]
//              ['@' picture '@'] flags
//   group   := '[' column... ']' flags ['~' header '~' [justification ['(' indent ')']]]
//   justification := 'L' | 'R' | 'C' | 'D'
//   flags   := '|' right border, 'M' resizable, '*' four colours, 'Y' style, 'P' tip,
//              'I' icon, 'J' transparent icon, '_' underline, 'F' fixed, '/' new line
//
// Each column reads from the row: its value, then four colours ('*': normal foreground,
// normal background, selected foreground, selected background), then an icon number
// ('I' or 'J'), then a style number ('Y'), then a tip ('P').
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace krv::ui {

struct Justification {
    char side = 'L';     // L, R, C or D
    int indent = 0;
    bool hasIndent = false;
};

struct ListColumn {
    int width = 0;
    Justification justification;
    std::string flags;            // as written, in order
    bool hasHeader = false;
    std::string header;
    std::optional<Justification> headerJustification;
    std::string picture;          // "@s15": the picture without its closing '@'; empty when none
    int group = 0;                // 1-based group it belongs to, 0 when none
    int firstField = 0;           // 0-based position of the column's value in the row

    bool hasFlag(char flag) const { return flags.find(flag) != std::string::npos; }
    bool colours() const { return hasFlag('*'); }
    bool icon() const { return hasFlag('I') || hasFlag('J'); }
    bool style() const { return hasFlag('Y'); }
    bool tip() const { return hasFlag('P'); }
    bool resizable() const { return hasFlag('M'); }
    bool rightBorder() const { return hasFlag('|'); }
    int fieldCount() const { return 1 + (colours() ? 4 : 0) + (icon() ? 1 : 0) + (style() ? 1 : 0) + (tip() ? 1 : 0); }
    // Positions of the extra fields, -1 when the column has none.
    int colourField() const { return colours() ? firstField + 1 : -1; }
    int iconField() const { return icon() ? firstField + 1 + (colours() ? 4 : 0) : -1; }
    int styleField() const { return style() ? firstField + 1 + (colours() ? 4 : 0) + (icon() ? 1 : 0) : -1; }
    int tipField() const { return tip() ? firstField + fieldCount() - 1 : -1; }
};

struct ListGroup {
    int width = 0;  // the group's own width, "(191)" after its closing bracket; 0 when not given
    std::string flags;
    bool hasHeader = false;
    std::string header;
    std::optional<Justification> headerJustification;
    int firstColumn = 0;   // 1-based
    int lastColumn = 0;
};

class ListFormat {
public:
    // Empty with a message in `error` when the text is not a valid format.
    static std::optional<ListFormat> parse(std::string_view text, std::string* error = nullptr);

    std::string text() const;   // the format written back, with any changed widths and headers
    int fieldsPerRow() const;   // row fields the columns read

    std::vector<ListColumn> columns;   // column n is columns[n - 1]
    std::vector<ListGroup> groups;
};

}  // namespace krv::ui
