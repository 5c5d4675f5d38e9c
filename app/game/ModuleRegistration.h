#pragma once
// Registers the components of every module built into the game. A module
// offers `void Register<Name>Components()` in `<folder>/<Name>Registration.h`
// (or one of the headers listed in ModuleRegistration.cpp); its function is
// called when its header exists.
#include <string>
#include <vector>

namespace nova {

/// Calls every module's registration function once; returns the modules registered.
std::vector<std::string> RegisterAllComponents();

}  // namespace nova
