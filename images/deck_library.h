// A card deck library ("*.CAR"): a Windows module file that carries the card
// pictures as named bitmap resources. Opened as data only; nothing in it runs.
#pragma once

#include <memory>

#include <QImage>
#include <QString>

#include "core/base/result.h"
#include "core/formats/pe_resources.h"

namespace acesup {

class DeckLibrary {
public:
    // Reads and checks the file. The error is a short sentence saying why,
    // for the player (UTF-8); where the fault lies in the file is its place.
    static Result<std::unique_ptr<DeckLibrary>> open(const QString& path);

    // The bitmap resource of this name (case does not matter); a null image
    // when the library lacks it or its data is not a bitmap we can read.
    QImage loadBitmap(const QString& name) const;

    const QString& path() const { return path_; }

private:
    DeckLibrary(QString path, PeResources resources);

    QString path_;
    PeResources resources_;
};

}  // namespace acesup
