/*
 * Keeps the installed services behind a hook and falls back to a shared default object while none
 * is installed.
 */
#include "closing/forms/kit/appendixservices.h"

#include "platform/base/hook.h"

namespace {

using Installed = CHook<IAppendixServices*, struct InstalledTag>;

}  // namespace

IAppendixServices* SetAppendixServices(IAppendixServices* services) { return Installed::Set(services); }

IAppendixServices& GetAppendixServices() {
  static IAppendixServices defaults;
  return Installed::Get() ? *Installed::Get() : defaults;
}
