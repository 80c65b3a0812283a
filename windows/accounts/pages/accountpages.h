#pragma once
// The account pages in the page views: the chart of accounts as page 11004 of the basic-data view and the account
// summary as page 12006 of the closing view.

// Puts the account pages in front of the page maker installed so far.
void InstallAccountPages();
