#pragma once

// The dlopen and dlmopen of a program that links bmhardenedruntime (LoadGate.cpp).
namespace Platform::LoadGate {

// Finds the system loader's functions, which the gate hands trusted loads to, while the process
// has one thread.
void arm();

} // namespace Platform::LoadGate
