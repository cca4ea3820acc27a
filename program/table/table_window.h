// The card table, the program's main window. It wires the player's presses,
// keys and menu commands to the rules, the painter and the store; the rules
// themselves live in game/.
#pragma once

#include <QMainWindow>
#include <QString>
#include <functional>
#include <string>
#include <vector>

#include "core/cli/command_line.h"
#include "images/card_images.h"
#include "core/game/deal.h"
#include "program/platform/platform.h"
#include "core/store/settings_store.h"

class QAction;
class QLabel;
class QTimer;

namespace acesup {

class PileBox;
class ScatterLayer;
class TChangeDeckWnd;
class TAboutBox;

// Separators of the user's locale, read at start-up and on every change.
struct LocaleSeparators {
    std::string decimal = ".";
    std::string thousands = ",";
    std::string time = ":";
};

class TAcesUpTable : public QMainWindow {
    Q_OBJECT
public:
    // args: the command-line arguments after the program's name. Start-up
    // (FormCreate) runs inside the constructor.
    TAcesUpTable(Platform& platform, std::vector<std::string> args, QWidget* parent = nullptr);
    ~TAcesUpTable() override;

    void setChangeDeckWnd(TChangeDeckWnd* wnd) { ChangeDeckWnd = wnd; }
    void setAboutBox(TAboutBox* box) { AboutBox = box; }

    // Start-up and launching.
    void FormCreate();
    void StartGame(int32_t number);
    void NewGame1Click();
    void EnterGameNumber1Click();
    void Exit1Click();
    // Starts a new copy with these parameters and ends this one. False, and
    // the game goes on, when the new copy could not be started.
    bool RelaunchGame(const std::string& parameters);
    Answer AskUser(const QString& text, const QString& caption, MessageStyle style);
    void ShowHowToUse();
    WindowBounds outerBounds() const;
    // Keeps the window's outer bounds in the store for the next plain start.
    void keepWindowBounds();

    // Painting.
    void FormPaint();
    void Timer1Timer();

    // Moves, game end and input.
    bool UpdateMovesAvailable();
    void PaintBox1MouseDown(PileBox* sender, Qt::MouseButton button, Qt::KeyboardModifiers shift, int x, int y);
    void PaintBox1MouseMove(PileBox* sender);
    void PaintBox5Click();
    void FormKeyPress(char key);
    void NoHints1Click();
    bool CheckGameOver();
    void winSequence();
    // True when the player gave the game up.
    bool acesBlockPrompt();
    void HighScores1Click();
    // One change to the stored settings and statistics. False when it could
    // not be written; the player is told the first time, in a box owned by
    // owner (the table when null), and the game goes on.
    bool updateSettings(const SettingsStore::Change& change, QWidget* owner = nullptr);

    // The status line.
    void Timer2Timer();
    // Writes the status line from the piles and the play time; FormPaint
    // runs it after every change of the piles.
    void showStatus();

    // The saved game.
    void SaveGame1Click();
    // False, after telling the player, when the file could not be written.
    bool saveGame();
    void LoadSavedGame1Click();

    // Other menu commands.
    void ChangeCardDeck1Click();
    void About1Click();
    void HowToPlay1Click();
    void HowToUseThisGame1Click();
    void BuySourceCode1Click();

    // State the other windows and the tests reach.
    Game& game() { return game_; }
    CardImageSet& images() { return images_; }
    long double ElapsedTime = 0;
    QString StatusFormat;
    const QString& applicationTitle() const { return applicationTitle_; }
    LocaleSeparators& separators() { return separators_; }
    Platform& platform() { return platform_; }
    bool processEnded() const { return processEnded_; }
    // Runs a handler; an error it raises is reported and the program goes
    // on. The Change Deck dialog runs its handlers here too.
    void guarded(const std::function<void()>& handler);

    PileBox* PaintBox1 = nullptr;
    PileBox* PaintBox2 = nullptr;
    PileBox* PaintBox3 = nullptr;
    PileBox* PaintBox4 = nullptr;
    PileBox* PaintBox5 = nullptr;
    PileBox* PaintBox6 = nullptr;
    QLabel* Label1 = nullptr;
    QLabel* Panel1 = nullptr;
    QTimer* Timer1 = nullptr;
    QTimer* Timer2 = nullptr;
    QAction* NoHints1 = nullptr;
    TChangeDeckWnd* ChangeDeckWnd = nullptr;
    TAboutBox* AboutBox = nullptr;

    PileBox* tableauBox(int pile) const;
    QWidget* client() const { return client_; }
    void layoutControls();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void changeEvent(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void buildControls();
    void buildMenu();
    void reportError(const std::string& message);
    void chooseGame();
    void setCaption(const QString& caption);
    static std::optional<WindowBounds> readKeptWindowBounds(const SettingsKey* key);
    void placeWindow(const std::optional<WindowBounds>& kept);
    void fitPendingBounds();
    void loadCustomBack();
    void readLocaleSeparators();
    void paintArea(PileBox* box, QPainter& painter);
    void drawBitmap(QPainter& painter, const QImage* image, int x, int y);
    void drawBitmap(QPainter& painter, const CardBitmap& bitmap, int x, int y);
    void enablePiles(bool enabled);

    Platform& platform_;
    std::vector<std::string> args_;
    Game game_;
    CardImageSet images_;
    LocaleSeparators separators_;
    QString applicationTitle_;
    bool processEnded_ = false;
    bool settingsFailureShown_ = false;
    QWidget* client_ = nullptr;
    ScatterLayer* scatter_ = nullptr;
    QRect pendingBounds_;
};

}  // namespace acesup
