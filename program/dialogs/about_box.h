// The About box: the program's name, version, build and the maker's banner.
#pragma once

#include <QDialog>
#include <QImage>
#include <cstdint>
#include <optional>
#include <string>
#include <variant>

class QFrame;
class QLabel;
class QPushButton;

namespace acesup {

class Shell;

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

// Each control keeps its name on the form as its object name.
class AboutBox : public QDialog {
    Q_OBJECT
public:
    // Made hidden, over the table; the banner opens the site through shell.
    AboutBox(QWidget* table, Shell& shell);

    // Fills the box and shows it, modelessly, in front.
    void ShowAbout(const QString& AppName, const QString& Comments, const QString& PagePath,
                   const ReleaseData& release, CharacterSet characters = CharacterSet::Ansi);
    void onOkClicked();
    // The banner and the bit-width caption open the site's home page.
    void onBannerClicked();

    QLabel* productLine() const { return productLine_; }
    QLabel* versionLine() const { return versionLine_; }
    QLabel* commentsLabel() const { return commentsLabel_; }
    QLabel* bitWidthCaption() const { return bitWidthCaption_; }
    QLabel* characterSetCaption() const { return characterSetCaption_; }
    StretchedImage* banner() const { return banner_; }
    StretchedImage* programIconImage() const { return programIconImage_; }
    QPushButton* okButton() const { return okButton_; }
    const QString& productTemplate() const { return productTemplate_; }
    // The address of the latest show: kept, never opened.
    const std::optional<std::string>& pageAddress() const { return pageAddress_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void buildControls();
    void fillDesignCaptions();
    void showBuildData(const BuildRecord& build);
    void centreOnScreen();

    QWidget* table_;
    Shell& shell_;
    bool placed_ = false;
    QFrame* dataPanel_ = nullptr;
    QFrame* iconBevel_ = nullptr;
    StretchedImage* programIconImage_ = nullptr;
    QLabel* productLine_ = nullptr;
    QLabel* versionLine_ = nullptr;
    QLabel* sourceCodeLine_ = nullptr;
    QLabel* commentsLabel_ = nullptr;
    QPushButton* okButton_ = nullptr;
    StretchedImage* banner_ = nullptr;
    QLabel* bitWidthCaption_ = nullptr;
    QLabel* characterSetCaption_ = nullptr;
    QString productTemplate_;
    std::optional<std::string> pageAddress_;
};

}  // namespace acesup
