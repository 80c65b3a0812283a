#include "closing/forms/kit/appendixservices.h"

namespace {

IAppendixServices*& Installed() {
  static IAppendixServices* installed = nullptr;
  return installed;
}

}  // namespace

IAppendixServices* SetAppendixServices(IAppendixServices* services) {
  IAppendixServices* previous = Installed();
  Installed() = services;
  return previous;
}

IAppendixServices& GetAppendixServices() {
  static IAppendixServices defaults;
  return Installed() ? *Installed() : defaults;
}
