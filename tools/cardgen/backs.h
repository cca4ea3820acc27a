// The twelve picture backs, one scene each, in the picture area's coordinates.
#pragma once

#include "tools/cardgen/scene.h"

namespace acesup::cardgen {

Colour cloudsScene(double x, double y);     // 0
Colour lightScene(double x, double y);      // 1
Colour fishScene(double x, double y);       // 2
Colour frogScene(double x, double y);       // 3
Colour swirlScene(double x, double y);      // 4
Colour palmsScene(double x, double y);      // 5
Colour mosaicScene(double x, double y);     // 6
Colour purpleScene(double x, double y);     // 7
Colour dunesScene(double x, double y);      // 8
Colour astronautScene(double x, double y);  // 9
Colour stripesScene(double x, double y);    // 10
Colour carsScene(double x, double y);       // 11

}  // namespace acesup::cardgen
