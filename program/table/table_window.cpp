#include "program/table/table_window.h"

#include <QAction>
#include <QEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMenuBar>
#include <QScreen>
#include <QLocale>
#include <QRegularExpression>
#include <QTimer>

#include "program/table/pile_box.h"
#include "program/table/table_geometry.h"
#include "program/table/scatter_layer.h"

namespace acesup {

namespace {

using namespace geometry;

// The default application title: the program file's name up to its first
// dot, every letter after the first in lower case.
QString defaultApplicationTitle()
{
    QString name = QCoreApplication::applicationFilePath().section(QLatin1Char('/'), -1);
    name = name.section(QLatin1Char('.'), 0, 0);
    if (name.isEmpty())
        return QStringLiteral("Acesup");
    return name.left(1) + name.mid(1).toLower();
}

// The status line's own colours, dark on a light face, in every state and
// under any desktop palette (the panel is disabled, so that group counts).
QPalette statusPalette()
{
    QPalette p;
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        p.setColor(group, QPalette::Window, QColor(240, 240, 240));
        p.setColor(group, QPalette::WindowText, Qt::black);
        p.setColor(group, QPalette::Light, Qt::white);
        p.setColor(group, QPalette::Midlight, QColor(227, 227, 227));
        p.setColor(group, QPalette::Mid, QColor(160, 160, 160));
        p.setColor(group, QPalette::Dark, QColor(105, 105, 105));
        p.setColor(group, QPalette::Shadow, Qt::black);
    }
    return p;
}

// The client area under the menu bar: white, and it places the controls
// by their alignment whenever its size changes.
class TableClient : public QWidget {
public:
    TableClient(TAcesUpTable* table, QWidget* parent) : QWidget(parent), table_(table) {}

protected:
    void resizeEvent(QResizeEvent*) override { table_->layoutControls(); }

private:
    TAcesUpTable* table_;
};

}  // namespace

TAcesUpTable::TAcesUpTable(Platform& platform, std::vector<std::string> args, QWidget* parent)
    : QMainWindow(parent), platform_(platform), args_(std::move(args))
{
    applicationTitle_ = defaultApplicationTitle();
    buildControls();
    buildMenu();
    readLocaleSeparators();
    guarded([this] { FormCreate(); });
    // Also after a start-up cut short: the table never shows the template.
    showStatus();
}

TAcesUpTable::~TAcesUpTable()
{
    images_.release();
}

