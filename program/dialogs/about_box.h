// The About box: the program's name, version, build and the maker's banner.
#pragma once

#include <QDialog>
#include <QIcon>
#include <QImage>
#include <cstdint>
#include <optional>
#include <string>

class QFrame;
class QLabel;
class QPushButton;

namespace acesup {

class TAcesUpTable;

// The program's icon in all its sizes. Nothing is decoded until a size is
// asked for; on X11 a window asks for every size when it gets the icon, so
// start-up sets it only once the table is on screen.
QIcon programIcon();

// ShowAbout's option bits.
enum : uint32_t {
    AboutWideChar = 0x1,   // the character-set line says "WIDE-Char"
    AboutBuildData = 0x4,  // V1 is the address of a BuildRecord, not a number
};

// Build data for the version line.
struct BuildRecord {
    uint32_t buildNumber = 0;
    double compileTime = 0;  // days since 30 December 1899, the fraction the time of day
};

// A picture drawn stretched over the whole control. The file is read when
// the picture is first needed, not when it is set; a file that cannot be read
// shows nothing.
class StretchedImage : public QWidget {
    Q_OBJECT
public:
    explicit StretchedImage(const QString& name, QWidget* parent);

    void setPictureFile(const QString& file);
    const QImage& picture();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString file_;
    std::optional<QImage> picture_;
};

class TAboutBox : public QDialog {
    Q_OBJECT
public:
    explicit TAboutBox(TAcesUpTable& table);

    void FormCreate();
    // Fills the box and shows it, modelessly, in front. With AboutBuildData
    // in Flags, V1 holds the address of a BuildRecord (or 0 for none).
    void ShowAbout(const QString& AppName, const QString& Comments, const QString& PagePath, uintptr_t V1,
                   uint8_t V2, uint8_t V3, uint8_t V4, uint32_t Flags);
    void OKButtonClick();
    void Image1Click();

    QFrame* Panel1 = nullptr;
    StretchedImage* ProgramIcon = nullptr;
    QLabel* ProductName = nullptr;
    QLabel* Version = nullptr;
    QLabel* Comments = nullptr;
    QPushButton* OKButton = nullptr;
    StretchedImage* Image1 = nullptr;
    QLabel* Label1 = nullptr;
    QLabel* AppType = nullptr;
    QFrame* Bevel1 = nullptr;
    QLabel* CharType = nullptr;
    QString ProductTemplate;
    // The address of the latest show: kept, never opened.
    std::optional<std::string> PageAddress;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void buildControls();
    void showBuildData(const BuildRecord& build);
    void centreOnScreen();

    TAcesUpTable& table_;
    bool placed_ = false;
};

}  // namespace acesup
