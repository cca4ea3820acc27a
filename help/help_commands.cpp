// The Help menu's rules, control messages and web link.
#include <QFile>

#include "app/site.h"
#include "help/rules_documents.h"
#include "table/acesup_table.h"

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

void TAcesUpTable::ShowHowToUse()
{
    const QString caption = QStringLiteral("Aces Up");
    AskUser(QStringLiteral("To discard a card use the left mouse button.\r\n"
                           "To move a card to an empty pile use the right mouse button.\r\n"
                           "To see a covered card hold down the Ctrl key while clicking on the card.\r\n"
                           "You can use the space key to draw."),
            caption, MB_OK);
    AskUser(QStringLiteral("lowercase a through d keys to discard from pile a through d\r\n"
                           "uppercase A through D keys to move a card to an empty pile"),
            caption, MB_OK);
}

void TAcesUpTable::HowToUseThisGame1Click()
{
    ShowHowToUse();
}

// The Write document when a Write program starts; else the HTML page in the
// desktop's browser.
void TAcesUpTable::HowToPlay1Click()
{
    writeDocument(QStringLiteral("acesup16.wri"), RulesWriteDocument());
    if (platform_.shell.startProgram(QStringLiteral("Write.exe"), {QStringLiteral("acesup16.wri")}))
        return;
    writeDocument(QStringLiteral("acesup16.htm"), RulesHtmlPage());
    if (platform_.shell.openDocument(QStringLiteral("acesup16.htm")))
        return;
    AskUser(QStringLiteral("Couldn't launch help file"), QStringLiteral("Aces Up"), MB_OK | MB_ICONERROR);
}

void TAcesUpTable::BuySourceCode1Click()
{
    platform_.shell.openDocument(QString::fromLatin1(SiteBaseAddress) +
                                 QStringLiteral("downloads/aces-up-source-code/"));
}

}  // namespace acesup
