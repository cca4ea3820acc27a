/*
 * Supplies the pictures the table draws, either from the built-in resources or from a deck library
 * named in the settings. OpenDeckModule picks the source, LoadCardImages takes the back,
 * empty-pile and stock pictures from it at once, and face() decodes a card on its first request.
 * The faces keep the module they were started with, so assigning another deckModule changes no
 * picture until LoadCardImages runs again.
 */
#include "cards/card_images.h"

#include <QFile>
#include <QFileInfo>

#include "cards/deck_library.h"
#include "cards/resource_names.h"
#include "store/settings_store.h"

namespace acesup {

std::shared_ptr<DeckModule> DeckModule::own()
{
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
    // Resource paths are case-sensitive, so the name is put in upper case first; a failed load
    // leaves the image null.
    image.load(QStringLiteral(":/cards/%1.bmp").arg(name.toUpper()), "BMP");
    return image;
}

std::shared_ptr<DeckModule> OpenDeckModule(const SettingsKey* key)
{
    const QString path = QString::fromStdString(readDeckDll(key));
    if (!path.isEmpty() && QFileInfo(path).isFile()) {
        // A library that cannot be read leaves the program's own pictures.
        if (auto lib = DeckLibrary::open(path, nullptr))
            return DeckModule::library(std::move(lib), path);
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

void CardImageSet::LoadCardImages()
{
    if (!deckModule)
        deckModule = DeckModule::own();
    auto load = [this](const std::string& name) {
        return forDrawing(deckModule->loadBitmap(QString::fromStdString(name)));
    };
    EmptyPileBitmap = load(EmptyPileResource);
    BackBitmap = load(BackResourceName(int(CardBackIndex)));
    StockBaseBitmap = load(StockBaseResource);
    facesCreated = true;
    faceModule = deckModule;
    // Clearing the flags makes face() decode again from the new module; otherwise pictures already
    // read from the former deck would stay in use.
    faceRead = {};
}

const QImage* CardImageSet::face(int rank, int suit) const
{
    if (!facesCreated || rank < 0 || rank > 12 || suit < 1 || suit > 4)
        return nullptr;
    // Ranks count from 0 but suits from 1, so rank 12 of suit 4 is slot [12][3].
    QImage& image = CardFaces[size_t(rank)][size_t(suit - 1)];
    bool& read = faceRead[size_t(rank)][size_t(suit - 1)];
    if (!read && faceModule) {
        // Set before the load, so a picture the deck lacks is looked up once and then stays a null
        // image.
        read = true;
        image = forDrawing(faceModule->loadBitmap(QString::fromStdString(CardResourceName(rank, suit))));
    }
    return &image;
}

void CardImageSet::release()
{
    faceModule.reset();
    BackBitmap.reset();
    EmptyPileBitmap.reset();
    StockBaseBitmap.reset();
    for (auto& row : CardFaces) {
        for (QImage& face : row)
            face = QImage();
    }
}

}  // namespace acesup
