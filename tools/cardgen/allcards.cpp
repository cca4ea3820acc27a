#include "tools/cardgen/cards.h"

namespace acesup::cardgen {

std::vector<Picture> allPictures()
{
    std::vector<Picture> all;
    all.push_back(dottedCard());
    all.push_back(stockBase());
    all.push_back(emptyPileMarker());
    for (int suit = 1; suit <= 4; ++suit)
        for (int rank = 0; rank <= 12; ++rank)
            all.push_back(rank < 10 ? numberCard(rank, suit) : courtCard(rank, suit));
    for (int back = 0; back < 12; ++back) all.push_back(cardBack(back));
    return all;
}

}  // namespace acesup::cardgen
