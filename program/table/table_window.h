// The card table, the program's main window. It turns presses, keys, menu
// commands and timer ticks into calls on the round, carries out what the
// round answers (messages, sounds, the store, the relaunch) and paints.
// The rules and the decisions are the round's (core/game/round.h).
#pragma once

#include <QMainWindow>
#include <QString>
#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/cli/command_line.h"
#include "core/game/round.h"
#include "core/game/solver.h"
#include "images/card_images.h"
#include "program/dialogs/table_services.h"
#include "program/platform/platform.h"

class QAction;
class QLabel;
class QTimer;

namespace acesup {

class AboutBox;
class BackgroundJob;
class ChangeDeckDialog;
class PileBox;
class ScatterLayer;

// Separators of the user's locale, read at start-up and on every change.
struct LocaleSeparators {
    std::string decimal = ".";
    std::string thousands = ",";
    std::string time = ":";
};

class TableWindow : public QMainWindow, public TableServices {
    Q_OBJECT
public:
    // args: the command-line arguments after the program's name. Start-up
    // runs inside the constructor.
    TableWindow(Platform& platform, std::vector<std::string> args, QWidget* parent = nullptr);
    ~TableWindow() override;

    // The other two windows, made once the table is on screen.
    void setChangeDeckDialog(ChangeDeckDialog* dialog) { changeDeckDialog_ = dialog; }
    void setAboutBox(AboutBox* box) { aboutBox_ = box; }

    // A move as a press or a key makes it, and all that follows.
    void play(Move move);

    // The ticks of the two timers, and a click on the stock.
    void onClockTick();
    void onCelebrationTick();
    void onStockClicked();

    // TableServices
    Platform& platform() override { return platform_; }
    CardImageSet& cardImages() override { return images_; }
    bool updateSettings(const SettingsStore::Change& change, QWidget* owner = nullptr) override;
    bool saveGame() override;
    void relaunchResumingSavedGame() override;
    // Everything that changes a pile calls this: all six card areas are drawn
    // afresh, the faces thrown over them are gone, the status line counts anew.
    void repaintTable() override;
    void guarded(const std::function<void()>& handler) override;

