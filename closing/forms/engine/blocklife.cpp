#include "closing/forms/engine/blocklife.h"

namespace {

IBlockLifeObserver*& Observer() {
  static IBlockLifeObserver* observer = nullptr;
  return observer;
}

}  // namespace

IBlockLifeObserver* SetBlockLifeObserver(IBlockLifeObserver* observer) {
  IBlockLifeObserver* previous = Observer();
  Observer() = observer;
  return previous;
}

IBlockLifeObserver* GetBlockLifeObserver() { return Observer(); }
