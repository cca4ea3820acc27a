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

#include "program/table/background_job.h"
#include "program/table/pile_box.h"
#include "program/table/scatter_layer.h"
#include "program/table/table_geometry.h"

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
    TableClient(TableWindow* table, QWidget* parent) : QWidget(parent), table_(table) {}

protected:
    void resizeEvent(QResizeEvent*) override { table_->layoutControls(); }

private:
    TableWindow* table_;
};

}  // namespace

TableWindow::TableWindow(Platform& platform, std::vector<std::string> args, QWidget* parent)
    : QMainWindow(parent), platform_(platform), args_(std::move(args))
{
    applicationTitle_ = defaultApplicationTitle();
    buildControls();
    buildMenu();
    readLocaleSeparators();
    guarded([this] { startUp(); });
    // Also after a start-up cut short: the table never shows the template.
    showStatus();
}

// The searches end before the round they answer for.
TableWindow::~TableWindow()
{
    positionSearch_.reset();
    dealSearch_.reset();
    images_.release();
}

void TableWindow::buildControls()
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

    buildCardAreas();
    buildLabels();
    scatter_ = new ScatterLayer(client_, {pileBoxes_[0], pileBoxes_[1], pileBoxes_[2], pileBoxes_[3], stockBox_,
                                          discardRow_});
    buildTimers();

    // Wide enough for the piles and the stock side by side, and for a status
    // line of three-digit days in the panel's font.
    const int statusWidth = statusLine_->fontMetrics().horizontalAdvance(
                                QStringLiteral("Cards Left:48 Draws Left:12 Duration:999 days, 00:00:00")) +
                            2 * statusLine_->frameWidth() + 8;
    client_->setMinimumSize(std::max(MinimumClientWidth, statusWidth), MinimumClientHeight);
    client_->resize(ClientSize);
    layoutControls();
    move(DesignPosition);
}

// The four piles take presses and report the pointer over them; the stock
// takes clicks. Each area paints itself from the round.
void TableWindow::buildCardAreas()
{
    for (int p = PileA; p <= PileD; ++p) {
        PileBox* box = new PileBox(QStringLiteral("PaintBox%1").arg(p + 1), p, client_);
        box->setMouseTracking(true);
        box->onMouseDown = [this](PileBox* b, Qt::MouseButton button, Qt::KeyboardModifiers modifiers, int,
                                  int y) { guarded([&] { onPilePressed(b, button, modifiers, y); }); };
        box->onMouseMove = [this](PileBox* b) { guarded([&] { onPileHovered(b); }); };
        pileBoxes_[size_t(p)] = box;
    }
    stockBox_ = new PileBox(QStringLiteral("PaintBox5"), StockPile, client_);
    stockBox_->onClick = [this](PileBox*) { guarded([&] { onStockClicked(); }); };
    discardRow_ = new PileBox(QStringLiteral("PaintBox6"), DiscardPile, client_);
    for (QWidget* area : cardAreas()) {
        auto* box = static_cast<PileBox*>(area);
        box->onPaint = [this, box](QPainter& p) { paintArea(box, p); };
    }
}

// The red "Moves Avaliable" notice, and the status line along the bottom.
void TableWindow::buildLabels()
{
    movesLabel_ = new QLabel(QStringLiteral("Moves Avaliable"), client_);
    movesLabel_->setObjectName(QStringLiteral("Label1"));
    QFont labelFont(QStringLiteral("Fixedsys"));
    labelFont.setStyleHint(QFont::TypeWriter);
    labelFont.setPixelSize(13);
    labelFont.setBold(true);
    movesLabel_->setFont(labelFont);
    QPalette red = movesLabel_->palette();
    red.setColor(QPalette::WindowText, Qt::red);
    movesLabel_->setPalette(red);
    movesLabel_->setAttribute(Qt::WA_TranslucentBackground);
    movesLabel_->setAttribute(Qt::WA_TransparentForMouseEvents);
    movesLabel_->setGeometry(MovesLabelBounds);
    movesLabel_->hide();

    statusLine_ = new QLabel(QStringLiteral("Cards Left:%d Draws Left:%d Duration:%d days, %s"), client_);
    statusLine_->setObjectName(QStringLiteral("Panel1"));
    statusLine_->setAlignment(Qt::AlignCenter);
    statusLine_->setFrameStyle(QFrame::Panel | QFrame::Raised);
    statusLine_->setAutoFillBackground(true);
    statusLine_->setPalette(statusPalette());
    statusLine_->setEnabled(false);
}

// The celebration, every 100 ms once started; the play clock, every second
// from the start.
void TableWindow::buildTimers()
{
    celebrationTimer_ = new QTimer(this);
    celebrationTimer_->setObjectName(QStringLiteral("Timer1"));
    celebrationTimer_->setInterval(100);
    connect(celebrationTimer_, &QTimer::timeout, this, [this] { guarded([this] { onCelebrationTick(); }); });
    clockTimer_ = new QTimer(this);
    clockTimer_->setObjectName(QStringLiteral("Timer2"));
    clockTimer_->setInterval(1000);
    connect(clockTimer_, &QTimer::timeout, this, [this] { guarded([this] { onClockTick(); }); });
    clockTimer_->start();
}

std::vector<QWidget*> TableWindow::cardAreas() const
{
    return {pileBoxes_[0], pileBoxes_[1], pileBoxes_[2], pileBoxes_[3], stockBox_, discardRow_};
}

