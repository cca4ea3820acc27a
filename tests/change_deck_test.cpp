// The Change Deck dialog on the fake desktop.
#include <QCheckBox>
#include <QFile>
#include <QProcess>
#include <QPushButton>
#include <QScrollBar>
#include <QStandardPaths>
#include <QTest>
#include <set>

#include "core/formats/resource_names.h"
#include "program/dialogs/change_deck_dialog.h"
#include "program/site.h"
#include "tests/fixtures/decks/pe_builder.h"
#include "tests/support/files.h"
#include "tests/support/table_fixture.h"

namespace acesup {
namespace {

using Bytes = std::vector<uint8_t>;

// A 71 x 96 DIB of one colour, 24 bits per pixel, bottom row first.
Bytes solidDib(QRgb rgb)
{
    // A bitmap resource begins with the 40-byte info header and has no "BM" file header. Fields
    // not set below stay 0, which for the compression field means plain pixels.
    Bytes dib(40, 0);
    testpe::set32(dib, 0, 40);
    testpe::set32(dib, 4, 71);
    testpe::set32(dib, 8, 96);
    testpe::set16(dib, 12, 1);
    testpe::set16(dib, 14, 24);
    // Rows are padded to a multiple of four bytes: 71 pixels take 213 bytes, and (213 + 3) / 4 * 4
    // gives 216. The three spare bytes stay 0.
    const size_t rowBytes = (71 * 3 + 3) / 4 * 4;
    for (int y = 0; y < 96; ++y) {
        Bytes row(rowBytes, 0);
        for (size_t x = 0; x < 71; ++x) {
            // A 24-bit DIB stores each pixel as blue, green, red.
            row[3 * x] = uint8_t(qBlue(rgb));
            row[3 * x + 1] = uint8_t(qGreen(rgb));
            row[3 * x + 2] = uint8_t(qRed(rgb));
        }
        dib.insert(dib.end(), row.begin(), row.end());
    }
    return dib;
}

// Brings images to one format before they are compared, since QImage's == takes images of
// different formats as unequal even when they look the same.
QImage rgb(const QImage& image)
{
    return image.convertToFormat(QImage::Format_RGB32);
}

// Runs the dialog against a table whose files, store, messages and process starts all belong to
// the test. HOME points to a temporary folder for the length of each test. open() may be called
// several times in one test; each call starts the table anew and sets wnd to a new dialog, so a
// reference from an earlier call must not be used afterwards.
class ChangeDeckTest : public TableTest {
protected:
    // The INI file is looked for in the home folder: a folder of the test's own.
    ChangeDeckTest() : hadHome_(qEnvironmentVariableIsSet("HOME")), oldHome_(qgetenv("HOME"))
    {
        // The old value was taken in the initializer list, before this line overwrites it.
        qputenv("HOME", home_.path().toUtf8());
        notFirstRun();
    }
    ~ChangeDeckTest() override
    {
        // An unset HOME and an empty one are different, so a variable that was not there is
        // removed again and not set to an empty text.
        if (hadHome_)
            qputenv("HOME", oldHome_);
        else
            qunsetenv("HOME");
    }

