/*
 * Builds bitmap names; the 32-byte buffer leaves room for the longest int and eight hex digits.
 */
#include "core/formats/resource_names.h"

#include <cstdio>

namespace acesup {

std::string CardResourceName(int rank, int suit)
{
    char buf[32];
    std::snprintf(buf, sizeof buf, "CARD%d%X", suit, unsigned(rank));
    return buf;
}

std::string BackResourceName(int back)
{
    return "BACK" + std::to_string(back);
}

}  // namespace acesup