    // What the tests and the start-up benchmark look at.
    Round& round() { return round_; }
    PileBox* pileBox(int pile) const { return pileBoxes_[size_t(pile)]; }
    PileBox* stockBox() const { return stockBox_; }
    PileBox* discardRow() const { return discardRow_; }
    std::vector<QWidget*> cardAreas() const;
    QLabel* movesLabel() const { return movesLabel_; }
    QLabel* statusLine() const { return statusLine_; }
    QTimer* clockTimer() const { return clockTimer_; }
    QTimer* celebrationTimer() const { return celebrationTimer_; }
    QAction* noHintsItem() const { return noHintsItem_; }
    QAction* undoItem() const { return undoItem_; }
    QAction* redoItem() const { return redoItem_; }
    QAction* winnableDealsItem() const { return winnableDealsItem_; }
    // The solver's search for a hint, an answer or a winnable deal is on.
    bool thinking() const;
    // The card areas a hint marks now: a tableau pile, the stock, and for a
    // move the empty pile it goes to.
    const std::vector<int>& hintMarks() const { return hintMarks_; }
    QWidget* client() const { return client_; }
    const QString& statusFormat() const { return statusFormat_; }
    const QString& applicationTitle() const { return applicationTitle_; }
    LocaleSeparators& separators() { return separators_; }
    bool processEnded() const { return processEnded_; }
    void layoutControls();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void changeEvent(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    // The menu's commands.
    void onNewGame();
    void onEnterGameNumber();
    void onLoadSavedGame();
    void onSaveGame();
    void onChangeCardDeck();
    void onHighScores();
    void onNoHintsToggled();
    void onUndo();
    void onRedo();
    void onHint();
    void onCanBeWon();
    void onWinnableDealsToggled();
    void onExit();
    void onAbout();
    void onHowToPlay();
    void onHowToUseThisGame();
    void onBuySourceCode();

    // Building (table_window.cpp).
    void buildControls();
    void buildCardAreas();
    void buildLabels();
    void buildTimers();
    void buildMenu();
    void readLocaleSeparators();
    void setCaption(const QString& caption);
    void reportError(const std::string& message);

    // Start-up and launching (startup.cpp, launch.cpp).
    void startUp();
    void chooseGame();
    void StartGame(int32_t number);
    void loadCustomBack();
    void ShowHowToUse();
    Answer AskUser(const QString& text, const QString& caption, MessageStyle style);
    // Starts a new copy with these parameters and ends this one. False, and
    // the game goes on, when the new copy could not be started.
    bool RelaunchGame(const std::string& parameters);

    // Input and what follows it (table_input.cpp, outcomes.cpp).
    void onPilePressed(PileBox* box, Qt::MouseButton button, Qt::KeyboardModifiers modifiers, int y);
    void onPileHovered(PileBox* box);
    void carryOut(Outcome outcome);
    void carryOut(const Step& step);
    void showOutcomeQuestion(const Question& question);
    void enablePiles(bool enabled);
    void keepWindowBounds();

    // Painting and the status line (table_paint.cpp, status_line.cpp).
    void paintArea(PileBox* box, QPainter& painter);
    void drawBitmap(QPainter& painter, const QImage* image, int x, int y);
    void drawBitmap(QPainter& painter, const CardBitmap& bitmap, int x, int y);
    void showStatus();

    // Undo, the solver's answers and winnable deals (solver_commands.cpp).
    enum class SolverQuestion { Hint, CanBeWon };
    struct KnownAnswer {
        Piles piles;
        SolveResult result;
    };
    enum class PositionChange { Forward, Back };
    void positionChanged(const Piles& before, PositionChange change = PositionChange::Forward);
    void updateUndoItems();
    void updateThinking();
    void askSolver(SolverQuestion question);
    void onSolved(const Piles& piles, const SolveResult& result);
    void answerSolver(SolverQuestion question, const SolveResult& result);
    void showHintMark(const SolverMove& move);
    void clearHintMark();
    bool winnableDealsOnly();
    void startWinnableGame();
    void paintHintMark(PileBox* box, QPainter& painter);

    // Placement (window_bounds.cpp).
    WindowBounds outerBounds() const;
    static std::optional<WindowBounds> readKeptWindowBounds(const SettingsKey* key);
    void placeWindow(const std::optional<WindowBounds>& kept);
    void fitPendingBounds();

    Platform& platform_;
    std::vector<std::string> args_;
    Round round_;
    CardImageSet images_;
    LocaleSeparators separators_;
    QString applicationTitle_;
    QString statusFormat_;
    bool processEnded_ = false;
    bool settingsFailureShown_ = false;
    // The statistics written last beat the best score: the loss question says so.
    bool newRecord_ = false;

    QWidget* client_ = nullptr;
    std::array<PileBox*, TableauCount> pileBoxes_{};
    PileBox* stockBox_ = nullptr;
    PileBox* discardRow_ = nullptr;
    QLabel* movesLabel_ = nullptr;
    QLabel* statusLine_ = nullptr;
    ScatterLayer* scatter_ = nullptr;
    QTimer* clockTimer_ = nullptr;
    QTimer* celebrationTimer_ = nullptr;
    QAction* noHintsItem_ = nullptr;
    QAction* undoItem_ = nullptr;
    QAction* redoItem_ = nullptr;
    QAction* winnableDealsItem_ = nullptr;
    // Made at the first question: start-up runs no thread.
    std::unique_ptr<BackgroundJob> positionSearch_;
    std::unique_ptr<BackgroundJob> dealSearch_;
    std::vector<SolverQuestion> pendingQuestions_;
    // The solver's last answer, and where it stands as the player follows it.
    std::optional<KnownAnswer> known_;
    std::vector<int> hintMarks_;
    QTimer* hintTimer_ = nullptr;
    ChangeDeckDialog* changeDeckDialog_ = nullptr;
    AboutBox* aboutBox_ = nullptr;
    QRect pendingBounds_;
};

}  // namespace acesup