    // Starts the table with its dialog, as the program does, and shows it.
    ChangeDeckDialog& open(std::vector<std::string> args = {"1"})
    {
        // The argument is the game number. "1" starts a normal game; a text such as "x" cuts the
        // start short.
        start(std::move(args));
        wnd = new ChangeDeckDialog(table.get(), *table);
        table->setChangeDeckDialog(wnd);
        EXPECT_FALSE(wnd->isVisible());
        choose("ChangeCardDeck1");
        EXPECT_TRUE(wnd->isVisible());
        return *wnd;
    }
    // The back is drawn in the dialog's top left corner, at the size of a card. Grabbing it paints
    // the dialog afresh, so the result shows the present state.
    QImage preview() { return rgb(wnd->grab(QRect(0, 0, 71, 96)).toImage()); }
    // The expected picture for scroll bar position n, taken from the program's own card module.
    static QImage ownBack(int n) { return rgb(DeckModule::own()->loadBitmap(QStringLiteral("BACK%1").arg(n))); }
    void setStored(const char* name, uint32_t value)
    {
        // Writes straight to the store, past the dialog, to set up what an earlier run might have
        // left there.
        changeStore([&](SettingsKey& key) { writeDword(key, name, value); });
    }
    std::string storedDeck() { return readDeckDll(store().read().get()); }
    QStringList resumeArguments() const
    {
        // A frame at (200, 100) of 640 x 480 gives "/L", "200", "100", "640", "480". The frame
        // geometry includes the title bar and borders, unlike geometry().
        const QRect r = table->frameGeometry();
        return {"/L", QString::number(r.left()), QString::number(r.top()), QString::number(r.width()),
                QString::number(r.height())};
    }
    // A deck library with two backs of its own colours.
    QString writeDeck(const char* name)
    {
        const QString path = workPath(QString::fromLatin1(name));
        // The second name is in lower case and must still be found when the scroll bar asks for
        // back 3. The library has no other backs and no faces, which the Browse test relies on.
        writeFileBytes(path, testpe::buildPe({{testpe::RtBitmap, u"BACK0", solidDib(DeckBack0)},
                                          {testpe::RtBitmap, u"back3", solidDib(DeckBack3)}})
                             .bytes);
        return path;
    }

    // The leading FF is the alpha that QImage::pixel gives for an opaque pixel, so these values
    // can be compared with it directly.
    static constexpr QRgb DeckBack0 = 0xFF204060;
    static constexpr QRgb DeckBack3 = 0xFFC08020;
    QTemporaryDir home_;
    bool hadHome_;
    QByteArray oldHome_;
    ChangeDeckDialog* wnd = nullptr;
};

TEST_F(ChangeDeckTest, WindowAndControlsAsLaidOut)
{
    ChangeDeckDialog& w = open();
    EXPECT_EQ(w.parent(), table.get());
    EXPECT_EQ(w.windowTitle(), "Change Deck");
    EXPECT_EQ(w.size(), QSize(427, 273));
    EXPECT_EQ(w.minimumSize(), w.maximumSize());
    EXPECT_EQ(w.pos(), QPoint(200, 100));
    EXPECT_TRUE(w.windowFlags() & Qt::WindowCloseButtonHint);
    EXPECT_FALSE(w.windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));
    EXPECT_EQ(w.font().family(), "System");
    EXPECT_EQ(w.font().pixelSize(), 13);
    EXPECT_FALSE(w.isModal());