void TAcesUpTable::buildControls()
{
    setObjectName(QStringLiteral("AcesUpTable"));
    setWindowTitle(QStringLiteral("Aces Up Solitaire"));
    QFont font(QStringLiteral("System"));
    font.setPixelSize(13);
    setFont(font);

    client_ = new TableClient(this, this);
    client_->setAutoFillBackground(true);
    QPalette white = client_->palette();
    white.setColor(QPalette::Window, QColor(TableBackground));
    client_->setPalette(white);
    setCentralWidget(client_);

    PaintBox1 = new PileBox(QStringLiteral("PaintBox1"), PileA, client_);
    PaintBox2 = new PileBox(QStringLiteral("PaintBox2"), PileB, client_);
    PaintBox3 = new PileBox(QStringLiteral("PaintBox3"), PileC, client_);
    PaintBox4 = new PileBox(QStringLiteral("PaintBox4"), PileD, client_);
    PaintBox5 = new PileBox(QStringLiteral("PaintBox5"), 0, client_);
    PaintBox6 = new PileBox(QStringLiteral("PaintBox6"), 0, client_);
    for (PileBox* box : {PaintBox1, PaintBox2, PaintBox3, PaintBox4, PaintBox5, PaintBox6})
        box->onPaint = [this, box](QPainter& p) { paintArea(box, p); };
    for (PileBox* box : {PaintBox1, PaintBox2, PaintBox3, PaintBox4}) {
        box->setMouseTracking(true);
        box->onMouseDown = [this](PileBox* b, Qt::MouseButton button, Qt::KeyboardModifiers shift, int x,
                                  int y) { guarded([&] { PaintBox1MouseDown(b, button, shift, x, y); }); };
        box->onMouseMove = [this](PileBox* b) { guarded([&] { PaintBox1MouseMove(b); }); };
    }
    PaintBox5->onClick = [this](PileBox*) { guarded([&] { PaintBox5Click(); }); };

    Label1 = new QLabel(QStringLiteral("Moves Avaliable"), client_);
    Label1->setObjectName(QStringLiteral("Label1"));
    QFont labelFont(QStringLiteral("Fixedsys"));
    labelFont.setStyleHint(QFont::TypeWriter);
    labelFont.setPixelSize(13);
    labelFont.setBold(true);
    Label1->setFont(labelFont);
    QPalette red = Label1->palette();
    red.setColor(QPalette::WindowText, Qt::red);
    Label1->setPalette(red);
    Label1->setAttribute(Qt::WA_TranslucentBackground);
    Label1->setAttribute(Qt::WA_TransparentForMouseEvents);
    Label1->setGeometry(MovesLabelBounds);
    Label1->hide();

    Panel1 = new QLabel(QStringLiteral("Cards Left:%d Draws Left:%d Duration:%d days, %s"), client_);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setAlignment(Qt::AlignCenter);
    Panel1->setFrameStyle(QFrame::Panel | QFrame::Raised);
    Panel1->setAutoFillBackground(true);
    Panel1->setPalette(statusPalette());
    Panel1->setEnabled(false);

    scatter_ = new ScatterLayer(client_, {PaintBox1, PaintBox2, PaintBox3, PaintBox4, PaintBox5, PaintBox6});

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(100);
    connect(Timer1, &QTimer::timeout, this, [this] { guarded([this] { Timer1Timer(); }); });
    Timer2 = new QTimer(this);
    Timer2->setObjectName(QStringLiteral("Timer2"));
    Timer2->setInterval(1000);
    connect(Timer2, &QTimer::timeout, this, [this] { guarded([this] { Timer2Timer(); }); });
    Timer2->start();

    // Wide enough for the piles and the stock side by side, and for a status
    // line of three-digit days in the panel's font.
    const int statusWidth = Panel1->fontMetrics().horizontalAdvance(
                                QStringLiteral("Cards Left:48 Draws Left:12 Duration:999 days, 00:00:00")) +
                            2 * Panel1->frameWidth() + 8;
    client_->setMinimumSize(std::max(MinimumClientWidth, statusWidth), MinimumClientHeight);
    client_->resize(ClientWidth, ClientHeight);
    layoutControls();
    move(DesignPosition);
}

void TAcesUpTable::buildMenu()
{
    QMenuBar* bar = menuBar();
    bar->setObjectName(QStringLiteral("MainMenu1"));
    auto item = [this](QMenu* menu, const char* name, const char* caption, void (TAcesUpTable::*handler)()) {
        QAction* action = menu->addAction(QString::fromLatin1(caption));
        action->setObjectName(QString::fromLatin1(name));
        connect(action, &QAction::triggered, this, [this, handler] { guarded([&] { (this->*handler)(); }); });
        return action;
    };
    // Access letters, one per item and unique within its menu; no item has a
    // shortcut key, so that every letter key stays the game's.
    QMenu* game = bar->addMenu(QStringLiteral("&Game"));
    game->setObjectName(QStringLiteral("Game1"));
    item(game, "NewGame1", "&New Game", &TAcesUpTable::NewGame1Click);
    item(game, "EnterGameNumber1", "&Enter Game Number", &TAcesUpTable::EnterGameNumber1Click);
    item(game, "LoadSavedGame1", "&Load Saved Game", &TAcesUpTable::LoadSavedGame1Click);
    item(game, "SaveGame1", "&Save Game", &TAcesUpTable::SaveGame1Click);
    item(game, "ChangeCardDeck1", "&Change Card Deck", &TAcesUpTable::ChangeCardDeck1Click);
    item(game, "HighScores1", "&High Scores", &TAcesUpTable::HighScores1Click);
    NoHints1 = item(game, "NoHints1", "N&o Hints", &TAcesUpTable::NoHints1Click);
    NoHints1->setCheckable(true);
    item(game, "Exit1", "E&xit", &TAcesUpTable::Exit1Click);
    QMenu* help = bar->addMenu(QStringLiteral("&Help"));
    help->setObjectName(QStringLiteral("Help1"));
    item(help, "About1", "&About", &TAcesUpTable::About1Click);
    item(help, "HowToPlay1", "How To &Play", &TAcesUpTable::HowToPlay1Click);
    item(help, "HowToUseThisGame1", "How To &Use This Game", &TAcesUpTable::HowToUseThisGame1Click);
    item(help, "BuySourceCode1", "&Buy Source Code", &TAcesUpTable::BuySourceCode1Click);
    // The client keeps its design size under the menu bar.
    resize(ClientWidth, ClientHeight + bar->sizeHint().height());
}

