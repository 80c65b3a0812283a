#pragma once
// The information page "Min sida" in the program: its page (the shell's start page) with the parameters the
// program knows (product code, the user's e-mail address, the company's customer id on the maker's portal,
// looked up once for a standalone start, the program version and the kind of start), the program's web services
// behind the page, and the shell's login and company dialogs behind the web-service calls.

#include <memory>

#include "platform/base/cstring.h"

class CBaseDialog2;

inline constexpr char kMyPageProduct[] = "ZUNK";

// The customer page's company id kept for the user; a standalone start with an e-mail address and none kept asks
// the portal for the company's by its organisation number and keeps the id found.
CString GetMyPageCompanyGuid(const CString& email);
// Makes the page of "Min sida" and records the day it was shown ("LastTidvyDate").
std::unique_ptr<CBaseDialog2> MakeTidvyPage();
// Installs the page services, the web-service dialogs and the page maker of the information page view (other
// views keep the maker installed before).
void InstallMyPage();
