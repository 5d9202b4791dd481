#include "PolyCellEditor.h"

#include <QTimer>
#include <QToolButton>

#include "CellEditor.h"
#include "GenCMClip.h"
#include "HintWindows.h"

namespace plovit::cadastre::gui {

void SetUpPolyCellEditor(TEditCellEditor& editor, QObject* context, const QString& pickHint,
                         const QString& refusedHint, std::function<void()> click) {
  editor.hasElipsis = true;
  ShowPolyCellButton(editor, false, pickHint);
  editor.OnElipsisClick = [context, click = std::move(click)](QObject*) { QTimer::singleShot(0, context, click); };
  editor.OnEditKeyPress = [refusedHint](QObject* sender, QChar& key) {
    // The editing keys pass; a key the cell does not take is cleared.
    if (key.isNull() || key < QLatin1Char(' ') || editing::IsCadHandleChar(key)) return;
    key = QChar(0);
    if (auto* w = qobject_cast<QWidget*>(sender)) ui::ShowColorHint(w, refusedHint, 0, false, false, 0);
  };
}

void ShowPolyCellButton(TEditCellEditor& editor, bool hasOutline, const QString& pickHint) {
  editor.ElipsisCaption = hasOutline ? QString::fromUtf8("\u00B7\u00B7\u00B7") : QStringLiteral("°");
  editor.ElipsisHint =
      hasOutline ? QString::fromUtf8("Vizualizaţi tabelul cu coordonatele punctelor poliliniei") : pickHint;
  // The button already made shows it too.
  if (QToolButton* b = editor.Inplace() ? editor.Inplace()->Button() : nullptr) {
    b->setText(editor.ElipsisCaption);
    b->setToolTip(editor.ElipsisHint);
  }
}

}  // namespace plovit::cadastre::gui
