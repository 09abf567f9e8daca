#pragma once
// Texts the plotter's screens share.

namespace plotter {

constexpr const char* PLOTTER_VERSION = "3.58bE";
constexpr const char* ENGINE_VERSION = "4.43";

}  // namespace plotter
