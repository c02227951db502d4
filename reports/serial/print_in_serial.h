#pragma once
// The Inventory Serial Number Tracking Report: each serial number of the serial-numbered
// items within a format's limits with the events that moved it (purchases, adjustments, pick
// tickets, sales) in date order, for the format REPORTFILTER names. It also gives posted
// lines whose extended quantity was never filled their quantity.
#include "frame/module_hooks.h"

void PrintINSerial();
