// Whole files read and written by tests, as Qt byte arrays or byte vectors.
#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace acesup {

using Bytes = std::vector<uint8_t>;

// Empty when the file cannot be read.
inline QByteArray fileContents(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

inline Bytes fileBytes(const QString& path)
{
    const QByteArray data = fileContents(path);
    return Bytes(data.begin(), data.end());
}

// Replaces the file whole; a test failure when it cannot be written.
inline void writeFileContents(const QString& path, const QByteArray& contents)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path.toStdString();
    ASSERT_EQ(file.write(contents), contents.size()) << path.toStdString();
}

inline void writeFileBytes(const QString& path, const Bytes& bytes)
{
    writeFileContents(path, QByteArray(reinterpret_cast<const char*>(bytes.data()), qsizetype(bytes.size())));
}

}  // namespace acesup
