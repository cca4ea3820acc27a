/*
 * Opens a card deck file and decodes its bitmaps by name. open() reads the bytes, parses them as
 * PE resources and requires at least one bitmap before it builds the object, so a DeckLibrary
 * always holds parsed resources. A failure at any of these steps becomes a sentence for the
 * player, with the technical message beside it. loadBitmap decodes anew at each call and caches
 * nothing.
 */
#include "images/deck_library.h"

#include <QFile>

#include "images/dib.h"

namespace acesup {

namespace {

// Capitalises the reason and ends it with a full stop: "access denied" becomes "Access denied."
QString sentence(const std::string& reason)
{
    QString text = QString::fromLocal8Bit(reason.c_str());
    if (!text.isEmpty())
        text[0] = text[0].toUpper();
    return text + QLatin1Char('.');
}

QString errorMessage(const PeError& err)
{
    switch (err.kind) {
    case PeError::Unreadable: return sentence(err.what);
    case PeError::TooLarge: return QStringLiteral("The file is too large to be a card deck library.");
    case PeError::NotPe: return QStringLiteral("The file is not a valid card deck library.");
    case PeError::NoResources: return QStringLiteral("The card deck library holds no card pictures.");
    // Leaves the switch for the shared return below, which also covers a kind outside the listed
    // ones.
    case PeError::Damaged: break;
    }
    return QStringLiteral("The card deck library is damaged.");
}

}  // namespace

DeckLibrary::DeckLibrary(QString path, PeResources resources)
    : path_(std::move(path)), resources_(std::move(resources))
{
}

Result<std::unique_ptr<DeckLibrary>> DeckLibrary::open(const QString& path)
{
    const auto failure = [](const PeError& err) {
        return Failure{Error{errorMessage(err).toStdString(), err.message()}};
    };
    auto bytes = readFileBytes(QFile::encodeName(path).toStdString());
    if (!bytes)
        return failure(bytes.error());
    auto resources = PeResources::parse(std::move(*bytes));
    if (!resources)
        return failure(resources.error());
    // A library without a single bitmap could only ever show an empty table.
    if (resources->bitmapCount() == 0)
        return failure(PeError{PeError::NoResources, "no bitmap resources", 0});
    return std::unique_ptr<DeckLibrary>(new DeckLibrary(path, std::move(*resources)));
}

QImage DeckLibrary::loadBitmap(const QString& name) const
{
    // Resource names are compared as 8-bit characters; no deck uses others.
    for (QChar c : name)
        if (c.unicode() > 0xFF)
            return {};
    // Loses nothing, since the loop above has turned away characters beyond Latin-1.
    const QByteArray latin1 = name.toLatin1();
    const auto data = resources_.bitmap(std::string_view(latin1.constData(), size_t(latin1.size())));
    return data ? decodeDib(*data) : QImage();
}

}  // namespace acesup
