#pragma once
// The tax-return values that the per-asset depreciation plans compute themselves, put where the tax-return transfer
// reads a form's own list of field codes and amounts.

void InstallAssetSruValues();
