// The real program on a screen of pixel ratio 2: the table shows the
// pictures drawn at 2x, pixel for pixel.
#include <QElapsedTimer>
#include <QThread>
#include <algorithm>

#include "tests/e2e/desktop.h"
#include "tests/support/pictures.h"

namespace acesup::e2e {
namespace {

using RatioE2e = DesktopTest;

QImage twoTimesPicture(const char* name)
{
    return QImage(QStringLiteral(ACESUP_SOURCE_DIR "/resources/cards-2x/%1.png").arg(QLatin1String(name)))
        .convertToFormat(QImage::Format_RGB32);
}

// Sets an environment variable for the programs started meanwhile.
class ScopedVariable {
public:
    ScopedVariable(const char* name, const QByteArray& value)
        : name_(name), had_(qEnvironmentVariableIsSet(name)), old_(qgetenv(name))
    {
        qputenv(name, value);
    }
    ~ScopedVariable()
    {
        if (had_)
            qputenv(name_, old_);
        else
            qunsetenv(name_);
    }

private:
    const char* name_;
    bool had_;
    QByteArray old_;
};

TEST_F(RatioE2e, GameOneAtRatioTwoShowsTheTwoTimesPictures)
{
    ASSERT_TRUE(XServer::instance().ok());
    writeSettings("\"CardBack\"=dword:00000003\n");
    {
        ScopedVariable scale("QT_SCALE_FACTOR", "2");
        startGame({QStringLiteral("1")});
    }
    const qulonglong table = waitForWindow(QStringLiteral("^Aces Up Solitaire #1$"));
    ASSERT_NE(table, 0u);
    const char* faces[] = {"CARD38", "CARD4B", "CARD41", "CARD15"};  // 9H QS 2S 6C
    const QImage firstFace = twoTimesPicture(faces[0]);
    // The window shows before its first paint: wait for the picture.
    QImage shot;
    int top = 0;
    QElapsedTimer waited;
    waited.start();
    do {
        shot = screenshot(table).convertToFormat(QImage::Format_RGB32);
        // The client area lies under the menu bar, whose height the style
        // decides: look for the first face's top row.
        top = 0;
        for (int y = 1; y < std::min(200, shot.height() - 192) && !top; ++y) {
            if (samePicture(shot.copy(0, y, 142, 192), firstFace))
                top = y;
        }
        if (top > 0)
            break;
        QThread::msleep(100);
    } while (waited.elapsed() < 10000);
    // The window (970 wide at 43, 106) reaches past the right edge of the
    // 1024-pixel screen: the screenshot holds what shows.
    ASSERT_GE(shot.width(), 828 + 100);
    ASSERT_GT(top, 0);
    for (int p = 0; p < 4; ++p)
        EXPECT_TRUE(samePicture(shot.copy(142 * p, top, 142, 192), twoTimesPicture(faces[p]))) << faces[p];
    // 48 backs at 4-pixel steps, 8 device pixels at 2x.
    const QImage back = twoTimesPicture("BACK3");
    const QImage stock = shot.copy(828, top, std::min(142, shot.width() - 828), 232);
    for (int y = 0; y < stock.height(); ++y)
        for (int x = 0; x < stock.width(); ++x)
            ASSERT_EQ(stock.pixel(x, y), back.pixel(x, y % 8)) << x << "," << y;
}

}  // namespace
}  // namespace acesup::e2e
