#pragma once
// The VAT reconciliations (111, 111_2), the VAT correction (131) and specification (132), and the lists of pledged
// assets (112) and contingent liabilities (113).

// Every form of the room is made by the catalog; called once at start-up.
void RegisterVatForms();
