#include "app/formcatalog.h"

#include <array>

namespace {

std::array<FormFactory, kMaxFormType + 1>& Factories() {
  static std::array<FormFactory, kMaxFormType + 1> factories{};
  return factories;
}

bool IsFormType(int type) { return type >= 1 && type <= kMaxFormType; }

}  // namespace

FormFactory SetFormFactory(int type, FormFactory factory) {
  if (!IsFormType(type)) return nullptr;
  const FormFactory previous = Factories()[size_t(type)];
  Factories()[size_t(type)] = factory;
  return previous;
}

FormFactory GetFormFactory(int type) { return IsFormType(type) ? Factories()[size_t(type)] : nullptr; }