void TableWindow::buildMenu()
{
    QMenuBar* bar = menuBar();
    bar->setObjectName(QStringLiteral("MainMenu1"));
    auto item = [this](QMenu* menu, const char* name, const char* caption, void (TableWindow::*handler)(),
                       QList<QKeySequence> keys = {}) {
        QAction* action = menu->addAction(QString::fromLatin1(caption));
        action->setObjectName(QString::fromLatin1(name));
        action->setShortcuts(keys);
        connect(action, &QAction::triggered, this, [this, handler] { guarded([&] { (this->*handler)(); }); });
        return action;
    };
    // Access letters, one per item and unique within its menu. The only
    // shortcut without Ctrl is the Hint's h: the letters a to d stay moves.
    QMenu* game = bar->addMenu(QStringLiteral("&Game"));
    game->setObjectName(QStringLiteral("Game1"));
    item(game, "NewGame1", "&New Game", &TableWindow::onNewGame, {Qt::Key_F2});
    item(game, "EnterGameNumber1", "&Enter Game Number", &TableWindow::onEnterGameNumber);
    item(game, "LoadSavedGame1", "&Load Saved Game", &TableWindow::onLoadSavedGame, {Qt::CTRL | Qt::Key_O});
    item(game, "SaveGame1", "&Save Game", &TableWindow::onSaveGame, {Qt::CTRL | Qt::Key_S});
    item(game, "ChangeCardDeck1", "&Change Card Deck", &TableWindow::onChangeCardDeck);
    item(game, "HighScores1", "&High Scores", &TableWindow::onHighScores);
    noHintsItem_ = item(game, "NoHints1", "N&o Hints", &TableWindow::onNoHintsToggled);
    noHintsItem_->setCheckable(true);
    // The commands that came later follow the first ones, which keep their
    // places.
    game->addSeparator();
    undoItem_ = item(game, "Undo1", "&Undo", &TableWindow::onUndo, {Qt::CTRL | Qt::Key_Z});
    redoItem_ = item(game, "Redo1", "&Redo", &TableWindow::onRedo,
                     {Qt::CTRL | Qt::SHIFT | Qt::Key_Z, Qt::CTRL | Qt::Key_Y});
    undoItem_->setEnabled(false);
    redoItem_->setEnabled(false);
    item(game, "Hint1", "H&int", &TableWindow::onHint, {Qt::Key_H});
    item(game, "CanThisGameBeWon1", "Can This Game Be &Won?", &TableWindow::onCanBeWon);
    winnableDealsItem_ = item(game, "WinnableDealsOnly1", "Winnable &Deals Only", &TableWindow::onWinnableDealsToggled);
    winnableDealsItem_->setCheckable(true);
    game->addSeparator();
    item(game, "Exit1", "E&xit", &TableWindow::onExit, {Qt::CTRL | Qt::Key_Q});
    QMenu* help = bar->addMenu(QStringLiteral("&Help"));
    help->setObjectName(QStringLiteral("Help1"));
    item(help, "About1", "&About", &TableWindow::onAbout);
    item(help, "HowToPlay1", "How To &Play", &TableWindow::onHowToPlay, {Qt::Key_F1});
    item(help, "HowToUseThisGame1", "How To &Use This Game", &TableWindow::onHowToUseThisGame);
    item(help, "BuySourceCode1", "&Buy Source Code", &TableWindow::onBuySourceCode);
    // The client keeps its design size under the menu bar.
    resize(ClientWidth, ClientHeight + bar->sizeHint().height());
}

// The status line takes the bottom strip, the discard row the row above it;
// the four piles stand from the left and the stock at the right edge, as
// high as what is left. The Moves notice keeps its place. The celebration's
// faces lie over all but the status line.
void TableWindow::layoutControls()
{
    if (!client_ || !statusLine_)
        return;
    const int w = client_->width();
    const int h = client_->height();
    const int statusTop = std::max(0, h - StatusHeight);
    statusLine_->setGeometry(0, statusTop, w, h - statusTop);
    const int rowTop = std::max(0, statusTop - DiscardRowHeight);
    discardRow_->setGeometry(0, rowTop, w, statusTop - rowTop);
    int x = 0;
    for (PileBox* box : pileBoxes_) {
        box->setGeometry(x, 0, CardWidth, rowTop);
        x += CardWidth;
    }
    stockBox_->setGeometry(std::max(x, w - CardWidth), 0, CardWidth, rowTop);
    scatter_->setGeometry(0, 0, w, statusTop);
    scatter_->raise();
}

// A key with Ctrl, Alt or Meta held is never a move; Shift and Caps Lock
// only choose the letter's case. A key is a press without Ctrl: it never
// reveals a card.
void TableWindow::keyPressEvent(QKeyEvent* event)
{
    const QString text = event->text();
    const bool chord = event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
    if (!chord && text.size() == 1 && text[0].unicode() < 0x100) {
        if (const std::optional<Move> move = moveForKey(char(text[0].unicode())))
            guarded([&] { play(*move); });
    }
    QMainWindow::keyPressEvent(event);
}

void TableWindow::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LocaleChange) {
        readLocaleSeparators();
        showStatus();
    }
    QMainWindow::changeEvent(event);
}

void TableWindow::readLocaleSeparators()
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

void TableWindow::setCaption(const QString& caption)
{
    setWindowTitle(caption);
    applicationTitle_ = caption;
}

void TableWindow::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    repaintTable();
    QTimer::singleShot(0, this, [this] { fitPendingBounds(); });
}

// The table is the main window: closing it ends the program, whatever other
// window is open.
void TableWindow::closeEvent(QCloseEvent* event)
{
    keepWindowBounds();
    QMainWindow::closeEvent(event);
    QCoreApplication::quit();
}

}  // namespace acesup
