// What follows the modified answer of a table editor's work (module
// EditorHistory): the sector, multiple-cadastre and UAT cores watch their
// document's histories (a UAT work's limits with its rows) through it, and
// after every move of a history, and after a mark, a load or a save, the
// caption's trailing "*" and the mark that the drawing's data are no longer
// the drawing's follow the document's answer. The editors keep no flag of
// their own: TWorkDocument::Modified() is the answer.
#pragma once

#include <QString>

#include <functional>

namespace plovit::cadastre {
class TWorkDocument;
}

namespace plovit::cadastre::editing {

class TEditorHistory {
 public:
  // caption: the editor's caption; dataIsFromCad and isModifDataCad: the
  // editor's marks of data taken from the drawing, the second set once the
  // work is modified (until the next load or save); captionChanged: told
  // when the caption's mark changed. Held by reference: the editor keeps
  // them, and this object is its last member.
  TEditorHistory(TWorkDocument& doc, QString& caption, const bool& dataIsFromCad, bool& isModifDataCad,
                 std::function<void()> captionChanged);
  ~TEditorHistory();
  TEditorHistory(const TEditorHistory&) = delete;
  TEditorHistory& operator=(const TEditorHistory&) = delete;

  // The caption and the drawing's mark follow the document's answer.
  void Moved();

 private:
  TWorkDocument& FDoc;
  QString& FCaption;
  const bool& FDataIsFromCad;
  bool& FIsModifDataCad;
  std::function<void()> FCaptionChanged;
  int FRowsObserver = 0, FLimitsObserver = 0;
};

}  // namespace plovit::cadastre::editing
