/*
 * Builds one fixed-size information window and shows it again on each request. The constructor
 * lays out the controls and then completes the captions that depend only on the build, reading the
 * templates the layout left in the labels. ShowAbout fills in the program's name, version or build
 * data and comments, places the box if that has not been done yet, and brings it to the front.
 * Clicks on the banner or the bit-width caption reach the shell through the event filter. Pictures
 * are read from their files only when first painted.
 */
#include "program/dialogs/about_box.h"

#include <QDateTime>
#include <QGuiApplication>
#include <QEvent>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLocale>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QStyle>
#include <algorithm>
#include <cmath>

#include "program/platform/platform.h"
#include "program/site.h"

namespace acesup {

namespace {

constexpr int ClientWidth = 527;
constexpr int ClientHeight = 405;
constexpr int OKModalResult = 1;

// The banner is a 528 x 374, 256-colour picture; the box squeezes it into
// its top band.
const char* const BannerFile = ":/art/about/banner.bmp";
const char* const BoxIconFile = ":/art/icon/acesup-64.png";

// A design caption is a printf-style template with one conversion (%s, %u
// or %d); "%%" stands for a percent sign. The value is not scanned again.
QString fillTemplate(const QString& format, const QString& value)
{
    // One pass from left to right, so "100%% %s" with the value "A" gives "100% A". A percent sign
    // inside the value is copied untouched, because the value goes to the output and not back into
    // the scan.
    QString out;
    bool filled = false;
    for (qsizetype i = 0; i < format.size(); ++i) {
        const QChar c = format[i];
        // After the last character this is a null QChar, which matches no conversion, so a lone
        // "%" at the end is copied as it is.
        const QChar next = i + 1 < format.size() ? format[i + 1] : QChar();
        if (c == u'%' && next == u'%') {
            out += u'%';
            ++i;
        } else if (c == u'%' && !filled && (next == u's' || next == u'u' || next == u'd')) {
            out += value;
            // Any later conversion now falls through to the plain copy and stays in the text as
            // written.
            filled = true;
            ++i;
        } else {
            out += c;
        }
    }
    return out;
}

// The date in the locale's short form and, unless it is midnight, the time
// in its long form without a time zone. Days count from 30 December 1899.
std::optional<QString> standardDateTimeText(double days)
{
    constexpr double LastDay = 2958466;  // 1 January 10000
    // Written as a negated range test so that NaN, which fails both comparisons, is rejected along
    // with zero, negative and too large values.
    if (!(days > 0 && days < LastDay))
        return std::nullopt;
    const QDateTime base(QDate(1899, 12, 30), QTime(0, 0), Qt::UTC);
    // A day has 86,400,000 milliseconds: 1.5 becomes 129,600,000, which is noon on 31 December
    // 1899. Rounding keeps a binary fraction from ending a millisecond short. The base is in UTC,
    // so no daylight-saving change can shift the result.
    const QDateTime when = base.addMSecs(qint64(std::llround(days * 86400000.0)));
    const QLocale locale = QLocale::system();
    QString text = locale.toString(when.date(), QLocale::ShortFormat);
    if (when.time() != QTime(0, 0)) {
        QString timeFormat = locale.timeFormat(QLocale::LongFormat);
        // Drops the time zone field together with the space before it: "HH:mm:ss t" becomes
        // "HH:mm:ss". The trim afterwards covers a format where the zone came first.
        timeFormat.remove(QRegularExpression(QStringLiteral("\\s*\\bt+\\b")));
        text += QLatin1Char(' ') + locale.toString(when.time(), timeFormat.trimmed());
    }
    return text;
}

QLabel* makeLabel(const char* name, const QString& caption, QWidget* parent, const QRect& bounds)
{
    auto* label = new QLabel(caption, parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setGeometry(bounds);
    return label;
}

// The caption over the banner: its font (or a like one when the machine
// lacks it) at 19 pixels, in its colour, the banner showing through.
void styleBannerCaption(QLabel* label, const QStringList& families, QFont::StyleHint hint, bool bold,
                        const QColor& colour)
{
    QFont font;
    // Qt tries the families in order. The size is in pixels because the labels have fixed pixel
    // heights that must hold the text whatever the screen's resolution.
    font.setFamilies(families);
    font.setStyleHint(hint);
    font.setPixelSize(19);
    font.setBold(bold);
    label->setFont(font);
    // Starts from the label's own palette so that only the text colour changes.
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, colour);
    label->setPalette(palette);
    label->setAlignment(Qt::AlignCenter);
    label->setAutoFillBackground(false);
}

}  // namespace

StretchedImage::StretchedImage(const QString& name, QWidget* parent) : QWidget(parent)
{
    setObjectName(name);
}

void StretchedImage::setPictureFile(const QString& file)
{
    file_ = file;
    // Forgets the loaded image, so the next paint reads the new file.
    picture_.reset();
    update();
}

const QImage& StretchedImage::picture()
{
    // Loads on first use. A failed load is kept as a null image too, so a missing file is not
    // tried again at every repaint until setPictureFile is called.
    if (!picture_)
        picture_ = file_.isEmpty() ? QImage() : QImage(file_);
    return *picture_;
}

void StretchedImage::paintEvent(QPaintEvent*)
{
    const QImage& image = picture();
    if (image.isNull())
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    // Fills the whole widget without keeping the picture's proportions.
    painter.drawImage(rect(), image);
}

AboutBox::AboutBox(QWidget* table, Shell& shell) : QDialog(table), table_(table), shell_(shell)
{
    // The order matters: fillDesignCaptions reads texts and a tool tip that buildControls sets.
    buildControls();
    fillDesignCaptions();
}

void AboutBox::buildControls()
{
    setObjectName(QStringLiteral("AboutBox"));
    setWindowTitle(QStringLiteral("About"));
    setFixedSize(ClientWidth, ClientHeight);
    QFont font;
    font.setFamilies({QStringLiteral("MS Sans Serif"), QStringLiteral("Microsoft Sans Serif"),
                      QStringLiteral("DejaVu Sans")});
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(11);
    // Child widgets inherit this font; the two banner captions replace it with their own.
    setFont(font);

    dataPanel_ = new QFrame(this);
    dataPanel_->setObjectName(QStringLiteral("Panel1"));
    dataPanel_->setGeometry(8, 208, 513, 161);
    dataPanel_->setFrameStyle(QFrame::Box | QFrame::Sunken);  // lowered outside, raised inside
    iconBevel_ = new QFrame(dataPanel_);
    iconBevel_->setObjectName(QStringLiteral("Bevel1"));
    iconBevel_->setGeometry(8, 8, 65, 57);
    iconBevel_->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    programIconImage_ = new StretchedImage(QStringLiteral("ProgramIcon"), dataPanel_);
    // Same rectangle as the bevel. Being created later, the picture is stacked above it; the
    // captions over the banner depend on creation order in the same way.
    programIconImage_->setGeometry(8, 8, 65, 57);
    // This text is the template for the product line, and its %s is filled by ShowAbout.
    productLine_ = makeLabel("ProductName", QStringLiteral("Quorlane %s"), dataPanel_, {88, 16, 68, 13});
    versionLine_ = makeLabel("Version", QStringLiteral("Version,build count and compile time"), dataPanel_,
                             {88, 40, 172, 13});
    sourceCodeLine_ =
        makeLabel("Label1", QStringLiteral("If you like this app you can then support me by buying the source code"),
                  dataPanel_, {8, 80, 333, 13});
    commentsLabel_ = makeLabel("Comments", QStringLiteral("Comments"), dataPanel_, {8, 104, 497, 49});
    commentsLabel_->setWordWrap(true);
    commentsLabel_->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    okButton_ = new QPushButton(QStringLiteral("OK"), this);
    okButton_->setObjectName(QStringLiteral("OKButton"));
    okButton_->setGeometry(215, 372, 75, 25);
    okButton_->setDefault(true);
    connect(okButton_, &QPushButton::clicked, this, [this] { onOkClicked(); });

    banner_ = new StretchedImage(QStringLiteral("Image1"), this);
    banner_->setGeometry(0, 0, ClientWidth, 201);
    banner_->setPictureFile(QString::fromLatin1(BannerFile));
    banner_->setCursor(Qt::PointingHandCursor);
    banner_->setToolTip(QStringLiteral("Click here to visit my website"));
    // The banner has no click signal of its own, so eventFilter watches its mouse events.
    banner_->installEventFilter(this);

    bitWidthCaption_ = makeLabel("AppType", QStringLiteral("%u-Bit"), this, {288, 144, 233, 22});
    styleBannerCaption(bitWidthCaption_, {QStringLiteral("Engravers MT"), QStringLiteral("DejaVu Serif")},
                       QFont::Serif, true, Qt::yellow);
    bitWidthCaption_->setCursor(Qt::PointingHandCursor);
    bitWidthCaption_->installEventFilter(this);
    characterSetCaption_ = makeLabel("CharType", QStringLiteral("CharType"), this, {280, 40, 241, 22});
    styleBannerCaption(characterSetCaption_, {QStringLiteral("Stencil"), QStringLiteral("DejaVu Sans")},
                       QFont::Decorative, false, Qt::cyan);
}

void AboutBox::fillDesignCaptions()
{
    pageAddress_.reset();
    // Keeps the unfilled text. ShowAbout overwrites the label, and a second call would find no %s
    // left there to replace.
    productTemplate_ = productLine_->text();
    // The width of a pointer is the width the program was built for.
    bitWidthCaption_->setText(
        fillTemplate(bitWidthCaption_->text(), QString::number(unsigned(sizeof(void*) * 8))));
    // Copied from the banner so that both clickable areas give the same hint.
    bitWidthCaption_->setToolTip(banner_->toolTip());
    programIconImage_->setPictureFile(QString::fromLatin1(BoxIconFile));
}

void AboutBox::ShowAbout(const QString& AppName, const QString& Comments, const QString& PagePath,
                         const ReleaseData& release, CharacterSet characters)
{
    characterSetCaption_->setText(characters == CharacterSet::Wide ? QStringLiteral("WIDE-Char")
                                                                   : QStringLiteral("ANSI-Char"));
    productLine_->setText(fillTemplate(productTemplate_, AppName));
    // Null when the release holds a plain ProgramVersion; a BuildRecord carries its version
    // inside.
    const auto* build = std::get_if<BuildRecord>(&release);
    const ProgramVersion& v = build ? build->version : std::get<ProgramVersion>(release);
    versionLine_->setText(
        QStringLiteral("Version %1.%2.%3.%4").arg(v.major).arg(v.minor).arg(v.release).arg(v.build));
    // Must come before the size adjustments below, since it may replace the version text they
    // measure.
    if (build)
        showBuildData(*build);
    // The three lines grow with their text; sizing them here keeps font
    // work out of start-up.
    productLine_->adjustSize();
    versionLine_->adjustSize();
    sourceCodeLine_->adjustSize();
    // This label is not resized: it wraps the comments within its fixed 497 by 49 area.
    commentsLabel_->setText(Comments);
    pageAddress_ = std::string(SiteBaseAddress) + PagePath.toStdString();

    if (!placed_)
        centreOnScreen();
    // show() does not wait for the box to close. The next two calls matter when it is already
    // open, perhaps behind another window.
    show();
    raise();
    activateWindow();
}

// The build number replaces the version line, and a compile time replaces
// that in turn.
void AboutBox::showBuildData(const BuildRecord& build)
{
    // A build number of zero leaves the version text in place.
    if (build.buildNumber > 0)
        versionLine_->setText(QStringLiteral("Build#%1").arg(build.buildNumber));
    // A compile time outside the accepted range, such as zero, gives no text, and the line keeps
    // what it had.
    if (const auto when = standardDateTimeText(build.compileTime))
        versionLine_->setText(QStringLiteral("Compiled on ") + *when);
}

// Once, before the first show; afterwards the box stays where the user left it.
void AboutBox::centreOnScreen()
{
    QScreen* screen = table_ ? table_->screen() : nullptr;
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    // With no screen at all placed_ stays false, so the next ShowAbout tries again.
    if (!screen)
        return;
    setGeometry(QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, size(), screen->geometry()));
    placed_ = true;
}