// Panel1 takes the bottom strip, PaintBox6 the row above it; the four piles
// stand from the left and the stock at the right edge, as high as what is
// left. Label1 keeps its place. The celebration's faces lie over all but
// the status line.
void TAcesUpTable::layoutControls()
{
    if (!client_ || !Panel1)
        return;
    const int w = client_->width();
    const int h = client_->height();
    const int panelTop = std::max(0, h - StatusHeight);
    Panel1->setGeometry(0, panelTop, w, h - panelTop);
    const int rowTop = std::max(0, panelTop - DiscardRowHeight);
    PaintBox6->setGeometry(0, rowTop, w, panelTop - rowTop);
    int x = 0;
    for (PileBox* box : {PaintBox1, PaintBox2, PaintBox3, PaintBox4}) {
        box->setGeometry(x, 0, CardWidth, rowTop);
        x += CardWidth;
    }
    PaintBox5->setGeometry(std::max(x, w - CardWidth), 0, CardWidth, rowTop);
    scatter_->setGeometry(0, 0, w, panelTop);
    scatter_->raise();
}

PileBox* TAcesUpTable::tableauBox(int pile) const
{
    switch (pile) {
    case PileA:
        return PaintBox1;
    case PileB:
        return PaintBox2;
    case PileC:
        return PaintBox3;
    case PileD:
        return PaintBox4;
    default:
        return nullptr;
    }
}

// A key with Ctrl, Alt or Meta held is never a move; Shift and Caps Lock
// only choose the letter's case.
void TAcesUpTable::keyPressEvent(QKeyEvent* event)
{
    const QString text = event->text();
    const bool chord = event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
    if (!chord && text.size() == 1 && text[0].unicode() < 0x100)
        guarded([&] { FormKeyPress(char(text[0].unicode())); });
    QMainWindow::keyPressEvent(event);
}

void TAcesUpTable::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LocaleChange) {
        readLocaleSeparators();
        showStatus();
    }
    QMainWindow::changeEvent(event);
}

void TAcesUpTable::readLocaleSeparators()
{
    const QLocale locale = QLocale::system();
    separators_.decimal = QString(locale.decimalPoint()).toStdString();
    separators_.thousands = QString(locale.groupSeparator()).toStdString();
    // The time separator: what stands between the hours and the minutes of
    // the locale's short time format.
    separators_.time = ":";
    const QString format = locale.timeFormat(QLocale::ShortFormat);
    const qsizetype h = format.indexOf(QRegularExpression(QStringLiteral("[hH]")));
    if (h >= 0) {
        qsizetype i = h;
        while (i < format.size() && (format[i] == u'h' || format[i] == u'H'))
            ++i;
        const qsizetype m = format.indexOf(u'm', i);
        if (m > i)
            separators_.time = format.mid(i, m - i).trimmed().toStdString();
    }
    if (separators_.thousands.empty())
        separators_.thousands = ",";
    if (separators_.decimal.empty())
        separators_.decimal = ".";
    if (separators_.time.empty())
        separators_.time = ":";
}

void TAcesUpTable::setCaption(const QString& caption)
{
    setWindowTitle(caption);
    applicationTitle_ = caption;
}

void TAcesUpTable::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    FormPaint();
    QTimer::singleShot(0, this, [this] { fitPendingBounds(); });
}

// The table is the main window: closing it ends the program, whatever other
// window is open.
void TAcesUpTable::closeEvent(QCloseEvent* event)
{
    keepWindowBounds();
    QMainWindow::closeEvent(event);
    QCoreApplication::quit();
}

}  // namespace acesup
