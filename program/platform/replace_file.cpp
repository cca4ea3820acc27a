#include "program/platform/replace_file.h"

#include <QSaveFile>

namespace acesup {

// Unbuffered, with every write checked: a buffered QSaveFile can take a short
// write (a full disk, a size limit) for success.
Status replaceFile(const QString& name, const QByteArray& data)
{
    QSaveFile file(name);
    if (file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
        qint64 done = 0;
        while (done < data.size()) {
            const qint64 n = file.write(data.constData() + done, data.size() - done);
            if (n <= 0)
                break;
            done += n;
        }
        if (done == data.size() && file.commit())
            return {};
    }
    return Error{file.errorString().toStdString(), name.toStdString()};
}

}  // namespace acesup
