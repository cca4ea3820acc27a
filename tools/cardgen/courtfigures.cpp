// The upper halves of the three court figures, drawn pixel by pixel. The
// lower half of a card is the same half turned round the card's centre.
//
// Letters: K black, w white, R red, d dark red, y gold, B blue, l light blue,
// s skin, h skin shade, g grey steel, n brown wood, t green leaf,
// o hair, a and b the two garment colours of the suit.
#include "tools/cardgen/courtfigures.h"

namespace acesup::cardgen {

namespace {

const Sprite& jackHalf()
{
    static const Sprite half = {
        "....KgK.....................KKKwwwwKKK...",
        "....KgK.........KKKKKKKKKK.KwwwlllllwwK..",
        "....KgKKKK....KKaaaaaaaaaaKwwllKKKKKwwwK.",
        "....KgKgggK..KaaaaaaaaaaaawwwKK.....KKK..",
        ".KKKKngwggK.KaaaaaaaaaaaaaaaaK...........",
        "KggggngwggK.KaaaaaaaaaaaaaaaaK...........",
        ".KgggngwggKKayyyyyyyRyRyyyyyyyK..........",
        "..KKKngwggKKaKKKKKKKKKKKKKKKKK...........",
        "....KyKgggK.KbbbbbbbbbbbbbbbbbK..........",
        "....KyKKKK..KbbbbbbbbbbbbbbbbbK..........",
        "....KnK.....KooosooooooooooooK...........",
        "....KnK.....KooosnnsssssnnsooK...........",
        "....KnK.....KoKoswKsssssKwsoK............",
        "....KnK....KoooossssshsssssooK...........",
        "....KnK....KoooossssshsssssoooK..........",
        "....KnK....KoooosssshhsssssoooK..........",
        "....KnK....KoKoosssssRRssssooK...........",
        "....KnK....KoooohssssssssshoooK..........",
        "....KnK....KooooshssssssshsoooK..........",
        "...KKnKKKKKKKKKKKKhssssshKKKKK...........",
        "..KssssssbbbKKKKKKKsssssKKKKKKKK.........",
        "..KhhhhhsbbbKwwwwwwwwwwwwwwwwaaaKKKK.....",
        "..KssssssbbbbKwwwwwwwwwwwwwwaaaaaaaaK....",
        "..KhhhhhsbbbbbKwwwwwwwwwwwwaaKKaaaaaaK...",
        "...KKnKbyyyyyyKaaaaaaaaaaaaaaKyKKKKKaaK..",
        "....KnKKbbbbbbKayaaaaaaaaayaaKbbbbbbKKaK.",
        ".....K.KbbbbbbKaayaaaaaaayaaaKbbbbbbbKaaK",
        ".......KyyyyyyKaaayyyRyyyaaaaKyyyyyyyKaaa",
        ".......KbbbbbbKaaaaaaKaaaaaaaKbbbbbbbKaaa",
        ".......KbbbbbbKaaaaaaKaaaaaaaKbbbbbbbKaaa",
        ".......KyyyyyyKaaaaayKyaaaaaaaKyyyyyyyKaa",
        "........KbbbbbKaaaaaaKaaaaaaaaaKbbbbbbKaa",
        ".......KaKbbbbKaaaaayKyaaaaaaasssssbbbKaa",
        "......KaaKyyyyKaaaaaaKaaaaaaaashhhhKKKKaa",
        "......KaaKKKKKKaaaaayKyaaaaaaasssssaaaaaa",
        "......KaaaaaaaaaaaaaaKaaaaaaaaaaaaaaaaaaa",
        "......KaaaaaaaaaaaaaaKaaaaaaaaaaaaaaaaaaa",
        "......KaaaaaaaaaaaaaaKaaaaaaaaaaaaaaaaaaa",
        ".....KaaaaaaaaaaaaaaaKaaaaaaaaaaaaaaaaaaa",
        ".....KaaaaaaaaaaaaaaaKaaaaaaaaaaaaaaaaaaa",
        "KKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKK"
    };
    return half;
}

const Sprite& queenHalf()
{
    static const Sprite half = {
        ".....K..............KyK..................",
        "...KKdKK.......K...KKRKK...K.............",
        "..KRRRRRK.....KyK.KyKKKyK.KyK............",
        ".KRRyRyRRK....KyyKyyyKyyyKyyK............",
        ".KdRRyRRdK....KyyyyRyyyRyyyyK............",
        ".KRRyRyRRK....KyyyyyyyyyyyyyK............",
        ".KRRRRRRRK.....KKKKKKKKKKKKK.............",
        "..KRRRRRK.....KyByyyRyRyyyByK............",
        "...KKdKK.....KKKKKKKKKKKKKKKK............",
        "....KtK.....KooooooooooooooooK...........",
        "....KtKK....KooossooooooossooK...........",
        "....KtKtK...KooosKKsssssKKsooK...........",
        "....KtttK..KooKoswKsssssKwsoKoK..........",
        "..K.KtKK...KoooossssshsssssoooK..........",
        ".KtKKtK....KooooshssssssshsoooK..........",
        "..KtttK....KoKoosssssssssssooK...........",
        "...KKtK....KoooossssRRRssssoooK..........",
        "....KtK....KoooohssssssssshoooK..........",
        "....KtK....KooooshssssssshsoooK..........",
        "...KKtKKKKKoKooKKKhssssshKKoooK..........",
        "..KssssssbbooooKKKKsssssKKKooooK.........",
        "..KhhhhhsbboooowwwwwwwwwwwwooooaKKKK.....",
        "..KssssssbbbbKawwywwwwwwwywaaaaaaaaaK....",
        "..KhhhhhsbbbbbKwwwywwwwwywwaaKKaaaaaaK...",
        "...KKKKbbbbbbbKwwwwyyRyywwwaaKbKKKKKaaK..",
        ".......KbbbbbbKawwwwwwwwwwaaaKbbbbbbKKaK.",
        ".......KbbbbbbKaawKwwwwwKaaaaKbbbbbbbKaaK",
        ".......KbbbbbbKaaaKyyyyyKaaaaKbbbbbbbKaaa",
        ".......KbbbbbbKaaaKKyKyKKaaaaKbbbbbbbKaaa",
        ".......KbbbbbbKaaaKyyRyyKaaaaKbbbbbbbKaaa",
        ".......KbbbbbbKaaaKKyKyKKaaaaasssssbbbKaa",
        "........KbbbbbKaaaKyyRyyKaaaaashhhhbbbKaa",
        ".......KaKbbbbKaaaKKyKyKKaaaaasssssbbbKaa",
        "......KayKbbbbKaaaKyyRyyKaaayaaaaKKKKKKaa",
        "......KaaKKKKKKaaaKKyKyKKaaaaaaaaaaaaaaaa",
        "......KaaaaaaaaaaaKyyRyyKaaaaaaaaaaaaaaaa",
        "......KaaaaaaaaaaaKKyKyKKaaaaaaaaaaaaaaaa",
        "......KaaaayaaaaaaKyyRyyKaaaaaayaaaaaaaaa",
        ".....KaaaaaaaaaaaaKKyKyKKaaaaaaaaaaaaaaaa",
        ".....KaaaaaaaaaaaaKyyRyyKaaaaaaaaaaaaaaaa",
        "KKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKK"
    };
    return half;
}

const Sprite& kingHalf()
{
    static const Sprite half = {
        "....KwK......KyK....KyK....KyK...........",
        "....KgK......KyK....KyK....KyK...........",
        "....KgK......KyK...KyyyK...KyK...........",
        "....KgK......KyyK.KyyRyyK.KyyK...........",
        "....KgK......KyyyKyyRRRyyKyyyK...........",
        "....KgK......KyyyyyyyyyyyyyyyK...........",
        "....KgK.......KKKKKKKKKKKKKKK............",
        "....KgK......KyRyyByyRyyByyRyK...........",
        "....KgK......KKKKKKKKKKKKKKKK............",
        "....KgK.....KooohssssssssshooK...........",
        "....KgK.....KooosnnsssssnnsooK...........",
        "....KgK.....KoKoswKsssssKwsoK............",
        "....KgK.....KooossssshsssssooK...........",
        "....KgK.....KooohsssshsssshooK...........",
        "....KgK....KoKoossssKhhssssooK...........",
        "....KgK....KoooosooooRoooosoooK..........",
        "....KgK....KooooosssKRKsssooooK..........",
        "....KgK....KooKooooononoooooKoKKK........",
        ".KKKKnKKKKKKooooooKooooooooooowwwKK......",
        "KyyyyyyyyybwooooooonooonoooooowwwwwK.....",
        ".KKKKnKbbbwwKooooooooooooooowwwKwwwwK....",
        "..KsssssswwwKwwwwwwwonowwwwwwwwKwwwwwK...",
        "..KhhhhhsbwwwwwKwwwwwowwwwwwKwwwwwKwwwK..",
        "..KssssssbbKwwwKwwwwwwwwwwwwKwwKwwKKaaK..",
        "..KhhhhhsbbKwwwwwwKwwwwwKwwKwwbKbybbKKaK.",
        "...KKyKKbbbbbbKaKwyyyKyyyKwaaKbbyyybbKaaK",
        "....KyKKbbbbbbKawwyyBKByywwaaKbbyoybbKaaa",
        ".....K.KbbbbbbKawKyyyKyyywKaaKbyyoyybKaaa",
        ".......KbbbbbbKawwyRyKyRywwaaKoooooooKaaa",
        ".......KbbbbbbKaKwyyyKyyyKwaaayyyoyyybKaa",
        "........KbbbbbKawwyyBKByywwaaaayyoyybbKaa",
        ".......KaKbbbbKawKyyyKyyywKaaassssssbbKaa",
        "......KaaKbbbbKawwyRyKyRywwaaashhhhhKKKaa",
        "......KaaKbbbbKaKwyyyKyyyKwaaassssssaaaaa",
        "......KaaKKKKKKawwyyBKByywwaaaaaaaaaaaaaa",
        "......KaaaaaaaaawKyyyKyyywKaaaaaaaaaaaaaa",
        "......KaaaaaaaaawwyRyKyRywwaaaaaaaaaaaaaa",
        "......KaaaaaaaaaKwyyyKyyyKwaaaaaaaaaaaaaa",
        ".....KaaaaaaaaaawwyyBKByywwaaaaaaaaaaaaaa",
        ".....KaaaaaaaaaawKyyyKyyywKaaaaaaaaaaaaaa",
        "KKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKK"
    };
    return half;
}
}  // namespace

const Sprite& courtFigure(int rank)
{
    switch (rank) {
    case 10: return jackHalf();
    case 11: return queenHalf();
    default: return kingHalf();
    }
}

}  // namespace acesup::cardgen
