/*
 * Lists the drop-list rows whose field name is "INM Category", sortable and with a step locator,
 * so the user can pick one category. Close finishes Cancelled when the window was opened with the
 * select request, and Completed otherwise. SelectCategories runs one new window per call.
 */
#include "reports/bom/select_categories.h"

#include "frame/form/form.h"

namespace krv {
namespace {

using namespace form;

class SelectCategoriesWindow : public DeclaredForm {
public:
    SelectCategoriesWindow() : DeclaredForm(smallDialog(declaration())) {}

    // Records whether the caller asked to select, which the Close button reads to choose its
    // response.
    void Opening() override { selecting_ = request == Request::Select; }

private:
    FormSpec declaration() {
        return {.procedure = "SelectCategories",
                .caption = "Select a Category",
                .size = {0, 0, 200, 190},
                .helpKeyword = "SelectCategories",
                .uses = {RelateDropList},
                .parts = {
                    list("?LIST", RelateDropList).at(4, 4, 192, 150)
                        .column(&DropListRecord::StringVal, "Category", 120, "@s30").resizable()
                        .sort(DropListRecord::KeyFieldName)
                        .range(&DropListRecord::FieldName, "INM Category")
                        .stepLocator(&DropListRecord::StringVal)
                        .sortHeaders(),
                    button("?SELECT", "&Select", Action::Select).at(96, 160, 45, 14),
                    button("?CLOSE", "&Close", [this] { finish(selecting_ ? Response::Cancelled : Response::Completed); })
                        .tip("Close Window").at(146, 160, 45, 14),
                }};
    }

    // True only when opened with Request::Select.
    bool selecting_ = false;
};

}  // namespace
}  // namespace krv

void SelectCategories() {
    krv::SelectCategoriesWindow procedure;
    procedure.Run();
}
