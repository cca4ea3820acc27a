// Writing a file of the working directory whole, or not at all.
#pragma once

#include <QByteArray>
#include <QString>

#include "core/base/result.h"

namespace acesup {

// Writes the data beside the old file and then puts it in the old one's
// place, so that a write that fails leaves the old file as it was. The
// error is the system's reason (UTF-8), and where the file.
Status replaceFile(const QString& name, const QByteArray& data);

}  // namespace acesup
