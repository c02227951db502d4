#pragma once
// A scripted user who notes what one list shows each time its window waits for input: the
// rows as a person reads them (cells joined by "|") and each row's normal and selected text
// colours, so that a test can follow a list through the steps of its script.
#include <string>
#include <vector>

#include "tests/support/scripted_user.h"

namespace krv::test {

class ListWatchingUser : public ScriptedUser {
public:
    explicit ListWatchingUser(std::string list) : list_(std::move(list)) {}

    struct Row {
        std::string text;
        long foreground = -1;
        long selectedForeground = -1;
        std::vector<std::string> tips;   // of each cell
    };

    void awaitInput(ui::Window& window) override {
        if (int number = window.number(list_)) {
            const ui::ListBox& list = window.list(number);
            rows_.clear();
            for (std::size_t r = 1; r <= list.rowCount(); ++r) {
                Row row;
                for (int c = 1; c <= list.columnCount(); ++c) {
                    const ui::ListCell cell = list.cell(r, c);
                    row.text += (c > 1 ? "|" : "") + trimmed(cell.text);
                    row.tips.push_back(cell.tip);
                    if (c == 1) row.foreground = cell.foreground, row.selectedForeground = cell.selectedForeground;
                }
                rows_.push_back(row);
            }
            selected_ = list.selected;
            format_ = list.formatText();
            caption_ = window.caption;
            width_ = window.width;
        }
        ScriptedUser::awaitInput(window);
    }

    // What the list showed when its window last waited.
    const std::vector<Row>& rows() const { return rows_; }
    std::vector<std::string> texts() const {
        std::vector<std::string> texts;
        for (const Row& row : rows_) texts.push_back(row.text);
        return texts;
    }
    int selected() const { return selected_; }
    const std::string& format() const { return format_; }
    const std::string& caption() const { return caption_; }
    int width() const { return width_; }

private:
    static std::string trimmed(const std::string& text) {
        const auto first = text.find_first_not_of(' ');
        return first == std::string::npos ? std::string() : text.substr(first, text.find_last_not_of(' ') - first + 1);
    }

    std::string list_;
    std::vector<Row> rows_;
    int selected_ = 0;
    std::string format_;
    std::string caption_;
    int width_ = 0;
};

}  // namespace krv::test
