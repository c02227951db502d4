/*
 * Defines the item search dialog and its match rule. When the window opens it reads every item's
 * id and description into a cache; a failed read withdraws the window after the warning. Each
 * search, from Go or from accepting the search text, filters the cache into the result rows with
 * itemMatchesSearch. Choosing, from OK, from accepting the list or from moving onto OK, copies the
 * highlighted row's id into SearchResultItemID and completes the window.
 */
#include "items/search_in_master.h"

#include <string>
#include <vector>

#include "frame/failed_read_warning.h"
#include "frame/form/form.h"
#include "platform/runtime/ui/list_rows.h"

// Each session thread has its own copy, which starts blank.
thread_local krv::FixedString<15> SearchResultItemID;

namespace krv {

bool itemMatchesSearch(std::string_view searchText, std::string_view itemId, std::string_view description) {
    // Only trailing blanks are clipped, and both sides are uppercased. So "ab " finds the id
    // "XABY", while " ab" does not.
    const std::string text = upper(clip(searchText));
    if (text.empty()) return true;
    return upper(itemId).find(text) != std::string::npos || upper(description).find(text) != std::string::npos;
}

namespace {

using namespace form;

class SearchINMasterWindow : public DeclaredForm {
public:
    using WindowManager::Run;

    SearchINMasterWindow() : DeclaredForm(declaration()) {}

    void Opening() override {
        if (!readItems()) return withdraw();
        // Filters with the text still blank, so every cached item shows when the window opens and
        // focus stays on the search text.
        go(false);
    }

    Level TakeAccepted() override {
        const int c = accepted();
        // Accepting the search text runs the search and moves focus to the results.
        if (c == control("?SEARCHTEXT")) {
            go(true);
            return Level::Notify;
        }
        if (c == control("?LIST1")) {
            choose();
            return Level::Notify;
        }
        return DeclaredForm::TakeAccepted();
    }

    Level TakeSelected() override {
        if (field() == control("?OK")) {   // moving onto OK chooses, as pressing it does
            choose();
            return Level::Notify;
        }
        return DeclaredForm::TakeSelected();
    }

private:
    struct CachedItem {
        std::string id;
        std::string description;
    };

    FormSpec declaration() {
        return {.procedure = "SearchINMaster",
                .caption = "Search the Item File",
                .size = {0, 0, 363, 250},
                .uses = {RelateINMaster},
                .parts = {
                    prompt("?PROMPT1", "Search Text").at(8, 6, 50, 10),
                    entry("?SEARCHTEXT", searchText_, "", "@s20").autoEntry().at(60, 6, 100, 12),
                    button("?SEARCH", "Go", [this] { go(true); }).at(166, 5, 30, 14),
                    rowsList("?LIST1", results_, "60L(2)|*~Item ID~@s15@240L(2)|*~Description~@s60@")
                        .striped()
                        .at(8, 24, 347, 200),
                    button("?OK", "OK", [this] { choose(); }).at(260, 230, 45, 14),
                    button("?CANCEL", "Cancel", Action::Cancel).at(310, 230, 45, 14),
                },
                .keyNavigation = true};
    }

    // Every item, inactive ones too, in id order; false after a failed read (told).
    bool readItems() {
        cache_.clear();
        // A blank id starts the key at the first item.
        INM.ItemID.clear();
        ReadStatus read;
        if (read.took(AccessINMaster.SetKey(INM.KeyItemID)))
            while (read.took(AccessINMaster.TryNext()))
                if (!INM.ItemID.blank()) cache_.push_back({INM.ItemID.clipped(), INM.Description.clipped()});
        return !warnOfFailedRead(read);
    }

    void go(bool focusList) {
        ui::Window& w = window();
        // Pulls the typed text into searchText_ before filtering, so the search uses what is on
        // screen.
        w.update(control("?SEARCHTEXT"));
        results_.clear();
        for (const CachedItem& item : cache_)
            if (itemMatchesSearch(searchText_.view(), item.id, item.description)) results_.add({item.id, item.description});
        const int list = control("?LIST1");
        // The first row is highlighted when anything matched; with no match the selection is 0.
        w.list(list).selected = results_.rowCount() > 0 ? 1 : 0;
        if (focusList) w.select(list);
        w.display();
    }

    // The highlighted result goes back to the caller; with none, nothing is chosen.
    void choose() {
        const int row = window().list(control("?LIST1")).selected;
        SearchResultItemID = results_.field(static_cast<std::size_t>(row), 0);
        finish(Response::Completed);
    }

    FixedString<20> searchText_;
    std::vector<CachedItem> cache_;
    ui::TextRows results_;
};

}  // namespace
}  // namespace krv

// Builds the dialog and runs it; the chosen id, if any, is left in SearchResultItemID.
void SearchINMaster() {
    krv::SearchINMasterWindow procedure;
    procedure.Run();
}
