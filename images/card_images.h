// The bitmaps the table draws, and the deck they come from.
#pragma once

#include <QHash>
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
    // The bitmap of that name as drawn on a device of this pixel ratio (see
    // pictureForRatio); a null image when the deck has none.
    QImage loadPicture(const QString& name, qreal ratio) const;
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

// Makes the program's own pictures drawn at 2x or 3x readable, as
// ":/cards-2x/NAME.png" and ":/cards-3x/NAME.png". The program does it when a
// screen first needs them; until then they cost a lookup nothing.
bool registerCardPictures(int drawnAt);

// How a picture is brought to a screen's device pixel ratio. The program's
// own pictures are drawn at 1x, 2x and 3x; those of a deck library or a
// custom back exist at 1x only.
struct Rendition {
    enum Scaling { AsDrawn, WholePixels, Smoothly };
    int drawnAt;  // the drawing used: 1, 2 or 3 times the card's size
    Scaling scaling;
    friend bool operator==(const Rendition&, const Rendition&) = default;
};
Rendition renditionFor(qreal ratio, bool drawnLarger);

// A picture ready for a device of this pixel ratio: `drawn`, the drawing of
// rendition.drawnAt, brought to the ratio and carrying it, so that it paints
// at the size of its 1x picture (at fractional ratios a device pixel more
// rather than a gap).
QImage pictureForRatio(const QImage& drawn, const Rendition& rendition, qreal ratio);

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

    // A bitmap of the set as drawn on a device of this pixel ratio: the
    // bitmap itself at 1; otherwise its larger drawing when it is one of the
    // program's own, else the bitmap scaled. Made when first asked for, and
    // kept for one ratio at a time.
    QImage forRatio(const QImage& bitmap, qreal ratio) const;
    // How many drawings forRatio has made and keeps; none at ratio 1.
    qsizetype renditionsMade() const { return renditions_.size(); }

private:
    QImage loadFrom(const DeckModule& module, const std::string& name) const;

    std::shared_ptr<DeckModule> faceModule;
    mutable std::array<std::array<bool, 4>, 13> faceRead{};
    mutable QHash<qint64, QString> ownNames_;  // the program's own bitmaps by cache key
    mutable qreal renditionsRatio_ = 1;
    mutable QHash<qint64, QImage> renditions_;
};

class SettingsKey;

// The deck named by the stored DeckDLL path when that file opens as a deck
// library; the program's own bitmaps otherwise.
std::shared_ptr<DeckModule> OpenDeckModule(const SettingsKey* key);

// A bitmap as the table draws it: converted once for fast painting.
QImage forDrawing(const QImage& image);

}  // namespace acesup
