// The Change Deck dialog: the card back, a deck library, a picture of the
// player's own as the back.
#pragma once

#include <QDialog>

namespace acesup {

class TAcesUpTable;

class TChangeDeckWnd : public QDialog {
    Q_OBJECT
public:
    explicit TChangeDeckWnd(TAcesUpTable& table);

    void FormCreate();

private:
    TAcesUpTable& table_;
};

}  // namespace acesup
