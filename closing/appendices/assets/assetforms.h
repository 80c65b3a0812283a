#pragma once
// The forms of this room become the classes of their catalog entries.
void RegisterAssetForms();
void RegisterDepreciationForms();  // the tax-depreciation and reserve forms (020, 036, 037, 040) and the depreciation per asset (022, 022DPlan, 022Plan)
