#pragma once
// The kind of vehicle by the number's length, and the completion of the number.

#include <cstdint>

enum class VehicleKind : uint8_t { Locomotive, FreightWagon, PassengerCoach };

void DispatchByLength();
void CompleteNumber(VehicleKind kind);
void ChooseTractionType();
