// The About box: the program's name, version, build and the maker's banner.
#pragma once

#include <QDialog>

namespace acesup {

class TAcesUpTable;

class TAboutBox : public QDialog {
    Q_OBJECT
public:
    explicit TAboutBox(TAcesUpTable& table);

    void FormCreate();

private:
    TAcesUpTable& table_;
};

}  // namespace acesup
