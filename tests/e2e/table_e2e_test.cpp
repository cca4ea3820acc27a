#include <QThread>

#include "tests/e2e/desktop.h"
#include "tests/support/pictures.h"

namespace acesup::e2e {
namespace {

using TableE2e = DesktopTest;

// Game 1 on screen, pixel for pixel as the card bitmaps predict it.
TEST_F(TableE2e, GameOneLooksAsItsBitmaps)
{
    ASSERT_TRUE(XServer::instance().ok());
    writeSettings("\"CardBack\"=dword:00000003\n");
    startGame({QStringLiteral("1")});
    const qulonglong table = waitForWindow(QStringLiteral("^Aces Up Solitaire #1$"));
    ASSERT_NE(table, 0u);
    QThread::msleep(500);
    const QImage shot = screenshot(table).convertToFormat(QImage::Format_RGB32);
    ASSERT_FALSE(shot.isNull());
    ASSERT_EQ(shot.width(), 485);
    const int top = shot.height() - 414;  // the client area lies under the menu bar
    ASSERT_GT(top, 0);
    const char* faces[] = {"CARD38", "CARD4B", "CARD41", "CARD15"};  // 9H QS 2S 6C
    for (int p = 0; p < 4; ++p)
        EXPECT_TRUE(samePicture(shot.copy(71 * p, top, 71, 96), cardBitmap(faces[p]))) << faces[p];
    const QImage back = cardBitmap("BACK3");
    const QImage stock = shot.copy(414, top, 71, 288);
    for (int y = 0; y < 284; ++y)  // the 48th back, at y = 188, shows whole
        for (int x = 0; x < 71; ++x)
            ASSERT_EQ(stock.pixel(x, y), back.pixel(x, y < 188 ? y % 4 : y - 188)) << x << "," << y;
}

}  // namespace
}  // namespace acesup::e2e
