// Signals of the cop chase. None carries a payload.
//   CopDeliveryPickupSignal    the run picked the package up (also at every later leg's start)
//   CopDeliveryProgressSignal  the run level rose
//   CopsClearSignal            the run ended: every police bike and roadblock goes
//   CopCrashBikeSignal         the capture meter reached -1: the rider's bike is to crash
//   CopBikeCapturedSignal      the rider's bike was crashed by the police
//   CopEscapedSignal           the rider escaped: every police bike despawns
#pragma once
#include "framework/signals/ISignal.h"

namespace Game::Signals {

class CopDeliveryPickupSignal : public ISignal {};
class CopDeliveryProgressSignal : public ISignal {};
class CopsClearSignal : public ISignal {};
class CopCrashBikeSignal : public ISignal {};
class CopBikeCapturedSignal : public ISignal {};
class CopEscapedSignal : public ISignal {};

}  // namespace Game::Signals
