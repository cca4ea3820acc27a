#include "program/dialogs/change_deck_dialog.h"

#include <QBuffer>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QKeyEvent>
#include <QPainter>
#include <QPushButton>
#include <QScrollBar>
#include <stdexcept>

#include "core/formats/resource_names.h"
#include "core/store/game_folder.h"
#include "core/store/ini_file.h"
#include "core/store/settings_store.h"
#include "images/card_images.h"
#include "images/deck_library.h"
#include "program/dialogs/table_services.h"
#include "program/platform/game_files.h"
#include "program/platform/replace_file.h"
#include "program/site.h"
#include "program/table/table_geometry.h"

namespace acesup {

namespace {

// Why a deck library did not open, as a system message reads in a box: at
// most 255 characters, without trailing blanks, line breaks or full stops.
QString deckErrorText(const QString& why)
{
    QString text = why.left(255);
    while (!text.isEmpty() && (text.back().isSpace() || text.back() == QLatin1Char('.')))
        text.chop(1);
    return text;
}

// The player's picture squeezed or stretched onto a card by dropping or
// repeating rows and columns; what shows through is painted over white.
QImage customBackFrom(const QImage& picture)
{
    QImage back = picture.scaled(geometry::CardSize, Qt::IgnoreAspectRatio, Qt::FastTransformation);
    if (back.hasAlphaChannel()) {
        QImage opaque(back.size(), QImage::Format_RGB32);
        opaque.fill(Qt::white);
        QPainter painter(&opaque);
        painter.drawImage(0, 0, back);
        painter.end();
        back = opaque;
    }
    // Saved as BMP this gives 24 bits per pixel.
    return back.convertToFormat(QImage::Format_RGB888);
}

}  // namespace

ChangeDeckDialog::ChangeDeckDialog(QWidget* table, TableServices& services) : QDialog(table), table_(services)
{
    buildControls();
    readBrowseFolder();
}

Platform& ChangeDeckDialog::platform()
{
    return table_.platform();
}

void ChangeDeckDialog::buildControls()
{
    setObjectName(QStringLiteral("ChangeDeckWnd"));
    setWindowTitle(QStringLiteral("Change Deck"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::MSWindowsFixedSizeDialogHint);
    QFont font(QStringLiteral("System"));
    font.setPixelSize(13);
    setFont(font);
    QPalette face = palette();
    face.setColor(QPalette::Window, face.color(QPalette::Button));
    setPalette(face);
    setFixedSize(427, 273);
    move(200, 100);

    // Created in tab order; each keeps the name it had on the form.
    backScroller_ = new QScrollBar(Qt::Horizontal, this);
    backScroller_->setObjectName(QStringLiteral("ScrollBar1"));
    backScroller_->setGeometry(8, 184, 265, 17);
    backScroller_->setRange(0, 11);
    // A click beside the thumb moves one back, as an arrow does.
    backScroller_->setSingleStep(1);
    backScroller_->setPageStep(1);
    backScroller_->setValue(0);
    connect(backScroller_, &QScrollBar::valueChanged, this, [this] { table_.guarded([this] { onBackScrolled(); }); });

    saveButton_ = addButton("Button1", "Save", 8, &ChangeDeckDialog::onSaveClicked);
    saveButton_->setDefault(true);

    randomBackBox_ = new QCheckBox(QStringLiteral("Random &Back"), this);
    randomBackBox_->setObjectName(QStringLiteral("CheckBox1"));
    randomBackBox_->setGeometry(88, 216, 113, 17);

    resetButton_ = addButton("Button2", "&Reset", 48, &ChangeDeckDialog::onResetClicked);
    browseButton_ = addButton("Button3", "Br&owse", 88, &ChangeDeckDialog::onBrowseClicked);
    goOnlineButton_ = addButton("Button4", "&Go Online", 128, &ChangeDeckDialog::onGoOnlineClicked);
    closeButton_ = addButton("Button5", "Close", 168, &ChangeDeckDialog::onCloseClicked);
    customBackButton_ = addButton("Button6", "&Custom Back", 208, &ChangeDeckDialog::onCustomBackClicked);

    QWidget* order[] = {backScroller_,  saveButton_,     randomBackBox_, resetButton_,
                        browseButton_,  goOnlineButton_, closeButton_,   customBackButton_};
    for (size_t i = 1; i < std::size(order); ++i)
        setTabOrder(order[i - 1], order[i]);

    deckFileRequest_ = {QStringLiteral("Choose Deck"), QStringLiteral("Card Deck DLLs"), QStringLiteral("*.CAR"),
                        QStringLiteral("CAR"), QString()};
    backFileRequest_ = {QStringLiteral("Choose Back"), QStringLiteral("Bitmap Pictures"), QStringLiteral("*.bmp"),
                        QStringLiteral("bmp"), QString()};
}

QPushButton* ChangeDeckDialog::addButton(const char* name, const char* caption, int top,
                                         void (ChangeDeckDialog::*handler)())
{
    auto* button = new QPushButton(QString::fromLatin1(caption), this);
    button->setObjectName(QString::fromLatin1(name));
    button->setGeometry(280, top, 137, 33);
    connect(button, &QPushButton::clicked, this,
            [this, handler] { table_.guarded([this, handler] { (this->*handler)(); }); });
    return button;
}

// The starting folder of Browse: "C:\Cards" (under the home folder here)
// when the maker's other games say so.
void ChangeDeckDialog::readBrowseFolder()
{
    const std::string home = QFile::encodeName(QDir::homePath()).toStdString();
    const int32_t windows =
        GetPrivateProfileInt("Games", "PellomarWindows", 0, mapWindowsPath("c:\\mirtoval.ini", home));
    if (windows == 1)
        deckFileRequest_.directory = QFile::decodeName(QByteArray::fromStdString(mapWindowsPath("C:\\Cards", home)));
}

// The back the scroll bar names, from the deck in use; the player's own
// back over it while its file exists.
void ChangeDeckDialog::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const qreal ratio = painter.deviceTransform().m11();  // also when rendered into a picture
    CardImageSet& images = table_.cardImages();
    if (images.deckModule) {
        const QString name = QString::fromStdString(BackResourceName(backScroller_->value()));
        const QImage back = images.deckModule->loadPicture(name, ratio);
        if (!back.isNull())
            painter.drawImage(0, 0, back);
    }
    if (QFileInfo(gameFilePath(QString::fromLatin1(CustomBackFileName))).isFile() && images.BackBitmap)
        painter.drawImage(0, 0, images.forRatio(*images.BackBitmap, ratio));
}

// A click on the dialog's background repaints the preview.
void ChangeDeckDialog::mousePressEvent(QMouseEvent* event)
{
    QDialog::mousePressEvent(event);
    update();
}

// The dialog has no cancel button: Escape does not close it.
void ChangeDeckDialog::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

// Closing only hides the dialog; the table is repainted so that a custom back
// chosen meanwhile shows on its stock.
void ChangeDeckDialog::closeEvent(QCloseEvent* event)
{
    QDialog::closeEvent(event);
    table_.repaintTable();
}

void ChangeDeckDialog::onBackScrolled()
{
    update();
}

void ChangeDeckDialog::onSaveClicked()
{
    const uint32_t back = randomBackBox_->isChecked() ? RandomCardBack : uint32_t(backScroller_->value());
    table_.updateSettings([back](SettingsKey& key) { writeDword(key, "CardBack", back); }, this);
    saveGameAndRelaunch();
}

void ChangeDeckDialog::onResetClicked()
{
    table_.updateSettings(
        [](SettingsKey& key) {
            deleteValue(key, "DeckDLL");
            deleteValue(key, "CardBack");
        },
        this);
    saveGameAndRelaunch();
}

// The new copy resumes the saved game, so a game that could not be saved
// (the player has been told) must not be ended.
void ChangeDeckDialog::saveGameAndRelaunch()
{
    if (table_.saveGame())
        table_.relaunchResumingSavedGame();
}

void ChangeDeckDialog::onBrowseClicked()
{
    const auto chosen = platform().dialogs.openFile(this, deckFileRequest_);
    if (!chosen)
        return;
    const QString path = QFileInfo(*chosen).absoluteFilePath();
    auto library = DeckLibrary::open(path);
    if (!library) {
        platform().dialogs.messageBox(this, deckErrorText(QString::fromStdString(library.error().what)),
                                      QStringLiteral("Quorlane Card Deck"), ErrorMessage);
        return;
    }
    table_.cardImages().deckModule = DeckModule::library(std::move(*library), path);
    const std::string stored = path.toStdString();
    table_.updateSettings([&stored](SettingsKey& key) { writeString(key, "DeckDLL", stored); }, this);
    update();
}

void ChangeDeckDialog::onGoOnlineClicked()
{
    platform().shell.openDocument(QString::fromLatin1(SiteBaseAddress) + QStringLiteral("bin/carddecks"));
}

void ChangeDeckDialog::onCloseClicked()
{
    close();
}

// The player's picture becomes the back at once, on the table too, and is
// kept as "AcesUp.bac" for the next starts. The file is replaced whole, so a
// failed write leaves the earlier back as it was.
void ChangeDeckDialog::onCustomBackClicked()
{
    const auto chosen = platform().dialogs.openFile(this, backFileRequest_);
    if (!chosen)
        return;
    QImage picture;
    if (!picture.load(*chosen))
        throw std::runtime_error("Bitmap image is not valid");
    const QImage back = customBackFrom(picture);

    QByteArray bmp;
    QBuffer buffer(&bmp);
    buffer.open(QIODevice::WriteOnly);
    back.save(&buffer, "BMP");
    const Status written = replaceFile(gameFilePath(QString::fromLatin1(CustomBackFileName), GameFileUse::Writing), bmp);
    if (!written)
        throw std::runtime_error("Cannot create file \"" + std::string(CustomBackFileName) + "\". " +
                                 written.error().what);

    // After a start-up cut short the table has no images to replace.
    CardImageSet& images = table_.cardImages();
    if (images.BackBitmap)
        images.BackBitmap = forDrawing(back);
    update();
}

}  // namespace acesup
