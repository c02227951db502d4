#pragma once
// The form of one saved Bill of Materials format: the report type (with the job of a job
// scope), the item selection by range or list, user-defined field limits, categories whose
// component detail is not printed, sorting, bundles or assemblies and the report options.
void UpdateBOMLimits();
