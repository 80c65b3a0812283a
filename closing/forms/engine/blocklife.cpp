#include "closing/forms/engine/blocklife.h"

#include "platform/base/hook.h"

namespace {

using Observer = CHook<IBlockLifeObserver*, struct ObserverTag>;

}  // namespace

IBlockLifeObserver* SetBlockLifeObserver(IBlockLifeObserver* observer) { return Observer::Set(observer); }

IBlockLifeObserver* GetBlockLifeObserver() { return Observer::Get(); }
