#pragma once
// The form of one saved serial number report format: item, category, serial-number and job
// ranges (the jobs only for the report by job), whether inactive items are listed, and which
// of the two reports the format prints.
void UpdateINSerialLimits();
