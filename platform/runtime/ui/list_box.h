#pragma once
// The state of a list (and of the list behind a drop box or combo): its format, the rows it
// shows, the selected row, where the mouse went down and up, styles and icons.
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/runtime/ui/list_format.h"
#include "platform/runtime/ui/list_rows.h"

namespace krv::ui {

inline constexpr long defaultColour = -1;

// A list shows as many rows as its height holds below its header, each row listRowHeight
// dialog units high; a list without a height shows rowsWithoutHeight.
inline constexpr int listRowHeight = 10;
inline constexpr int listHeaderHeight = 10;
inline constexpr int rowsWithoutHeight = 12;
int rowsInView(int heightInDialogUnits);

struct ListStyle {
    std::string fontName;
    int fontSize = 0;
    int fontWeight = 400;   // 700 is bold
    long foreground = defaultColour;
    long background = defaultColour;
    long selectedForeground = defaultColour;
    long selectedBackground = defaultColour;
};

// One cell as a person sees it.
struct ListCell {
    std::string text;          // the value through the column's picture
    long foreground = defaultColour;
    long background = defaultColour;
    long selectedForeground = defaultColour;
    long selectedBackground = defaultColour;
    int icon = 0;              // icon number; 0 none
    std::string iconName;      // from the list's icon list
    int style = 0;
    std::string tip;
};

// Where on a list the mouse went down or up.
enum class ListZone { Nowhere, Header, Divider, Row };

class ListBox {
public:
    // Replaces the format; on invalid text keeps the old one and returns false with a message.
    bool setFormat(std::string_view text, std::string* error = nullptr);
    const ListFormat& format() const { return format_; }
    std::string formatText() const { return format_.text(); }
    int columnCount() const { return static_cast<int>(format_.columns.size()); }

    // Rows come from `rows`, which outlives the binding (a queue adapter of the procedure).
    void bind(const ListRows* rows) { rows_ = rows; }
    // Items of a drop box or combo given as one text: "One|Two|Three".
    void setFrom(const std::string& items);
    std::size_t rowCount() const { return rows_ ? rows_->rowCount() : 0; }
    std::string field(std::size_t row, std::size_t field) const { return rows_ ? rows_->field(row, field) : std::string(); }
    ListCell cell(std::size_t row, int column) const;

    int selected = 0;          // 1-based row, 0 when none
    int mouseDownRow = 0;      // 0: the header
    int mouseDownColumn = 0;
    ListZone mouseDownZone = ListZone::Nowhere;
    int mouseUpRow = 0;
    int mouseUpColumn = 0;
    ListZone mouseUpZone = ListZone::Nowhere;
    bool dropped = false;      // a drop box's list is open

    // The rows in view: `inView` rows from the first one. The view follows the selected row
    // whenever that changed since it was last asked, and otherwise stays where scrollTo put it.
    int firstInView(int inView) const;
    void scrollTo(int firstRow, int inView);

    // Header texts and widths changed while the window runs.
    bool setHeader(int column, std::string text);
    std::string header(int column) const;
    bool setColumnWidth(int column, int width);
    bool setGroupHeader(int group, std::string text);

    std::map<int, ListStyle> styles;           // by style number
    std::vector<std::string> icons;            // icon n is icons[n - 1]
    std::string iconName(int icon) const;

private:
    ListFormat format_;
    const ListRows* rows_ = nullptr;
    std::unique_ptr<TextRows> ownRows_;
    mutable int top_ = 1;        // the first row in view
    mutable int followed_ = 0;   // the selected row the view last followed
};

}  // namespace krv::ui
