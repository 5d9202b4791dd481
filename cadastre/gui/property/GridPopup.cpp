#include "GridPopup.h"

#include <QMenu>

#include "FrmFindReplace.h"
#include "PropDlgTexts.h"
#include "XStringGrid.h"

namespace plovit::cadastre::gui {

QMenu* MakeGridPopup(QWidget* owner, TXStringGrid* g, bool withFind, const std::function<void()>& afterChange) {
  auto* m = new QMenu(owner);
  auto after = [afterChange] {
    if (afterChange) afterChange();
  };
  auto add = [&](int line, const char* ro, const QKeySequence& key, const std::function<void()>& run) {
    QAction* a = m->addAction(PropTxt(line, ro));
    a->setShortcut(key);
    a->setShortcutContext(Qt::WidgetShortcut);
    QObject::connect(a, &QAction::triggered, m, run);
    return a;
  };
  if (withFind) {
    add(395, "Căutaţi ...", QKeySequence(Qt::CTRL | Qt::Key_F), [g] { g->ShowFindReplace(false); });
    // The last search repeated; the find window only when there was none.
    add(396, "Căutaţi următorul ...", QKeySequence(Qt::Key_F3), [g] {
      const ui::TFindReplaceLast& l = ui::FindReplaceLast();
      bool inside = false;
      if (l.TextToFind.isEmpty())
        g->ShowFindReplace(false);
      else
        g->FindText(l.TextToFind, inside, l.OnlyAscii, l.CaseSensitive, true, true, false, l.InSelection);
    });
    add(397, "Înlocuiţi ...", QKeySequence(Qt::CTRL | Qt::Key_H), [g] { g->ShowFindReplace(true); });
    QMenu* fit = m->addMenu(PropTxt(398, "Potrivire automată"));
    QObject::connect(fit->addAction(PropTxt(399, "Potrivire automată după conţinut")), &QAction::triggered, m,
                     [g] { g->AutoFitToContents(1); });
    QObject::connect(fit->addAction(PropTxt(400, "Potrivire automată în fereastră")), &QAction::triggered, m,
                     [g] { g->AutoFitToWindow(g->viewport()->width(), 0); });
    m->addSeparator();
  }
  QAction* cut = add(390, "Decupaţi", QKeySequence(Qt::CTRL | Qt::Key_X), [g, after] {
    g->CutSelection(true, false);
    after();
  });
  add(391, "Copiaţi", QKeySequence(Qt::CTRL | Qt::Key_C), [g] { g->CopySelectionToClipBoard(); });
  QAction* paste = add(392, "Inseraţi", QKeySequence(Qt::CTRL | Qt::Key_V), [g, after] {
    g->PasteAndSelect(std::function<void(TXStringGrid*)>{});
    after();
  });
  m->addSeparator();
  QAction* del = add(393, "Ştergeţi", QKeySequence(Qt::Key_Delete), [g, after] {
    g->ClearSelection(false);
    after();
  });
  m->addSeparator();
  add(394, "Selectaţi tot", QKeySequence(Qt::CTRL | Qt::Key_A), [g] { g->SelectAllCells(); });
  QObject::connect(m, &QMenu::aboutToShow, m, [g, cut, paste, del] {
    cut->setEnabled(g->EnabledToCut());
    paste->setEnabled(g->EnabledToPaste());
    del->setEnabled(g->EnabledToDelete());
  });
  g->PopupMenu = m;
  return m;
}

}  // namespace plovit::cadastre::gui
