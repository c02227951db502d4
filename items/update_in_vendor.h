#pragma once
// The form of one vendor price line of an item: the vendor (picked from the payables
// vendors), the vendor's catalogue number, the purchase unit chosen from the item's own unit
// and its conversions (the unit's factor is copied into the line when the unit is chosen),
// the usual price per purchase unit, the minimum order and the vendor's priority. The
// vendor's name, address, phone, contact and e-mail are shown, and a map of the address.
// The caller primes the item in INMaster and, to change or delete, the line in INVendor.
// Run with request 1, 2, 3 or 6.
#include "frame/module_hooks.h"

KRVIN_EXPORT void UpdateINVendor();
