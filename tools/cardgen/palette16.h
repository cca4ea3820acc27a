// The one 16-colour table shared by every 4-bit picture.
#pragma once

#include <vector>

#include "tools/cardgen/picture.h"

namespace acesup::cardgen {

enum Colour16 : uint32_t {
    Black,
    White,
    Red,        // the suit red of the 1-bit faces, 255, 0, 0
    DarkRed,
    Gold,
    Ochre,
    Blue,
    DarkBlue,
    Skin,
    SkinShade,
    TableGreen,  // 0, 128, 0
    BrightGreen, // 0, 255, 0
    LightGrey,
    DarkGrey,
    Brown,
    LightBlue,
};

inline const std::vector<Rgb>& palette16()
{
    static const std::vector<Rgb> table = {
        {0, 0, 0},       {255, 255, 255}, {255, 0, 0},     {150, 0, 24},
        {255, 204, 0},   {184, 120, 0},   {16, 80, 208},   {0, 24, 112},
        {255, 216, 176}, {224, 152, 112}, {0, 128, 0},     {0, 255, 0},
        {200, 200, 200}, {96, 96, 96},    {112, 56, 16},   {136, 184, 255},
    };
    return table;
}

}  // namespace acesup::cardgen
