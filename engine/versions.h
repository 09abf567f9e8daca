#pragma once
// The version texts the screens and files carry, as the programs always showed them.
// They are not the release number: --version prints the build's own (the CMake project
// version), which follows the releases of this port.
namespace engine {

constexpr const char* ENGINE_VERSION = "4.43";     // Calcolith, named on both banners
constexpr const char* PLOTTER_VERSION = "3.58bE";  // Surflux: its banner, the logo, Settings.DAT

}  // namespace engine
