#pragma once
// "Item Parts": the fixture window of the item forms' browser test. It lists the items and
// opens the unit conversion, vendor price and component forms on the highlighted one, as the
// item form will; a line under the list counts the item's conversions, vendor lines and
// components, so that the test sees what the forms wrote.
namespace krv::test {

void ItemParts();

}  // namespace krv::test