    // The order of the rows matters: it is also the tab order checked below.
    const struct {
        QWidget* control;
        QRect place;
        QString caption;
    } controls[] = {
        {w.backScroller(), {8, 184, 265, 17}, {}},
        {w.saveButton(), {280, 8, 137, 33}, "Save"},
        {w.randomBackBox(), {88, 216, 113, 17}, "Random &Back"},
        {w.resetButton(), {280, 48, 137, 33}, "&Reset"},
        {w.browseButton(), {280, 88, 137, 33}, "Br&owse"},
        {w.goOnlineButton(), {280, 128, 137, 33}, "&Go Online"},
        {w.closeButton(), {280, 168, 137, 33}, "Close"},
        {w.customBackButton(), {280, 208, 137, 33}, "&Custom Back"},
    };
    std::vector<QWidget*> tabOrder;
    for (const auto& c : controls) {
        EXPECT_EQ(c.control->geometry(), c.place) << c.control->objectName().toStdString();
        // The scroll bar is no button, so its empty caption is never compared.
        if (auto* button = qobject_cast<QAbstractButton*>(c.control)) {
            EXPECT_EQ(button->text(), c.caption);
        }
        tabOrder.push_back(c.control);
    }
    // Steps along the focus chain from one control to the next, passing over widgets that Tab does
    // not stop at. A Tab stop that is not in the list ends the walk early and fails the
    // comparison.
    for (size_t i = 1; i < tabOrder.size(); ++i) {
        QWidget* next = tabOrder[i - 1]->nextInFocusChain();
        while (next != tabOrder[i] && !(next->focusPolicy() & Qt::TabFocus))
            next = next->nextInFocusChain();
        EXPECT_EQ(next, tabOrder[i]) << i;
    }
    EXPECT_EQ(w.backScroller()->orientation(), Qt::Horizontal);
    EXPECT_EQ(w.backScroller()->minimum(), 0);
    // Positions 0 to 11 stand for the twelve backs, BACK0 to BACK11.
    EXPECT_EQ(w.backScroller()->maximum(), 11);
    EXPECT_EQ(w.backScroller()->value(), 0);
    EXPECT_FALSE(w.randomBackBox()->isChecked());
    EXPECT_TRUE(w.saveButton()->isDefault());
}

// Enter presses Save: whatever back was stored, the scroll bar's stands; the
// game is saved and the program starts again on it at the same bounds.
TEST_F(ChangeDeckTest, SaveAtOnceStoresBackZeroAndRelaunches)
{
    setStored("CardBack", 7);
    ChangeDeckDialog& w = open();
    QTest::keyClick(&w, Qt::Key_Return);
    // The scroll bar starts at 0 whatever is stored, so saving without touching it replaces the 7.
    EXPECT_EQ(storedDword("CardBack"), 0u);
    EXPECT_EQ(fileBytes(gamePath("AcesUp.sav")).size(), 131u);
    // Exactly one new copy is started, and exit code 0 shows that this one was told to end.
    ASSERT_EQ(shell.started.size(), 1u);
    EXPECT_EQ(shell.started[0].program, shell.programPath());
    EXPECT_EQ(shell.started[0].arguments, resumeArguments());
    EXPECT_EQ(shell.exitCode, 0);
    EXPECT_TRUE(dialogs.messages.empty());
}

TEST_F(ChangeDeckTest, SaveStoresTheScrollBarOrRandom)
{
    // With Random ticked, 255 is stored and the position is ignored. The scroll bar stops at 11,
    // so 255 cannot be mistaken for a back.
    const struct {
        bool random;
        int position;
        uint32_t stored;
    } cases[] = {{false, 5, 5}, {true, 5, 255}, {true, 0, 255}, {false, 11, 11}};
    for (const auto& c : cases) {
        // The shell outlives each table, so starts from the case before would be counted again
        // without this.
        shell.started.clear();
        ChangeDeckDialog& w = open();
        w.backScroller()->setValue(c.position);
        // The box starts unticked in every new dialog, so one click ticks it.
        if (c.random)
            QTest::mouseClick(w.randomBackBox(), Qt::LeftButton);
        w.saveButton()->click();
        EXPECT_EQ(storedDword("CardBack"), c.stored) << c.random << " " << c.position;
        EXPECT_EQ(shell.started.size(), 1u);
    }
}

// Reset forgets the back and the library; the player's own back stays.
TEST_F(ChangeDeckTest, ResetDeletesBothValues)
{
    setStored("CardBack", 3);
    changeStore([&](SettingsKey& key) {
        writeString(key, "DeckDLL", "/somewhere/deck.car");
    });
    // Two bytes are enough, since the test only asks whether the file is still there unchanged.
    writeFileBytes(gamePath("AcesUp.bac"), {'B', 'M'});
    ChangeDeckDialog& w = open();
    w.resetButton()->click();
    // storedDword gives this number once the value is deleted. It is neither a back from 0 to 11
    // nor the 255 of Random, so it cannot pass for a stored choice.
    EXPECT_EQ(storedDword("CardBack"), 0xDEADBEEFu);
    EXPECT_EQ(storedDeck(), "");
    EXPECT_EQ(fileBytes(gamePath("AcesUp.bac")), (Bytes{'B', 'M'}));
    ASSERT_EQ(shell.started.size(), 1u);
    EXPECT_EQ(shell.started[0].arguments, resumeArguments());
    EXPECT_EQ(shell.exitCode, 0);
}

// Without its save the new copy would have no game to resume: the player is
// told and this game goes on. What the button stored stays stored.
TEST_F(ChangeDeckTest, NoRelaunchWhenTheGameCannotBeSaved)
{
    for (const bool reset : {false, true}) {
        setStored("CardBack", 9);
        ChangeDeckDialog& w = open();
        // A folder under the save file's name makes the save fail, because QSaveFile will not
        // write over a folder. It is made after open(), so the table has started normally by then.
        QDir().mkdir(gamePath("AcesUp.sav"));
        dialogs.messages.clear();
        (reset ? w.resetButton() : w.saveButton())->click();
        // The stored 9 is gone either way: Save wrote the scroll bar's 0 and Reset deleted the
        // value, both before the failed save.
        EXPECT_EQ(storedDword("CardBack"), reset ? 0xDEADBEEFu : 0u);
        ASSERT_EQ(dialogs.messages.size(), 1u);
        EXPECT_TRUE(dialogs.messages[0].text.startsWith("Couldn't save the game: "));
        EXPECT_EQ(dialogs.messages[0].caption, "Aces Up");
        EXPECT_EQ(dialogs.messages[0].style, ErrorMessage);
        EXPECT_TRUE(shell.started.empty());
        // No exit code and no ended process: the table is still in play.
        EXPECT_FALSE(shell.exitCode.has_value());
        EXPECT_FALSE(table->processEnded());
    }
}

TEST_F(ChangeDeckTest, BrowseRefusesAFileThatIsNoModule)
{
    changeStore([&](SettingsKey& key) {
        writeString(key, "DeckDLL", "/somewhere/deck.car");
    });
    ChangeDeckDialog& w = open();
    // Kept to show that a refused file leaves the loaded module in place, not only the stored
    // name.
    const auto moduleBefore = table->cardImages().deckModule;
    writeFileBytes(workPath("notes.CAR"), {'h', 'e', 'l', 'l', 'o'});
    // The answers of the file dialog, in order: cancelled, a file that is no library, and a file
    // that does not exist.
    dialogs.files = {std::nullopt, workPath("notes.CAR"), workPath("missing.CAR")};

    w.browseButton()->click();  // cancelled
    EXPECT_TRUE(dialogs.messages.empty());
    ASSERT_EQ(dialogs.fileRequests.size(), 1u);
    const OpenFileRequest& request = dialogs.fileRequests[0];
    EXPECT_EQ(request.title, "Choose Deck");
    EXPECT_EQ(request.filterName, "Card Deck DLLs");
    EXPECT_EQ(request.pattern, "*.CAR");
    EXPECT_EQ(request.defaultSuffix, "CAR");
    EXPECT_EQ(request.directory, "");

    // First pass notes.CAR, second pass missing.CAR. Both must be refused in the same way.
    for (int i = 0; i < 2; ++i) {
        dialogs.messages.clear();
        w.browseButton()->click();
        ASSERT_EQ(dialogs.messages.size(), 1u) << i;
        const ShownMessage& m = dialogs.messages[0];
        EXPECT_FALSE(m.text.isEmpty());
        // The wording is left open and only its form is checked: not empty, at most 255
        // characters, with no full stop or space at the end.
        EXPECT_LE(m.text.size(), 255);
        EXPECT_FALSE(m.text.endsWith('.') || m.text.back().isSpace()) << m.text.toStdString();
        EXPECT_EQ(m.caption, "Quorlane Card Deck");
        EXPECT_EQ(m.style, ErrorMessage);
        // The message belongs to the dialog and not to the table behind it.
        EXPECT_EQ(m.owner, &w);
        EXPECT_EQ(storedDeck(), "/somewhere/deck.car");
        EXPECT_EQ(table->cardImages().deckModule, moduleBefore);
    }
}

// A good library is stored and previewed at once; the table keeps its
// pictures until the next start, which takes the library's.
TEST_F(ChangeDeckTest, BrowseOnAGoodLibraryThenClose)
{
    setStored("CardBack", 0);
    ChangeDeckDialog& w = open();
    // A copy, so it still holds the starting picture if the table's own is replaced later.
    const QImage tableBack = *table->cardImages().BackBitmap;
    const QString path = writeDeck("mine.car");
    dialogs.files = {path};
    w.browseButton()->click();
    EXPECT_TRUE(dialogs.messages.empty());
    EXPECT_EQ(storedDeck(), path.toStdString());
    ASSERT_TRUE(table->cardImages().deckModule);
    // The module is exchanged at once, while BackBitmap below is still the picture from the start.
    EXPECT_FALSE(table->cardImages().deckModule->isOwn());
    EXPECT_EQ(table->cardImages().deckModule->path(), path);
    EXPECT_EQ(*table->cardImages().BackBitmap, tableBack);
    // Faces drawn or not yet: all of them still the start's (the library has none).
    for (int rank = 0; rank < 13; ++rank) {
        for (int suit = 1; suit <= 4; ++suit) {
            const QString name = QString::fromStdString(CardResourceName(rank, suit));
            // Compares all 52 faces, 13 ranks by 4 suits, with the program's own pictures, so a
            // face first drawn after the exchange must not come from the new library.
            EXPECT_EQ(rgb(*table->cardImages().face(rank, suit)), rgb(DeckModule::own()->loadBitmap(name)))
                << name.toStdString();
        }
    }
    // The middle of the 71 x 96 back. The library's backs are of one colour, so a single pixel
    // tells which one is shown.
    EXPECT_EQ(preview().pixel(35, 48), DeckBack0);
    w.backScroller()->setValue(3);
    EXPECT_EQ(preview().pixel(35, 48), DeckBack3);
    // A back the library lacks draws nothing.
    w.backScroller()->setValue(4);
    // The pixel at (100, 100) is bare dialog background; the empty preview must look the same.
    EXPECT_EQ(preview().pixel(35, 48), rgb(w.grab(QRect(100, 100, 1, 1)).toImage()).pixel(0, 0));

    w.closeButton()->click();
    EXPECT_FALSE(w.isVisible());
    EXPECT_TRUE(shell.started.empty());

    // The second start reads the library's path from the store and takes BACK0 from it, as
    // CardBack was set to 0 at the top.
    start({"1"});
    EXPECT_EQ(table->cardImages().deckModule->path(), path);
    EXPECT_EQ(rgb(*table->cardImages().BackBitmap).pixel(35, 48), DeckBack0);
}

// "c:\mirtoval.ini" lies in the home folder here, and so does "C:\Cards".
TEST_F(ChangeDeckTest, IniValueChoosesWhereBrowseStarts)
{
    // Only the value 1 under [Games] leads to the Cards folder. Upper and lower case, spaces
    // around the equals sign and the kind of line ending make no difference; the value 2 or
    // another section counts as no setting.
    const struct {
        const char* ini;  // null: no file
        bool cards;
    } cases[] = {{nullptr, false}, {"[Games]\r\nPellomarWindows=1\r\n", true},
                 {"[games]\npellomarwindows = 1\n", true}, {"[Games]\r\nPellomarWindows=2\r\n", false},
                 {"[Other]\r\nPellomarWindows=1\r\n", false}};
    for (const auto& c : cases) {
        // Clears the file of the case before, so that the first case really runs without one.
        QFile::remove(home_.filePath("mirtoval.ini"));
        if (c.ini)
            writeFileBytes(home_.filePath("mirtoval.ini"), Bytes(c.ini, c.ini + strlen(c.ini)));
        dialogs.fileRequests.clear();
        open().browseButton()->click();
        ASSERT_EQ(dialogs.fileRequests.size(), 1u);
        EXPECT_EQ(dialogs.fileRequests[0].directory, c.cards ? home_.filePath("Cards") : QString())
            << (c.ini ? c.ini : "no file");
    }
}

TEST_F(ChangeDeckTest, GoOnlineOpensTheDeckPage)
{
    open().goOnlineButton()->click();
    EXPECT_EQ(shell.opened, std::vector<QString>{QString::fromLatin1(SiteBaseAddress) + "bin/carddecks"});
    EXPECT_TRUE(dialogs.messages.empty());
}

// A 200 x 300 picture of 8 bits per pixel from ImageMagick becomes a 71 x 96
// back of 24 bits, taken by dropping and repeating pixels, shown at once.
TEST_F(ChangeDeckTest, CustomBackFromAPaletteBitmap)
{
    const QString convert = QStandardPaths::findExecutable(QStringLiteral("convert"));
    if (convert.isEmpty())
        GTEST_SKIP() << "ImageMagick's convert is not installed; it makes the 8-bit test bitmap";
    // The gradient runs from red at the top to blue at the bottom, which lets the later checks
    // tell top from bottom.
    const QString source = workPath("gradient.bmp");
    ASSERT_EQ(QProcess::execute(convert, {"-size", "200x300", "gradient:red-blue", "-type", "Palette", "-depth",
                                          "8", "BMP3:" + source}),
              0);
    const Bytes sourceBytes = fileBytes(source);
    ASSERT_GE(sourceBytes.size(), 30u);
    // Byte 28 is the low byte of the bits-per-pixel field: 14 bytes of file header and 14 into the
    // info header. Without this check the test could pass on a bitmap of another depth.
    ASSERT_EQ(sourceBytes[28], 8) << "convert did not write 8 bits per pixel";
    const QImage picture(source);
    ASSERT_EQ(picture.size(), QSize(200, 300));
    // Every colour in the source. Going from 200 columns to 71 keeps about one in 2.8, and a
    // scaler that mixed neighbours would produce colours outside this set.
    std::set<QRgb> sourceColours;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            sourceColours.insert(picture.pixel(x, y) | 0xFF000000u);

    ChangeDeckDialog& w = open();
    dialogs.files = {source};
    w.customBackButton()->click();
    EXPECT_TRUE(dialogs.messages.empty());
    ASSERT_EQ(dialogs.fileRequests.size(), 1u);
    EXPECT_EQ(dialogs.fileRequests[0].title, "Choose Back");
    EXPECT_EQ(dialogs.fileRequests[0].filterName, "Bitmap Pictures");
    EXPECT_EQ(dialogs.fileRequests[0].pattern, "*.bmp");
    EXPECT_EQ(dialogs.fileRequests[0].defaultSuffix, "bmp");

    const Bytes bac = fileBytes(gamePath("AcesUp.bac"));
    // 14 bytes of file header and 40 of info header, which the reads below need.
    ASSERT_GE(bac.size(), 54u);
    EXPECT_EQ(bac[0], 'B');
    EXPECT_EQ(bac[1], 'M');
    EXPECT_EQ(testpe::get32(bac, 14), 40u);        // info header
    EXPECT_EQ(testpe::get32(bac, 18), 71u);        // width
    EXPECT_EQ(testpe::get32(bac, 22), 96u);        // height, bottom row first
    EXPECT_EQ(testpe::get16(bac, 28), 24u);        // bits per pixel
    EXPECT_EQ(testpe::get32(bac, 30), 0u);         // uncompressed

    const QImage back = rgb(QImage(gamePath("AcesUp.bac")));
    ASSERT_EQ(back.size(), QSize(71, 96));
    for (int y = 0; y < 96; ++y)
        for (int x = 0; x < 71; ++x)
            ASSERT_TRUE(sourceColours.count(back.pixel(x, y))) << "a blended pixel at " << x << "," << y;
    // The top row is still mostly red and the bottom row mostly blue, so the picture was not
    // turned upside down.
    EXPECT_GT(qRed(back.pixel(35, 0)), qBlue(back.pixel(35, 0)));
    EXPECT_GT(qBlue(back.pixel(35, 95)), qRed(back.pixel(35, 95)));

    // The table takes the new back without a restart, unlike a library chosen with Browse.
    EXPECT_EQ(rgb(*table->cardImages().BackBitmap), back);
    EXPECT_EQ(preview(), back);
    // Moving the scroll bar does not bring back a numbered back.
    w.backScroller()->setValue(6);
    EXPECT_EQ(preview(), back);
}

TEST_F(ChangeDeckTest, CustomBackFromAFileThatIsNoBitmap)
{
    ChangeDeckDialog& w = open();
    const QImage tableBack = *table->cardImages().BackBitmap;
    writeFileBytes(workPath("junk.bmp"), {'n', 'o', 't', ' ', 'a', ' ', 'p', 'i', 'c'});
    // The first click gets the broken file, the second is cancelled.
    dialogs.files = {workPath("junk.bmp"), std::nullopt};
    w.customBackButton()->click();
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0].text, "Bitmap image is not valid.");
    EXPECT_EQ(dialogs.messages[0].caption, table->applicationTitle());
    EXPECT_EQ(dialogs.messages[0].style, ErrorMessage);
    // A refused picture must not leave a back file behind, since the next start would take it.
    EXPECT_FALSE(QFile::exists(gamePath("AcesUp.bac")));
    EXPECT_EQ(*table->cardImages().BackBitmap, tableBack);

    dialogs.messages.clear();
    w.customBackButton()->click();  // cancelled
    EXPECT_TRUE(dialogs.messages.empty());
    EXPECT_FALSE(QFile::exists(gamePath("AcesUp.bac")));

    // A back that cannot be written is reported; the table keeps its back.
    QDir().mkdir(gamePath("AcesUp.bac"));
    // This picture is valid, so the only step that can fail is writing AcesUp.bac, whose name is
    // now held by a folder.
    QImage picture(20, 20, QImage::Format_RGB32);
    picture.fill(Qt::red);
    ASSERT_TRUE(picture.save(workPath("red.bmp")));
    dialogs.files = {workPath("red.bmp")};
    w.customBackButton()->click();
    ASSERT_EQ(dialogs.messages.size(), 1u);
    // Only the beginning is compared, as the reason that follows depends on the system.
    EXPECT_TRUE(dialogs.messages[0].text.startsWith("Cannot create file \"AcesUp.bac\". "))
        << dialogs.messages[0].text.toStdString();
    EXPECT_EQ(dialogs.messages[0].style, ErrorMessage);
    EXPECT_EQ(*table->cardImages().BackBitmap, tableBack);
}

