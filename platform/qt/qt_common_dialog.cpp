/*
 * Runs Qt's modal file and colour dialogs over the values behind Properties(): they are copied
 * into a fresh dialog, exec() blocks until the user is done, and the choice is written back only
 * after it was accepted. Cancelling throws before that write. Open and save share one path that
 * differs by mode, and the filter text is first translated into Qt's own syntax.
 */
#include "platform/qt/qt_common_dialog.h"

#include <QColor>
#include <QColorDialog>
#include <QFileDialog>
#include <QStringList>

#include "platform/failure.h"

namespace corvane {
namespace {

QString FromUtf8(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// "*.txt;*.map" (the filter text's separator) as Qt writes it: "*.txt *.map".
QString QtPatterns(const QString& pattern) {
  QStringList patterns;
  for (const QString& one : pattern.split(u';')) {
    const QString trimmed = one.trimmed();
    // Empty pieces are dropped, so "*.txt;" gives just "*.txt".
    if (!trimmed.isEmpty()) patterns.append(trimmed);
  }
  return patterns.join(u' ');
}

QString QtNameFilter(const QString& description, const QString& pattern) {
  const QString patterns = QtPatterns(pattern);
  const QString shown = description.trimmed();
  if (patterns.isEmpty()) return shown;
  if (shown.isEmpty()) return patterns;
  // Qt takes the patterns from the last parenthesised group: when the description
  // already ends with them, adding them again would only show them twice.
  if (shown.endsWith(u'(' + patterns + u')')) return shown;
  return shown + QStringLiteral(" (") + patterns + u')';
}

bool HasFlag(std::int32_t flags, std::int32_t flag) { return (flags & flag) != 0; }

}  // namespace

QString QtNameFilters(std::string_view filter) {
  const QStringList parts = FromUtf8(filter).split(u'|');
  QStringList filters;
  // Walks in pairs: "Maps|*.txt|All|*.*" splits into four parts, descriptions at 0 and 2, patterns
  // at 1 and 3. A last description without a partner gets an empty pattern instead of an index
  // past the end.
  for (qsizetype i = 0; i < parts.size(); i += 2) {
    const QString pattern = i + 1 < parts.size() ? parts[i + 1] : QString();
    const QString one = QtNameFilter(parts[i], pattern);
    if (!one.isEmpty()) filters.append(one);
  }
  return filters.join(QStringLiteral(";;"));
}

void QtCommonDialog::ShowOpen() { ShowFile(FileDialogKind::kOpen); }
void QtCommonDialog::ShowSave() { ShowFile(FileDialogKind::kSave); }

void QtCommonDialog::ShowFile(FileDialogKind kind) {
  DialogProperties& properties = Properties();
  const bool save = kind == FileDialogKind::kSave;

  QFileDialog dialog(parent_, FromUtf8(properties.title));
  dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
  dialog.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
  // Qt asks unless this option is set, hence the negation: only a save with the flag leaves it
  // off.
  dialog.setOption(QFileDialog::DontConfirmOverwrite,
                   !save || !HasFlag(properties.flags, kDialogOverwritePrompt));
  const QString filters = QtNameFilters(properties.filter);
  if (!filters.isEmpty()) dialog.setNameFilter(filters);
  if (!properties.initial_dir.empty()) dialog.setDirectory(FromUtf8(properties.initial_dir));
  // Comes after setDirectory, because a bare name is taken inside the dialog's current directory.
  if (!properties.file_name.empty()) dialog.selectFile(FromUtf8(properties.file_name));

  // The emptiness test also guards constFirst() below, which needs at least one entry.
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
    throw Failure(save ? "the save dialog was cancelled" : "the open dialog was cancelled");
  }
  properties.file_name = dialog.selectedFiles().constFirst().toStdString();
}

void QtCommonDialog::ShowColor() {
  DialogProperties& properties = Properties();
  QColorDialog dialog(parent_);
  if (HasFlag(properties.flags, kDialogColorPreset)) {
    dialog.setCurrentColor(
        QColor(RedOf(properties.color), GreenOf(properties.color), BlueOf(properties.color)));
  }
  if (dialog.exec() != QDialog::Accepted) throw Failure("the colour dialog was cancelled");
  const QColor chosen = dialog.selectedColor();
  properties.color = MakeColor(static_cast<std::uint8_t>(chosen.red()),
                               static_cast<std::uint8_t>(chosen.green()),
                               static_cast<std::uint8_t>(chosen.blue()));
}

}  // namespace corvane
