#pragma once
// The property and yearly forms put where the windows floor asks for them: the property kind of a list for the
// create dialog's one-list-per-kind rule, the standard income's code and amount for the transfer file to the
// tax-return program, and the bases and property rows for the property-tax export.

void InstallPropertyFormHooks();
