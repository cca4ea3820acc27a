#include "program/dialogs/about_box.h"

#include <QApplication>
#include <QDateTime>
#include <QEvent>
#include <QFrame>
#include <QIconEngine>
#include <QKeyEvent>
#include <QLabel>
#include <QLocale>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QStyle>
#include <QStyleOption>
#include <algorithm>
#include <cmath>
#include <iterator>
#include <map>

#include "program/site.h"
#include "program/table/table_window.h"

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
    QString out;
    bool filled = false;
    for (qsizetype i = 0; i < format.size(); ++i) {
        const QChar c = format[i];
        const QChar next = i + 1 < format.size() ? format[i + 1] : QChar();
        if (c == u'%' && next == u'%') {
            out += u'%';
            ++i;
        } else if (c == u'%' && !filled && (next == u's' || next == u'u' || next == u'd')) {
            out += value;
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
    if (!(days > 0 && days < LastDay))
        return std::nullopt;
    const QDateTime base(QDate(1899, 12, 30), QTime(0, 0), Qt::UTC);
    const QDateTime when = base.addMSecs(qint64(std::llround(days * 86400000.0)));
    const QLocale locale = QLocale::system();
    QString text = locale.toString(when.date(), QLocale::ShortFormat);
    if (when.time() != QTime(0, 0)) {
        QString timeFormat = locale.timeFormat(QLocale::LongFormat);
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
    font.setFamilies(families);
    font.setStyleHint(hint);
    font.setPixelSize(19);
    font.setBold(bold);
    label->setFont(font);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, colour);
    label->setPalette(palette);
    label->setAlignment(Qt::AlignCenter);
    label->setAutoFillBackground(false);
}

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

StretchedImage::StretchedImage(const QString& name, QWidget* parent) : QWidget(parent)
{
    setObjectName(name);
}

void StretchedImage::setPictureFile(const QString& file)
{
    file_ = file;
    picture_.reset();
    update();
}

const QImage& StretchedImage::picture()
{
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
    painter.drawImage(rect(), image);
}

TAboutBox::TAboutBox(TAcesUpTable& table) : QDialog(&table), table_(table)
{
    buildControls();
    FormCreate();
}

void TAboutBox::buildControls()
{
    setObjectName(QStringLiteral("AboutBox"));
    setWindowTitle(QStringLiteral("About"));
    setFixedSize(ClientWidth, ClientHeight);
    QFont font;
    font.setFamilies({QStringLiteral("MS Sans Serif"), QStringLiteral("Microsoft Sans Serif"),
                      QStringLiteral("DejaVu Sans")});
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(11);
    setFont(font);

    Panel1 = new QFrame(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setGeometry(8, 208, 513, 161);
    Panel1->setFrameStyle(QFrame::Box | QFrame::Sunken);  // lowered outside, raised inside
    Bevel1 = new QFrame(Panel1);
    Bevel1->setObjectName(QStringLiteral("Bevel1"));
    Bevel1->setGeometry(8, 8, 65, 57);
    Bevel1->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    ProgramIcon = new StretchedImage(QStringLiteral("ProgramIcon"), Panel1);
    ProgramIcon->setGeometry(8, 8, 65, 57);
    ProductName = makeLabel("ProductName", QStringLiteral("Quorlane %s"), Panel1, {88, 16, 68, 13});
    Version = makeLabel("Version", QStringLiteral("Version,build count and compile time"), Panel1,
                        {88, 40, 172, 13});
    Label1 = makeLabel("Label1",
                       QStringLiteral("If you like this app you can then support me by buying the source code"),
                       Panel1, {8, 80, 333, 13});
    Comments = makeLabel("Comments", QStringLiteral("Comments"), Panel1, {8, 104, 497, 49});
    Comments->setWordWrap(true);
    Comments->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    OKButton = new QPushButton(QStringLiteral("OK"), this);
    OKButton->setObjectName(QStringLiteral("OKButton"));
    OKButton->setGeometry(215, 372, 75, 25);
    OKButton->setDefault(true);
    connect(OKButton, &QPushButton::clicked, this, [this] { OKButtonClick(); });

    Image1 = new StretchedImage(QStringLiteral("Image1"), this);
    Image1->setGeometry(0, 0, ClientWidth, 201);
    Image1->setPictureFile(QString::fromLatin1(BannerFile));
    Image1->setCursor(Qt::PointingHandCursor);
    Image1->setToolTip(QStringLiteral("Click here to visit my website"));
    Image1->installEventFilter(this);

    AppType = makeLabel("AppType", QStringLiteral("%u-Bit"), this, {288, 144, 233, 22});
    styleBannerCaption(AppType, {QStringLiteral("Engravers MT"), QStringLiteral("DejaVu Serif")}, QFont::Serif,
                       true, Qt::yellow);
    AppType->setCursor(Qt::PointingHandCursor);
    AppType->installEventFilter(this);
    CharType = makeLabel("CharType", QStringLiteral("CharType"), this, {280, 40, 241, 22});
    styleBannerCaption(CharType, {QStringLiteral("Stencil"), QStringLiteral("DejaVu Sans")}, QFont::Decorative,
                       false, Qt::cyan);
}

void TAboutBox::FormCreate()
{
    PageAddress.reset();
    ProductTemplate = ProductName->text();
    // The width of a pointer is the width the program was built for.
    AppType->setText(fillTemplate(AppType->text(), QString::number(unsigned(sizeof(void*) * 8))));
    AppType->setToolTip(Image1->toolTip());
    ProgramIcon->setPictureFile(QString::fromLatin1(BoxIconFile));
}

void TAboutBox::ShowAbout(const QString& AppName, const QString& Comments, const QString& PagePath,
                          const ReleaseData& release, CharacterSet characters)
{
    CharType->setText(characters == CharacterSet::Wide ? QStringLiteral("WIDE-Char") : QStringLiteral("ANSI-Char"));
    ProductName->setText(fillTemplate(ProductTemplate, AppName));
    const auto* build = std::get_if<BuildRecord>(&release);
    const ProgramVersion& v = build ? build->version : std::get<ProgramVersion>(release);
    Version->setText(QStringLiteral("Version %1.%2.%3.%4").arg(v.major).arg(v.minor).arg(v.release).arg(v.build));
    if (build)
        showBuildData(*build);
    // The three lines grow with their text; sizing them here keeps font
    // work out of start-up.
    ProductName->adjustSize();
    Version->adjustSize();
    Label1->adjustSize();
    this->Comments->setText(Comments);
    PageAddress = std::string(SiteBaseAddress) + PagePath.toStdString();

    if (!placed_)
        centreOnScreen();
    show();
    raise();
    activateWindow();
}

// The build number replaces the version line, and a compile time replaces
// that in turn.
void TAboutBox::showBuildData(const BuildRecord& build)
{
    if (build.buildNumber > 0)
        Version->setText(QStringLiteral("Build#%1").arg(build.buildNumber));
    if (const auto when = standardDateTimeText(build.compileTime))
        Version->setText(QStringLiteral("Compiled on ") + *when);
}

// Once, before the first show; afterwards the box stays where the user left it.
void TAboutBox::centreOnScreen()
{
    QScreen* screen = table_.screen();
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    if (!screen)
        return;
    setGeometry(QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, size(), screen->geometry()));
    placed_ = true;
}

void TAboutBox::OKButtonClick()
{
    done(OKModalResult);
}

// The banner and the bit-width caption open the site's home page.
void TAboutBox::Image1Click()
{
    table_.platform().shell.openDocument(QString::fromLatin1(SiteBaseAddress));
}

bool TAboutBox::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != Image1 && watched != AppType)
        return QDialog::eventFilter(watched, event);
    if (event->type() != QEvent::MouseButtonPress && event->type() != QEvent::MouseButtonRelease)
        return false;
    auto* mouse = static_cast<QMouseEvent*>(event);
    if (mouse->button() != Qt::LeftButton)
        return false;
    // A click is a release over the control that took the press.
    if (event->type() == QEvent::MouseButtonRelease &&
        static_cast<QWidget*>(watched)->rect().contains(mouse->position().toPoint()))
        Image1Click();
    return true;
}

// Enter presses OK, the default button; Escape does nothing, as the box has
// no Cancel button.
void TAboutBox::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

}  // namespace acesup
