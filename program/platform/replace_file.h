// Writing a file of the working directory whole, or not at all.
#pragma once

#include <QByteArray>
#include <QString>

namespace acesup {

// Writes the data beside the old file and then puts it in the old one's
// place, so that a write that fails leaves the old file as it was. False,
// with the reason, when it failed.
bool replaceFile(const QString& name, const QByteArray& data, QString* error);

}  // namespace acesup
