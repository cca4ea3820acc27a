// The bitmaps the table draws, and the deck they come from.
#pragma once

#include <QImage>
#include <QString>
#include <array>
#include <cstdint>
#include <memory>
#include <optional>

namespace acesup {

class DeckLibrary;

// Where bitmaps are loaded from: the program's own resources, or an opened
// deck library. Names are compared without regard to case.
class DeckModule {
public:
    static std::shared_ptr<DeckModule> own();
    static std::shared_ptr<DeckModule> library(std::shared_ptr<DeckLibrary> lib, QString path);
    ~DeckModule();

    // A null image when the deck has no bitmap of that name.
    QImage loadBitmap(const QString& name) const;
    bool isOwn() const { return !library_; }
    const QString& path() const { return path_; }

private:
    DeckModule() = default;
    std::shared_ptr<DeckLibrary> library_;
    QString path_;
};

// A bitmap of the set: absent until created, then holding a picture or
// empty. Empty and absent bitmaps draw nothing.
using CardBitmap = std::optional<QImage>;

struct CardImageSet {
    std::shared_ptr<DeckModule> deckModule;
    uint32_t CardBackIndex = 0;
    bool facesCreated = false;
    // [Rank][Suit - 1]; each face is read from faceModule when first asked
    // for, so that start-up decodes only the cards the table shows.
    mutable std::array<std::array<QImage, 4>, 13> CardFaces;
    CardBitmap BackBitmap;
    CardBitmap EmptyPileBitmap;
    CardBitmap StockBaseBitmap;

    const QImage* face(int rank, int suit) const;

    // Fills the set from deckModule in the load order of the start-up. The
    // faces stay with that deck when deckModule is replaced later.
    void LoadCardImages();
    void release();

private:
    std::shared_ptr<DeckModule> faceModule;
    mutable std::array<std::array<bool, 4>, 13> faceRead{};
};

class SettingsKey;

// The deck named by the stored DeckDLL path when that file opens as a deck
// library; the program's own bitmaps otherwise.
std::shared_ptr<DeckModule> OpenDeckModule(const SettingsKey* key);

// A bitmap as the table draws it: converted once for fast painting.
QImage forDrawing(const QImage& image);

}  // namespace acesup
