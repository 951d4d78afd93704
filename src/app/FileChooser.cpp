// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/FileChooser.h"

#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>

#include <utility>

namespace {

// Empty by default, so Choose shows the real dialog until SetHandler installs a handler.
FileChooser::Handler Installed;

// Builds a modal QFileDialog from the request, runs it, and turns what the user left into an
// Answer. A cancel keeps the request's filter index and choice, with accepted false.
FileChooser::Answer RealDialog(const FileChooser::Request& request)
{
    QFileDialog dialog(request.parent);
    dialog.setAcceptMode(request.save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(request.save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    dialog.setOption(QFileDialog::HideNameFilterDetails);
    dialog.setNameFilters(request.filters);
    // filterIndex is 1-based, so 1 selects filters[0]. An index outside 1 to filters.size() leaves
    // the selection to the dialog.
    if (request.filterIndex >= 1 && request.filterIndex <= request.filters.size())
        dialog.selectNameFilter(request.filters[request.filterIndex - 1]);
    if (!request.defaultSuffix.isEmpty())
        dialog.setDefaultSuffix(request.defaultSuffix);
    if (request.save) {
        dialog.selectFile(request.fileName);
    } else {
        // A remembered folder that is not there (the Windows default, a
        // removed drive) opens the home folder instead.
        const QString folder = QFileInfo(request.folder).isDir() ? request.folder : QDir::homePath();
        dialog.setDirectory(folder);
    }
    // The platform's own dialog takes no widget of ours; Qt's does, in the
    // grid below its file list.
    QComboBox* choice = nullptr;
    if (!request.choices.isEmpty())
        dialog.setOption(QFileDialog::DontUseNativeDialog);
    // qobject_cast gives null when the layout is not a grid. The choice is then not offered, and
    // the answer keeps request.choice.
    auto* grid = qobject_cast<QGridLayout*>(dialog.layout());
    if (!request.choices.isEmpty() && grid != nullptr) {
        auto* label = new QLabel(request.choiceLabel, &dialog);
        choice = new QComboBox(&dialog);
        choice->addItems(request.choices);
        choice->setCurrentIndex(request.choice);
        label->setBuddy(choice);
        const int row = grid->rowCount();
        grid->addWidget(label, row, 0);
        grid->addWidget(choice, row, 1);
    }
    FileChooser::Answer answer;
    answer.filterIndex = request.filterIndex;
    answer.choice = request.choice;
    // A rejected dialog, or an accepted one with no file, returns accepted false with the
    // request's own values.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return answer;
    answer.accepted = true;
    if (choice != nullptr)
        answer.choice = choice->currentIndex();
    // Only the first selected file is taken; both file modes used here allow a single file.
    answer.path = QFileInfo(dialog.selectedFiles().first()).absoluteFilePath();
    // The chosen filter is found by its text. Example: filters A and B with B left selected gives
    // index 1, so filterIndex becomes 2. A text not in request.filters keeps the request's index.
    const qsizetype index = request.filters.indexOf(dialog.selectedNameFilter());
    if (index >= 0)
        answer.filterIndex = static_cast<int>(index) + 1;
    return answer;
}

} // namespace

FileChooser::Answer FileChooser::Choose(const Request& request)
{
    return Installed ? Installed(request) : RealDialog(request);
}

FileChooser::Handler FileChooser::SetHandler(Handler handler)
{
    return std::exchange(Installed, std::move(handler));
}

QStringList FileChooser::SplitFilter(const QString& filter)
{
    const QStringList parts = filter.split(QLatin1Char('|'));
    QStringList filters;
    // Parts are taken in description and pattern pairs: "Logs|*.lgd;*.adi" gives Logs and
    // *.lgd;*.adi. A last description without patterns is dropped.
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        // File names here are case-sensitive, and logs come as .LGD, .Adi:
        // each letter of a pattern matches either case. The dialog shows
        // only the description.
        QStringList patterns;
        for (const QString& pattern : parts[i + 1].split(QLatin1Char(';'))) {
            QString any;
            for (const QChar c : pattern) {
                // Only characters with two distinct cases are bracketed, so '*', '.' and digits
                // stay as they are; *.lgd becomes *.[lL][gG][dD].
                if (c.isLetter() && c.toLower() != c.toUpper())
                    any += QStringLiteral("[%1%2]").arg(c.toLower(), c.toUpper());
                else
                    any += c;
            }
            patterns << any;
        }
        // The patterns of one description are joined by spaces inside the parentheses, as Qt's
        // name filters expect.
        filters << QStringLiteral("%1 (%2)").arg(parts[i], patterns.join(QLatin1Char(' ')));
    }
    return filters;
}
