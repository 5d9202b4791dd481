// What the pages of the sector works share in their files (PageSector*.cpp,
// the group in PagesSector.cpp): the written-out binding moves of the sector
// record, the bind table of each page, the drawing's information pairs, the
// focus-out watcher, the annex font columns and the file edits' watcher.
#pragma once

#include <QDir>
#include <QEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPoint>
#include <QPushButton>
#include <QToolTip>

#include <functional>
#include <vector>

#include "ImageUtils.h"
#include "OptBind.h"
#include "OptWorkVUD.h"
#include "WorkPageTexts.h"

namespace plovit::cadastre::gui::sectorpages {

// A binding whose move is written out: r the record, c the control, s true
// when saving.
#define SC_MOVE(page, ctl, ...) \
  { page, ctl, [](R& r, QObject* c, bool s) { __VA_ARGS__; } }
// A text of the annexes kept in its RTF-ready form.
#define SC_RTF(page, ctl, field)                                    \
  SC_MOVE(page, ctl, {                                             \
    QString t = s ? QString() : SectStoredToText(r.field);         \
    Xfer(c, t, s);                                                 \
    if (s) r.field = SectTextToStored(t);                          \
  })
// A memo saved without its empty lines, which leave the memo too.
#define SC_MEMO_CLEAN(page, ctl, field, keepFinal)                       \
  SC_MOVE(page, ctl, {                                                  \
    auto* m = qobject_cast<QPlainTextEdit*>(c);                         \
    if (!m) return;                                                     \
    if (!s) {                                                           \
      SetMemoText(m, r.field);                                          \
    } else {                                                            \
      r.field = MemoWithoutEmptyLines(MemoText(m), keepFinal);          \
      if (r.field != MemoText(m)) SetMemoText(m, r.field);              \
    }                                                                   \
  })
// A contest vocabulary: one item a line in the memo, one line in the record.
#define SC_LIST(page, ctl, field)                                        \
  SC_MOVE(page, ctl, {                                                  \
    auto* m = qobject_cast<QPlainTextEdit*>(c);                         \
    if (!m) return;                                                     \
    if (!s) {                                                           \
      SetMemoText(m, ContestStoredToLines(r.field).join(u'\n'));        \
    } else {                                                            \
      const QStringList l = CleanContestLines(MemoText(m).split(QStringLiteral("\r\n"))); \
      r.field = ContestLinesToStored(l);                                \
      if (l.join(QStringLiteral("\r\n")) != MemoText(m)) SetMemoText(m, l.join(u'\n'));   \
    }                                                                   \
  })

// The bind table of each page (the group's table is all of them in page order).
const std::vector<TBind<TOptSectCad>>& BindsSectorGeneral();
const std::vector<TBind<TOptSectCad>>& BindsSectorMessageFilter();
const std::vector<TBind<TOptSectCad>>& BindsSectorDrawing();
const std::vector<TBind<TOptSectCad>>& BindsSectorDocuments();
const std::vector<TBind<TOptSectCad>>& BindsSectorAnnexes();
const std::vector<TBind<TOptSectCad>>& BindsSectorRegister();
const std::vector<TBind<TOptSectCad>>& BindsSectorIndex();
const std::vector<TBind<TOptSectCad>>& BindsSectorDataSheet();
const std::vector<TBind<TOptSectCad>>& BindsSectorContest();
const std::vector<TBind<TOptSectCad>>& BindsSectorContestRegister();
const std::vector<TBind<TOptSectCad>>& BindsSectorContestAnnex();
const std::vector<TBind<TOptSectCad>>& BindsSectorPlanDocuments();
const std::vector<TBind<TOptSectCad>>& BindsSectorCurrentNumbers();
const std::vector<TBind<TOptSectCad>>& BindsSectorAssignedNumbers();
const std::vector<TBind<TOptSectCad>>& BindsSectorParcelTable();
const std::vector<TBind<TOptSectCad>>& BindsSectorIdentTable();

inline const char* const kInfoPairsSC[][3] = {
    {"CheckBoxDrawSectCadSC", "EditFormatSectCadSC", "număr sector cadastral:"},
    {"CheckBoxDrawIdElectrSC", "EditFormatIdElectrSC", "număr identif. electronic:"},
    {"CheckBoxDrawNrCadSC", "EditFormatNrCadSC", "număr cadastral:"},
    {"CheckBoxDrawNrCfSC", "EditFormatNrCfSC", "număr carte funciară:"},
    {"CheckBoxDrawNrTarlaSC", "EditFormatNrTarlaSC", "număr tarla:"},
    {"CheckBoxDrawNrParcSC", "EditFormatNrParcSC", "număr parcelă:"},
    {"CheckBoxDrawTitluPropSC", "EditFormatTitluPropSC", "număr titlu de proprietate:"},
    {"CheckBoxDrawSupParcSC", "EditFormatSupParcSC", "suprafaţa parcelei:"},
};

// Calls fn when the widget loses the focus.
class TFocusOut : public QObject {
 public:
  TFocusOut(QWidget* w, std::function<void()> fn) : QObject(w), fn_(std::move(fn)) { w->installEventFilter(this); }
  bool eventFilter(QObject* o, QEvent* e) override {
    if (e->type() == QEvent::FocusOut) fn_();
    return QObject::eventFilter(o, e);
  }

 private:
  std::function<void()> fn_;
};

inline const char* const kFontCols[] = {"Titlu", "Text", "Tab"};

// A file edit as it changes: its open button shows the icon of the file's
// type while the file exists (a relative name taken from the program folder
// when asked), and the whole text becomes the edit's hint, shown at once,
// while it is wider than the edit less 6 pixels at the edit's resolution.
inline void WatchSectorFileEdit(QLineEdit* edit, QPushButton* open, bool fromProgramFolder) {
  const auto update = [edit, open, fromProgramFolder] {
    const QString text = edit->text();
    const QString file = fromProgramFolder && !text.isEmpty() && QDir::isRelativePath(text)
                             ? QDir(OptProgramFolder()).absoluteFilePath(text)
                             : text;
    ui::TImageList icons;
    ui::SetSpeedButtonFileIcon(file, open, &icons, edit->logicalDpiX());
    const int room = edit->width() - 6 * edit->logicalDpiX() / 96;
    const QString hint = edit->fontMetrics().horizontalAdvance(text) > room ? text : QString();
    if (hint == edit->toolTip()) return;
    edit->setToolTip(hint);
    if (!hint.isEmpty() && edit->isVisible()) QToolTip::showText(edit->mapToGlobal(QPoint(0, edit->height())), hint, edit);
  };
  QObject::connect(edit, &QLineEdit::textChanged, edit, update);
  update();
}

}  // namespace plovit::cadastre::gui::sectorpages