// Any picture Qt reads will do; what shows through a transparent one is white.
TEST_F(ChangeDeckTest, CustomBackFromATransparentPicture)
{
    ChangeDeckDialog& w = open();
    // Twice the card's width and exactly its height: the left half stays transparent, the right
    // half becomes opaque red.
    QImage picture(142, 96, QImage::Format_ARGB32);
    picture.fill(Qt::transparent);
    for (int y = 0; y < 96; ++y)
        for (int x = 71; x < 142; ++x)
            picture.setPixel(x, y, qRgb(200, 0, 0));
    ASSERT_TRUE(picture.save(workPath("half.png")));
    dialogs.files = {workPath("half.png")};
    w.customBackButton()->click();
    EXPECT_TRUE(dialogs.messages.empty());
    const QImage back = rgb(QImage(gamePath("AcesUp.bac")));
    ASSERT_EQ(back.size(), QSize(71, 96));
    // Halving the width puts column 10 at about column 20 of the source, in the transparent half,
    // and column 60 at about column 120, in the red half.
    EXPECT_EQ(back.pixel(10, 50), qRgb(255, 255, 255));
    EXPECT_EQ(back.pixel(60, 50), qRgb(200, 0, 0));
    EXPECT_EQ(rgb(*table->cardImages().BackBitmap), back);
}

