#pragma once
// Services of neighbouring parts of the module that are not built yet: the component line
// and assembly header forms; the bill of materials; the item history listing and its saved
// formats. Each one, called, tells the person it is not built yet and changes nothing; a form
// answers Cancelled in globalResponse(). They are not entry points of the module, so no menu
// lists them. Each is replaced by the real procedure when its part is built.
namespace krv {

// Pick tickets and their batches.
void UpdateINTkDetA();
void UpdateINAsHd();

// Stock and catalogue reports.
void PrintBillOfMaterials();

// Movement reports.
void PrintINHistory();
void BrowseINHistoryLimits();

}  // namespace krv
