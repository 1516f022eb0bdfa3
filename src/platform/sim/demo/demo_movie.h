// The bundled demo movie, drawn by the program itself.
#pragma once

#include <string>

namespace velmo::sim {

// Three seconds at 10 frames a second, 160 x 120 pixels: a red ball crossing a blue-to-black
// gradient, as an uncompressed AVI file of under 2 MB.
std::string DemoMovie();

}  // namespace velmo::sim
