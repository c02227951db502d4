#pragma once
// The form of one saved Price by Sales Level format: item, sales-level and category ranges
// and whether inactive items are listed. Sales levels run from 0 to 255.
void UpdateINSalesListLimits();
