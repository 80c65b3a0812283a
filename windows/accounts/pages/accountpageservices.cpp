/*
 * Supplies the default answers of the account page services and the hook through which another
 * implementation takes over. A caller gets the installed object, or the built-in defaults when
 * there is none.
 */
#include "windows/accounts/pages/accountpageservices.h"

#include "closing/accounts/chart/kopplingstabell.h"
#include "closing/accounts/chart/mappingclosing.h"
#include "framework/dialogs/pmessagebox.h"
#include "platform/appfw/winapp.h"
#include "platform/appfw/wnd.h"
#include "platform/base/hook.h"

namespace {

constexpr char kShortNumberQuestion[] =
    "Zelko Fjolmar hanterar endast fyr-, fem- och sexställiga konton. Om du lägger upp ett konto med färre tecken "
    "kommer detta inte att tas med i din Balans- och Resultaträkning.\n\nVill du fortsätta att lägga upp kontot?";

using Installed = CHook<IAccountPageServices*, struct InstalledTag>;

}  // namespace

bool IAccountPageServices::ConfirmShortAccountNumber(int32_t number) {
  if (number >= 1000) return true;
  return PMessageBoxQuestion(kShortNumberQuestion, "&Ja;&Nej", 2, 2) == 1;
}

CString IAccountPageServices::ProposeAccountName(int32_t number) {
  IMappingClosing* closing = GetMappingClosing();
  // Without a mapping closing there is no table to ask, so the proposal is empty.
  return closing ? closing->GetMappingTable().GetBaseAccountName(number) : CString();
}

IAccountPageServices* SetAccountPageServices(IAccountPageServices* services) { return Installed::Set(services); }

IAccountPageServices& GetAccountPageServices() {
  // The defaults are created on the first call and live until the program ends, so the returned
  // reference stays valid for them.
  static IAccountPageServices defaults;
  return Installed::Get() ? *Installed::Get() : defaults;
}

void SendToMainWindow(unsigned command) {
  // Without a main window or its handle the command is dropped silently.
  if (CWnd* main = AfxGetMainWnd(); main && main->m_hWnd) main->SendMessage(WM_COMMAND, WPARAM(command), 0);
}
