#pragma once
// The account section of the closing file: the chart of accounts written and read by the one account handler at
// the place the closing file gives the section. A file older than the account records takes its accounts from
// "KONTO.DBF" in the closing's folder, which loading deletes afterwards.

// Registers the section's handler with the closing file.
void RegisterAccountSection();
