// The Change Deck dialog: the card back, a deck library, a picture of the
// player's own as the back. Modeless; closing it only hides it.
#pragma once

#include <QDialog>

#include "program/platform/platform.h"

class QCheckBox;
class QPushButton;
class QScrollBar;

namespace acesup {

class TAcesUpTable;

inline constexpr const char* CustomBackFileName = "AcesUp.bac";

class TChangeDeckWnd : public QDialog {
    Q_OBJECT
public:
    explicit TChangeDeckWnd(TAcesUpTable& table);

    void FormCreate();
    // Repaints the back preview in the top-left corner.
    void FormPaint();
    void ScrollBar1Change();
    void Button1Click();  // Save
    void Button2Click();  // Reset
    void Button3Click();  // Browse
    void Button4Click();  // Go Online
    void Button5Click();  // Close
    void Button6Click();  // Custom Back
    void FormClose();

    QScrollBar* ScrollBar1 = nullptr;
    QPushButton* Button1 = nullptr;
    QCheckBox* CheckBox1 = nullptr;
    QPushButton* Button2 = nullptr;
    QPushButton* Button3 = nullptr;
    QPushButton* Button4 = nullptr;
    QPushButton* Button5 = nullptr;
    QPushButton* Button6 = nullptr;
    OpenFileRequest OpenDialog1;
    OpenFileRequest OpenDialog2;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void buildControls();
    QPushButton* addButton(const char* name, const char* caption, int top, void (TChangeDeckWnd::*handler)());
    void saveGameAndRelaunch();
    Platform& platform();

    TAcesUpTable& table_;
};

}  // namespace acesup