// After a start-up cut short by a bad game number the table has no card
// images: the dialog's commands leave them absent and never crash.
TEST_F(ChangeDeckTest, AfterAStartCutShortThereAreNoImagesToChange)
{
    ChangeDeckDialog& w = open({"x"});
    // The precondition of this test. ASSERT stops it here, since the checks below mean nothing if
    // the images were loaded.
    ASSERT_FALSE(table->cardImages().BackBitmap.has_value());
    QImage picture(20, 20, QImage::Format_RGB32);
    picture.fill(Qt::blue);
    ASSERT_TRUE(picture.save(workPath("blue.bmp")));
    dialogs.files = {workPath("blue.bmp")};
    // Drops what the failed start reported, so that only the click's messages count.
    dialogs.messages.clear();
    w.customBackButton()->click();
    EXPECT_TRUE(dialogs.messages.empty());
    // The file is written all the same. Only the table's picture is left alone, and the preview
    // stays on the program's own back 0.
    EXPECT_TRUE(QFile::exists(gamePath("AcesUp.bac")));
    EXPECT_FALSE(table->cardImages().BackBitmap.has_value());
    EXPECT_EQ(preview(), ownBack(0));
}

// The preview follows the scroll bar unless the player's own back exists,
// which covers it whatever the scroll bar says.
TEST_F(ChangeDeckTest, PreviewWithAndWithoutTheCustomBackFile)
{
    ChangeDeckDialog& w = open();
    EXPECT_EQ(preview(), ownBack(0));
    w.backScroller()->setValue(11);
    EXPECT_EQ(preview(), ownBack(11));

    QImage custom(71, 96, QImage::Format_RGB888);
    custom.fill(QColor(10, 200, 30));
    // Written past the dialog, so the running table knows nothing of it until it is started again.
    ASSERT_TRUE(custom.save(gamePath("AcesUp.bac"), "BMP"));
    w.backScroller()->setValue(0);
    open();  // the table takes the file at start-up
    EXPECT_EQ(preview(), rgb(custom));
    // This goes through wnd because w refers to the dialog from before the second open().
    wnd->backScroller()->setValue(4);
    EXPECT_EQ(preview(), rgb(custom));
    QFile::remove(gamePath("AcesUp.bac"));
    // With the file gone, the next painting goes back to the scroll bar's position 4 without a
    // restart, so the preview looks for the file each time and does not rely on what was there at
    // the start.
    EXPECT_EQ(preview(), ownBack(4));
}

// Closing only hides the dialog, with the close box as with Close; Escape
// does not close it. Shown again, its controls are as they were left.
TEST_F(ChangeDeckTest, ClosingHidesAndKeepsTheControls)
{
    ChangeDeckDialog& w = open();
    w.backScroller()->setValue(8);
    QTest::mouseClick(w.randomBackBox(), Qt::LeftButton);
    QTest::keyClick(&w, Qt::Key_Escape);
    EXPECT_TRUE(w.isVisible());
    // close() returning true means the dialog accepted the request. It is hidden and not deleted,
    // so w can still be used below.
    EXPECT_TRUE(w.close());
    EXPECT_FALSE(w.isVisible());
    choose("ChangeCardDeck1");
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(w.backScroller()->value(), 8);
    EXPECT_TRUE(w.randomBackBox()->isChecked());
    // Neither closing nor showing again starts a new copy; only Save and Reset do that.
    EXPECT_TRUE(shell.started.empty());
}

}  // namespace
}  // namespace acesup
