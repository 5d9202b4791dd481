#include "EditorHistory.h"

#include "WorkDocument.h"

#include <utility>

namespace plovit::cadastre::editing {

namespace {
QString CaptionMarked(const QString& caption, bool modified) {
  QString c = caption;
  if (c.endsWith(QLatin1Char('*'))) c.chop(1);
  if (modified) c += QLatin1Char('*');
  return c;
}
}  // namespace

TEditorHistory::TEditorHistory(TWorkDocument& doc, QString& caption, const bool& dataIsFromCad,
                               bool& isModifDataCad, std::function<void()> captionChanged)
    : FDoc(doc),
      FCaption(caption),
      FDataIsFromCad(dataIsFromCad),
      FIsModifDataCad(isModifDataCad),
      FCaptionChanged(std::move(captionChanged)) {
  FRowsObserver = doc.UndoStack().AddObserver([this] { Moved(); });
  FLimitsObserver = doc.Limits().UndoStack()->AddObserver([this] { Moved(); });
}

TEditorHistory::~TEditorHistory() {
  FDoc.UndoStack().RemoveObserver(FRowsObserver);
  FDoc.Limits().UndoStack()->RemoveObserver(FLimitsObserver);
}

void TEditorHistory::Moved() {
  const bool m = FDoc.Modified();
  if (FDataIsFromCad && m) FIsModifDataCad = true;
  // Told only when the mark changes (the window's title stays as it is).
  if (FCaption.endsWith(QLatin1Char('*')) == m) return;
  FCaption = CaptionMarked(FCaption, m);
  if (FCaptionChanged) FCaptionChanged();
}

}  // namespace plovit::cadastre::editing
