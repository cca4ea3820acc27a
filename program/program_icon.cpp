#include "program/program_icon.h"

#include <QApplication>
#include <QIconEngine>
#include <QPainter>
#include <QStyle>
#include <QStyleOption>
#include <algorithm>
#include <iterator>
#include <map>

namespace acesup {

namespace {

// The program's icon in its six sizes. QIcon::addFile would decode every
// file at once; this reads a size only when it is first asked for.
class ProgramIconEngine : public QIconEngine {
public:
    QIconEngine* clone() const override { return new ProgramIconEngine(*this); }
    QString key() const override { return QStringLiteral("AcesUpProgramIcon"); }

    QList<QSize> availableSizes(QIcon::Mode, QIcon::State) override
    {
        QList<QSize> sizes;
        for (int side : Sides)
            sizes << QSize(side, side);
        return sizes;
    }

    QSize actualSize(const QSize& size, QIcon::Mode, QIcon::State) override
    {
        const int side = std::min(bestSide(size), std::min(size.width(), size.height()));
        return QSize(side, side);
    }

    // Never larger than asked for, as QIcon promises.
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State) override
    {
        const int side = bestSide(size);
        auto [entry, first] = loaded_.try_emplace(side);
        if (first)
            entry->second.load(QStringLiteral(":/art/icon/acesup-%1.png").arg(side));
        QPixmap out = entry->second;
        if (!out.isNull() && (out.width() > size.width() || out.height() > size.height()))
            out = out.scaled(size, Qt::KeepAspectRatio, Qt::SmoothTransformation);
        if (mode != QIcon::Normal && !out.isNull()) {
            QStyleOption option;
            option.palette = QGuiApplication::palette();
            out = QApplication::style()->generatedIconPixmap(mode, out, &option);
        }
        return out;
    }

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override
    {
        painter->drawPixmap(rect, pixmap(rect.size(), mode, state));
    }

private:
    static constexpr int Sides[] = {16, 32, 48, 64, 128, 256};

    // The smallest picture at least as large as asked for, else the largest.
    static int bestSide(const QSize& size)
    {
        const int wanted = std::max(size.width(), size.height());
        for (int side : Sides)
            if (side >= wanted)
                return side;
        return Sides[std::size(Sides) - 1];
    }

    std::map<int, QPixmap> loaded_;  // by side, once tried; null when unreadable
};

}  // namespace

QIcon programIcon()
{
    return QIcon(new ProgramIconEngine);
}

}  // namespace acesup
