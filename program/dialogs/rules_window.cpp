/*
 * Builds the rules page into a text browser on the first call; later calls find that browser again
 * and only bring it forward.
 */
#include "program/dialogs/rules_window.h"

#include <QTextBrowser>

#include "core/formats/rules_documents.h"

namespace acesup {

void showRulesWindow(QWidget* table)
{
    const QString name = QStringLiteral("RulesWindow");
    // Found by its object name among the table's own children, so no pointer is kept that could
    // outlive the table.
    auto* window = table->findChild<QTextBrowser*>(name, Qt::FindDirectChildrenOnly);
    if (!window) {
        window = new QTextBrowser(table);
        window->setObjectName(name);
        window->setWindowFlags(Qt::Window);
        const std::vector<uint8_t>& page = RulesHtmlPage();
        window->setHtml(QString::fromLatin1(reinterpret_cast<const char*>(page.data()), qsizetype(page.size())));
        window->setWindowTitle(window->documentTitle());
        window->resize(560, 480);
    }
    window->show();
    window->raise();
    window->activateWindow();
}

}  // namespace acesup
