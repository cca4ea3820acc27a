/*
 * Supplies the table's pictures, from the program's own Qt resources or an opened deck library, at
 * the size a screen needs. renditionFor picks a drawing and a way of scaling, and pictureForRatio
 * carries that out. CardImageSet loads 1x bitmaps through loadFrom, which notes the program's own
 * by cache key; forRatio later uses that key to find a larger drawing and keeps the result.
 * LoadCardImages has to run before face() returns anything but null.
 */
#include "images/card_images.h"

#include <QFile>
#include <QFileInfo>
#include <QResource>
#include <cmath>

#include "core/formats/resource_names.h"
#include "core/store/settings_store.h"
#include "images/deck_library.h"

namespace acesup {

std::shared_ptr<DeckModule> DeckModule::own()
{
    // The constructor is private, which std::make_shared could not reach, hence the plain new here
    // and in library().
    return std::shared_ptr<DeckModule>(new DeckModule());
}

std::shared_ptr<DeckModule> DeckModule::library(std::shared_ptr<DeckLibrary> lib, QString path)
{
    auto module = std::shared_ptr<DeckModule>(new DeckModule());
    module->library_ = std::move(lib);
    module->path_ = std::move(path);
    return module;
}

DeckModule::~DeckModule() = default;

QImage DeckModule::loadBitmap(const QString& name) const
{
    if (library_)
        return library_->loadBitmap(name);
    QImage image;
    // Qt resource paths are case-sensitive, so upper-casing the name is what lets any spelling of
    // it match.
    image.load(QStringLiteral(":/cards/%1.bmp").arg(name.toUpper()), "BMP");
    return image;
}

// The bundles of the 2x and 3x drawings (generated from resources/cards-2x
// and cards-3x).
extern const unsigned char cardPictures2x[];
extern const unsigned char cardPictures3x[];

bool registerCardPictures(int drawnAt)
{
    // Indexed by drawnAt itself, so entries 0 and 1 stay unused. A registration that fails leaves
    // its entry false and is tried again at the next call.
    static bool registered[4] = {};
    if (drawnAt < 2 || drawnAt > 3)
        return false;
    if (!registered[drawnAt])
        registered[drawnAt] = QResource::registerResource(drawnAt == 2 ? cardPictures2x : cardPictures3x);
    return registered[drawnAt];
}

namespace {

// The tolerance absorbs floating-point error, so a ratio of 2.0000001 still counts as 2.
bool isWhole(qreal ratio)
{
    return std::abs(ratio - std::round(ratio)) < 1e-6;
}

QString ownPath(const QString& name, int drawnAt)
{
    return drawnAt == 1 ? QStringLiteral(":/cards/%1.bmp").arg(name.toUpper())
                        : QStringLiteral(":/cards-%1x/%2.png").arg(drawnAt).arg(name.toUpper());
}

// The program's own picture of that name for the ratio; its 1x bitmap
// scaled when it has no larger drawing.
QImage ownPicture(const QString& name, qreal ratio)
{
    const Rendition rendition = renditionFor(ratio, true);
    registerCardPictures(rendition.drawnAt);
    QImage drawn(ownPath(name, rendition.drawnAt));
    // The rendition is worked out again with drawnLarger false, because the first one describes a
    // 2x or 3x drawing and would give the 1x bitmap the wrong size.
    if (drawn.isNull() && rendition.drawnAt > 1)
        return pictureForRatio(QImage(ownPath(name, 1)), renditionFor(ratio, false), ratio);
    return pictureForRatio(drawn, rendition, ratio);
}

}  // namespace

Rendition renditionFor(qreal ratio, bool drawnLarger)
{
    if (ratio <= 1 + 1e-6)
        return {1, Rendition::AsDrawn};
    const bool whole = isWhole(ratio);
    if (!drawnLarger)
        return {1, whole ? Rendition::WholePixels : Rendition::Smoothly};
    if (whole) {
        const int r = int(std::round(ratio));
        if (r <= 3)
            return {r, Rendition::AsDrawn};
        // Repeating pixels works only for a multiple of a drawing: 4 doubles the 2x, 6 doubles the
        // 3x, while 5 fits neither and is smoothed from the 3x.
        if (r % 3 == 0 || r % 2 == 0)
            return {r % 3 == 0 ? 3 : 2, Rendition::WholePixels};
        return {3, Rendition::Smoothly};
    }
    // The next larger drawing, brought down: 1.5 uses 2x.
    return {std::min(3, int(std::ceil(ratio))), Rendition::Smoothly};
}

QImage pictureForRatio(const QImage& drawn, const Rendition& rendition, qreal ratio)
{
    if (drawn.isNull() || rendition.scaling == Rendition::AsDrawn || ratio <= 1) {
        QImage picture = forDrawing(drawn);
        // An unscaled picture carries the ratio it was drawn at, so a 2x drawing paints at its 1x
        // size.
        picture.setDevicePixelRatio(rendition.drawnAt);
        return picture;
    }
    const QSizeF oneX = QSizeF(drawn.size()) / rendition.drawnAt;
    QImage picture;
    if (rendition.scaling == Rendition::WholePixels) {
        // Ratio 6 from the 3x drawing gives 2, so each of its pixels becomes a 2 by 2 block.
        const int times = int(std::round(ratio)) / rendition.drawnAt;
        picture = drawn.scaled(drawn.size() * times, Qt::IgnoreAspectRatio, Qt::FastTransformation);
    } else {
        // Rounding up avoids a gap: 71 wide at 1.5 is 106.5 and becomes 107. Taking off 1e-6 first
        // keeps a product a hair above a whole number from gaining a pixel.
        const QSize size(int(std::ceil(oneX.width() * ratio - 1e-6)), int(std::ceil(oneX.height() * ratio - 1e-6)));
        picture = forDrawing(drawn).scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    }
    // The WholePixels branch scales the drawing unconverted, so its result gets the painting
    // format here.
    picture = forDrawing(picture);
    picture.setDevicePixelRatio(ratio);
    return picture;
}

QImage DeckModule::loadPicture(const QString& name, qreal ratio) const
{
    if (library_)
        return pictureForRatio(library_->loadBitmap(name), renditionFor(ratio, false), ratio);
    return ownPicture(name, ratio);
}

std::shared_ptr<DeckModule> OpenDeckModule(const SettingsKey* key)
{
    const QString path = QString::fromStdString(readDeckDll(key));
    if (!path.isEmpty() && QFileInfo(path).isFile()) {
        // A library that cannot be read leaves the program's own pictures.
        if (auto lib = DeckLibrary::open(path))
            return DeckModule::library(std::move(*lib), path);
    }
    return DeckModule::own();
}

QImage forDrawing(const QImage& image)
{
    if (image.isNull())
        return image;
    return image.convertToFormat(image.hasAlphaChannel() ? QImage::Format_ARGB32_Premultiplied
                                                         : QImage::Format_RGB32);
}

// The program's own bitmaps are known by their cache key, so that a larger
// drawing can stand in for them on a screen of a higher ratio.
QImage CardImageSet::loadFrom(const DeckModule& module, const std::string& name) const
{
    const QString resource = QString::fromStdString(name);
    QImage bitmap = forDrawing(module.loadBitmap(resource));
    // The key is taken after conversion because the converted image is the one kept in the set and
    // later passed to forRatio; copies of a QImage share its key until one is modified.
    if (module.isOwn() && !bitmap.isNull())
        ownNames_.insert(bitmap.cacheKey(), resource);
    return bitmap;
}

void CardImageSet::LoadCardImages()
{
    if (!deckModule)
        deckModule = DeckModule::own();
    // Both tables are keyed by the old bitmaps and must be emptied before loading, since load()
    // enters the new names in ownNames_.
    ownNames_.clear();
    renditions_.clear();
    auto load = [this](const std::string& name) { return loadFrom(*deckModule, name); };
    EmptyPileBitmap = load(EmptyPileResource);
    BackBitmap = load(BackResourceName(int(CardBackIndex)));
    StockBaseBitmap = load(StockBaseResource);
    facesCreated = true;
    faceModule = deckModule;
    // Marks each face as unread, so face() fetches it again from the new faceModule.
    faceRead = {};
}

const QImage* CardImageSet::face(int rank, int suit) const
{
    if (!facesCreated || rank < 0 || rank > 12 || suit < 1 || suit > 4)
        return nullptr;
    QImage& image = CardFaces[size_t(rank)][size_t(suit - 1)];
    bool& read = faceRead[size_t(rank)][size_t(suit - 1)];
    if (!read && faceModule) {
        // Set before loading, so a face the deck lacks is looked up once and then stays a null
        // image. The pointer returned is not null in that case.
        read = true;
        image = loadFrom(*faceModule, CardResourceName(rank, suit));
    }
    return &image;
}

QImage CardImageSet::forRatio(const QImage& bitmap, qreal ratio) const
{
    if (ratio <= 1 + 1e-6 || bitmap.isNull())
        return bitmap;
    // Drawings for the previous ratio are dropped as soon as another is asked for, so a caller
    // alternating between two ratios has them remade each time.
    if (ratio != renditionsRatio_) {
        renditions_.clear();
        renditionsRatio_ = ratio;
    }
    const qint64 key = bitmap.cacheKey();
    auto made = renditions_.constFind(key);
    if (made == renditions_.constEnd()) {
        const auto own = ownNames_.constFind(key);
        made = renditions_.insert(key, own != ownNames_.constEnd()
                                           ? ownPicture(*own, ratio)
                                           : pictureForRatio(bitmap, renditionFor(ratio, false), ratio));
    }
    return *made;
}

// Keeps deckModule, from which LoadCardImages can fill the set again. facesCreated also stays as
// it was, so after a load face() goes on returning pointers, now to null images because faceModule
// is gone.
void CardImageSet::release()
{
    faceModule.reset();
    ownNames_.clear();
    renditions_.clear();
    BackBitmap.reset();
    EmptyPileBitmap.reset();
    StockBaseBitmap.reset();
    for (auto& row : CardFaces) {
        for (QImage& face : row)
            face = QImage();
    }
}

}  // namespace acesup
