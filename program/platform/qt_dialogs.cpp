/*
 * Shows message boxes, a one-line text prompt and an open-file chooser, each built on the stack
 * for a single call. Every method runs the beforeBox hook if one is set, builds its dialog under
 * the given owner, waits in exec() and turns the result into a plain value. That hook is their
 * only shared state, so calls need no order. A cancelled prompt or chooser gives nullopt, which
 * keeps it apart from an accepted empty text.
 */
#include <QFileDialog>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>

#include "program/platform/qt_platform.h"

namespace acesup {

Answer QtDialogs::messageBox(QWidget* owner, const QString& text, const QString& caption, MessageStyle style)
{
    if (beforeBox)
        beforeBox();
    QMessageBox box(owner);
    box.setWindowTitle(caption);
    box.setText(text);
    switch (style.icon) {
    case MessageIcon::Error:
        box.setIcon(QMessageBox::Critical);
        break;
    case MessageIcon::Information:
        box.setIcon(QMessageBox::Information);
        break;
    case MessageIcon::None:
        box.setIcon(QMessageBox::NoIcon);
        break;
    }
    if (style.buttons == MessageButtons::YesNo) {
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
        box.setDefaultButton(QMessageBox::Yes);
        // Escape or closing the window counts as No, while Enter takes the default, Yes.
        box.setEscapeButton(QMessageBox::No);
        return box.exec() == QMessageBox::Yes ? Answer::Yes : Answer::No;
    }
    box.setStandardButtons(QMessageBox::Ok);
    box.exec();
    return Answer::Ok;
}

std::optional<QString> QtDialogs::inputQuery(QWidget* owner, const QString& caption, const QString& prompt,
                                             const QString& value)
{
    if (beforeBox)
        beforeBox();
    QInputDialog dialog(owner);
    dialog.setWindowTitle(caption);
    dialog.setLabelText(prompt);
    dialog.setInputMode(QInputDialog::TextInput);
    dialog.setTextValue(value);
    if (auto* edit = dialog.findChild<QLineEdit*>()) {
        edit->setMaxLength(255);
        // Selecting comes last because setMaxLength clears any selection; typing then replaces the
        // offered value.
        edit->selectAll();
    }
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.textValue();
}

// The pattern is matched without regard to case, as the desktop it was
// written for does; a desktop's own chooser may match case exactly, so both
// cases are named, each pattern once.
QString fileChooserFilter(const OpenFileRequest& request)
{
    // "*.Sav" gives "*.Sav *.sav *.SAV"; "*.sav" equals its lower-case form and gives only two
    // patterns.
    QStringList patterns{request.pattern, request.pattern.toLower(), request.pattern.toUpper()};
    patterns.removeDuplicates();
    // Both values go in through one arg call, so a "%2" inside the filter name stays as it is.
    return QStringLiteral("%1 (%2)").arg(request.filterName, patterns.join(u' '));
}

std::optional<QString> QtDialogs::openFile(QWidget* owner, const OpenFileRequest& request)
{
    if (beforeBox)
        beforeBox();
    QFileDialog dialog(owner, request.title, request.directory, fileChooserFilter(request));
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setDefaultSuffix(request.defaultSuffix);
    dialog.setOption(QFileDialog::ReadOnly, false);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    return dialog.selectedFiles().first();
}

}  // namespace acesup
