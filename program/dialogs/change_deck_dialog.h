// The Change Deck dialog: the card back, a deck library, a picture of the
// player's own as the back. Modeless; closing it only hides it.
#pragma once

#include <QDialog>

#include "program/platform/platform.h"

class QCheckBox;
class QPushButton;
class QScrollBar;

namespace acesup {

class TableServices;

class ChangeDeckDialog : public QDialog {
    Q_OBJECT
public:
    ChangeDeckDialog(QWidget* table, TableServices& services);

    QScrollBar* backScroller() const { return backScroller_; }
    QCheckBox* randomBackBox() const { return randomBackBox_; }
    QPushButton* saveButton() const { return saveButton_; }
    QPushButton* resetButton() const { return resetButton_; }
    QPushButton* browseButton() const { return browseButton_; }
    QPushButton* goOnlineButton() const { return goOnlineButton_; }
    QPushButton* closeButton() const { return closeButton_; }
    QPushButton* customBackButton() const { return customBackButton_; }

    void onBackScrolled();
    // Stores the back (or a random one) and starts again on the saved game.
    void onSaveClicked();
    // Forgets the back and the deck library and starts again on the saved game.
    void onResetClicked();
    void onBrowseClicked();
    void onGoOnlineClicked();
    void onCloseClicked();
    void onCustomBackClicked();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void buildControls();
    QPushButton* addButton(const char* name, const char* caption, int top, void (ChangeDeckDialog::*handler)());
    void readBrowseFolder();
    void saveGameAndRelaunch();
    Platform& platform();

    TableServices& table_;
    QScrollBar* backScroller_ = nullptr;
    QPushButton* saveButton_ = nullptr;
    QCheckBox* randomBackBox_ = nullptr;
    QPushButton* resetButton_ = nullptr;
    QPushButton* browseButton_ = nullptr;
    QPushButton* goOnlineButton_ = nullptr;
    QPushButton* closeButton_ = nullptr;
    QPushButton* customBackButton_ = nullptr;
    OpenFileRequest deckFileRequest_;
    OpenFileRequest backFileRequest_;
};

}  // namespace acesup
