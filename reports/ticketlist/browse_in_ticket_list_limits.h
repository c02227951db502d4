#pragma once
// The saved formats of the Pick Ticket History Listing.
#include "frame/module_hooks.h"

KRVIN_EXPORT void BrowseINTicketListLimits();