void AboutBox::onOkClicked()
{
    // Hides the box and reports 1, the same value as QDialog::Accepted.
    done(OKModalResult);
}

void AboutBox::onBannerClicked()
{
    shell_.openDocument(QString::fromLatin1(SiteBaseAddress));
}

bool AboutBox::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != banner_ && watched != bitWidthCaption_)
        return QDialog::eventFilter(watched, event);
    // Returning false lets the control handle the event itself, as with movement, painting and the
    // other mouse buttons.
    if (event->type() != QEvent::MouseButtonPress && event->type() != QEvent::MouseButtonRelease)
        return false;
    auto* mouse = static_cast<QMouseEvent*>(event);
    // Qt sends the release to the widget that took the press, even when the pointer has left it.
    // The position is relative to that widget, so the test below drops a press that was dragged
    // away.
    if (mouse->button() != Qt::LeftButton)
        return false;
    // A click is a release over the control that took the press.
    if (event->type() == QEvent::MouseButtonRelease &&
        static_cast<QWidget*>(watched)->rect().contains(mouse->position().toPoint()))
        onBannerClicked();
    // Left presses and releases end here, whether or not they made a click.
    return true;
}

// Enter presses OK, the default button; Escape does nothing, as the box has
// no Cancel button.
void AboutBox::keyPressEvent(QKeyEvent* event)
{
    // QDialog's own handler would close the box on Escape, so the key must not get that far.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

}  // namespace acesup
