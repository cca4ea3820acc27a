// The About box: the program's name, version, build and the maker's banner.
#pragma once

#include <QDialog>
#include <QIcon>
#include <QImage>
#include <cstdint>
#include <optional>
#include <string>
#include <variant>

class QFrame;
class QLabel;
class QPushButton;

namespace acesup {

class TAcesUpTable;

// The program's icon in all its sizes. Nothing is decoded until a size is
// asked for; on X11 a window asks for every size when it gets the icon, so
// start-up sets it only once the table is on screen.
QIcon programIcon();

// A version, most significant part first: "Version 1.0.0.1".
struct ProgramVersion {
    uint32_t major = 0;
    uint8_t minor = 0;
    uint8_t release = 0;
    uint8_t build = 0;
};

// Build data for the version line: a build number above 0 replaces the
// version, and a compile time after 0 replaces that in turn.
struct BuildRecord {
    ProgramVersion version;
    uint32_t buildNumber = 0;
    double compileTime = 0;  // days since 30 December 1899, the fraction the time of day
};

// What the version line tells of: a version, or a build.
using ReleaseData = std::variant<ProgramVersion, BuildRecord>;

// The character-set line: "ANSI-Char" or "WIDE-Char".
enum class CharacterSet { Ansi, Wide };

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
    // Fills the box and shows it, modelessly, in front.
    void ShowAbout(const QString& AppName, const QString& Comments, const QString& PagePath,
                   const ReleaseData& release, CharacterSet characters = CharacterSet::Ansi);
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
