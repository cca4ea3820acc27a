// The Help menu's rules, control messages and web link.
#include <QFile>

#include "core/formats/rules_documents.h"
#include "program/dialogs/rules_window.h"
#include "program/platform/game_files.h"
#include "program/site.h"
#include "program/table/table_window.h"

namespace acesup {

namespace {

// Replaces the file whole; a failure shows in the attempt to open it.
void writeDocument(const QString& name, const std::vector<uint8_t>& bytes)
{
    QFile file(name);
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        file.write(reinterpret_cast<const char*>(bytes.data()), qint64(bytes.size()));
}

}  // namespace

void TableWindow::ShowHowToUse()
{
    const QString caption = QStringLiteral("Aces Up");
    AskUser(QStringLiteral("To discard a card use the left mouse button.\r\n"
                           "To move a card to an empty pile use the right mouse button.\r\n"
                           "To see a covered card hold down the Ctrl key while clicking on the card.\r\n"
                           "You can use the space key to draw."),
            caption, PlainMessage);
    AskUser(QStringLiteral("lowercase a through d keys to discard from pile a through d\r\n"
                           "uppercase A through D keys to move a card to an empty pile"),
            caption, PlainMessage);
}

void TableWindow::onHowToUseThisGame()
{
    ShowHowToUse();
}

// The Write document in LibreOffice Writer when it starts; else the HTML page
// in the desktop's browser; else the page in a window of our own, so that
// the rules always show.
void TableWindow::onHowToPlay()
{
    const QString document = gameFilePath(QStringLiteral("acesup16.wri"), GameFileUse::Writing);
    writeDocument(document, RulesWriteDocument());
    if (platform_.shell.startProgram(QStringLiteral("lowriter"), {document}))
        return;
    const QString page = gameFilePath(QStringLiteral("acesup16.htm"), GameFileUse::Writing);
    writeDocument(page, RulesHtmlPage());
    if (platform_.shell.openDocument(page))
        return;
    showRulesWindow(this);
}

void TableWindow::onBuySourceCode()
{
    platform_.shell.openDocument(QString::fromLatin1(SiteBaseAddress) +
                                 QStringLiteral("downloads/aces-up-source-code/"));
}

}  // namespace acesup
