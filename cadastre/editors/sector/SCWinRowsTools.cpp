// The tool bars of the sector table: the row commands (ToolBarBtnGrid1), the
// coordinates view (ToolBarViewAllCoo) and the row files (the first buttons
// of ToolBarBtnGrid4). Each button is the tool-bar face of the table menu's
// item of the same command: one action, so that both run the same handler
// and share its enabled and checked state; the button shows a short word and
// tells what it does in its hint (the menu item's, when the button has no
// hint of its own).
#include "FrmRidAV.h"
#include "SCWinRows.h"
#include "SCWinDraw.h"

#include "FlowLayout.h"

#include <QAction>
#include <QHBoxLayout>
#include <QLayout>
#include <QToolButton>

namespace plovit::cadastre::gui {

namespace {

// A group of buttons; a long one goes on in another row when the window is
// narrower than it.
QWidget* ToolGroupSC(QWidget* parent, const char* name, bool flows = false) {
  auto* w = new QWidget(parent);
  w->setObjectName(QLatin1String(name));
  if (flows) {
    new ui::TFlowLayout(w, 2, 2);
  } else {
    auto* lay = new QHBoxLayout(w);
    lay->setContentsMargins(0, 0, 0, 0);
    lay->setSpacing(2);
  }
  return w;
}

QToolButton* ToolButtonSC(QWidget* group, const char* name) {
  auto* b = new QToolButton(group);
  b->setObjectName(QLatin1String(name));
  b->setToolButtonStyle(Qt::ToolButtonTextOnly);
  group->layout()->addWidget(b);
  return b;
}

}  // namespace

QToolButton* TSCWinRows::ActionButtonSC(QWidget* group, const char* name, const char* action, int faceLine,
                                        const char* face, int hintLine, const char* hint) {
  QAction* a = H.WindowCommand(QLatin1String(action));
  if (!a) return nullptr;
  a->setIconText(SCText(faceLine, face));
  if (hintLine > 0) a->setToolTip(SCText(hintLine, hint));
  QToolButton* b = ToolButtonSC(group, name);
  b->setDefaultAction(a);
  return b;
}

void TSCWinRows::BuildGridToolBarsSC(QWidget* parent, QLayout* bar) {
  QWidget* rows = ToolGroupSC(parent, "ToolBarBtnGrid1", true);
  ActionButtonSC(rows, "ToolButtonParcAdd", "ParcAdd", 9760, "+", 9742, "Adăugaţi un rând");
  ActionButtonSC(rows, "ToolButtonParcDel", "ParcDel", 9761, "−", 9743, "Ştergeţi rânduri");
  ActionButtonSC(rows, "ToolButtonParcMoveUp", "ParcMoveUp", 9762, "↑", 9744, "Mutaţi rândul în sus");
  ActionButtonSC(rows, "ToolButtonParcMoveDown", "ParcMoveDown", 9763, "↓", 9745, "Mutaţi rândul în jos");
  // Undo and redo: their handlers do nothing without a step to take.
  ToolButtonUndo = ToolButtonSC(rows, "ToolButtonUndo");
  ToolButtonUndo->setText(SCText(9764, "↶"));
  ToolButtonUndo->setToolTip(SCText(8263, "Anulaţi modificarea") + QStringLiteral(" (Ctrl+Z)"));
  QObject::connect(ToolButtonUndo, &QToolButton::clicked, &FContext, [this] { H.UndoClick(); });
  ToolButtonRedo = ToolButtonSC(rows, "ToolButtonRedo");
  ToolButtonRedo->setText(SCText(9765, "↷"));
  ToolButtonRedo->setToolTip(SCText(8264, "Refaceţi modificarea") + QStringLiteral(" (Ctrl+Y)"));
  QObject::connect(ToolButtonRedo, &QToolButton::clicked, &FContext, [this] { H.RedoClick(); });
  ActionButtonSC(rows, "ToolButtonRenumCadImob", "RenumCadImob", 9766, "Nr. cad.", 9767,
                 "Renumerotaţi cadastral imobilele (Ctrl+R)");
  ActionButtonSC(rows, "ToolButtonRenumSelRub", "RenumSelRub", 9768, "1,2,3", 9769,
                 "Renumerotaţi căsuţele selectate dintr-o coloană");
  ActionButtonSC(rows, "ToolButtonCompletSelRub", "CompletSelRub", 9770, "Completare", 9747,
                 "Completaţi căsuţele selectate");
  ActionButtonSC(rows, "ToolButtonLockColDesc", "LockColDesc", 9771, "Blocare", 9772,
                 "Blochează coloanele referitoare la descrierea imobilului pentru evitarea modificării acestora");
  ActionButtonSC(rows, "ToolButtonDelSelEntFromDwg", "DelSelEntFromDwg", 9773, "Din desen", 9774,
                 "Ştergeţi entităţile selectate din tabel şi din desenul din programul CAD (Shift+Del)");
  // The zoom switch: the same state as the drawing menu's item, kept in the
  // settings.
  ToolButtonUseZoomSel = ToolButtonSC(rows, "ToolButtonUseZoomSel");
  ToolButtonUseZoomSel->setText(SCText(9775, "Zoom"));
  ToolButtonUseZoomSel->setToolTip(
      SCText(9776, "Când butonul are starea apăsat se focusează şi se selectează parcela în desenul din programul "
                   "CAD la selectarea unei căsuţe de pe coloana cu identificatoriul entitate polilinie"));
  ToolButtonUseZoomSel->setCheckable(true);
  QObject::connect(ToolButtonUseZoomSel, &QToolButton::toggled, &FContext, [this](bool on) { H.Draw().SetZoomSelSC(on); });
  ActionButtonSC(rows, "ToolButtonUpdateDescImob", "UpdateDescImob", 9777, "Descriere", 9003,
                 "Actualizaţi descrierea imobilului folosind proprietăţile generale ale sectorul cadastral şi "
                 "datele din căsuţele selectate din tabel");
  ActionButtonSC(rows, "ToolButtonUpdateFromDescImob", "UpdateFromDescImob", 9778, "Căsuţe", 9005,
                 "Actualizaţi căsuţele despre imobil folosind datele din căsuţele selectate din coloana "
                 "„DESCRIEREA IMOBILULUI”");
  ActionButtonSC(rows, "ToolButtonAddNewReg", "AddNewRegFromRows", 9779, "+Înscr.", 0, nullptr);
  ActionButtonSC(rows, "ToolButtonDelReg", "DelRegs", 9780, "−Înscr.", 0, nullptr);
  ActionButtonSC(rows, "ToolButtonAddAdrPers", "AddAdrPers", 9781, "Adrese", 0, nullptr);
  ActionButtonSC(rows, "ToolButtonAddDeed", "AddDeed", 9783, "+Act", 0, nullptr);
  bar->addWidget(rows);

  QWidget* coo = ToolGroupSC(parent, "ToolBarViewAllCoo");
  ActionButtonSC(coo, "ToolButtonViewAllCoo", "ViewAllCoo", 9785, "Coordonate", 9752,
                 "Vizualizaţi tabelul cu coordonatele punctelor sectorului cadastral");
  bar->addWidget(coo);
}

void TSCWinRows::BuildRowFileButtonsSC(QWidget* group) {
  ActionButtonSC(group, "ToolButtonRowLoadFile", "RowLoadFile", 9786, "Din fişier", 9787,
                 "Preluaţi datele dintr-un fişier pentru rândul curent");
  ActionButtonSC(group, "ToolButtonRowsLoadFiles", "RowsLoadFiles", 9788, "Din fişiere", 9789,
                 "Adăugaţi sau actualizaţi imobilele folosind unul sau mai multe fişiere, identificarea imobilelor "
                 "este făcută folosind unele din următoarele date din tabel: [identificatorul teren], "
                 "[identificatorul electronic], [numărul cadastral], [strada cu numărul poştal] sau [numărul "
                 "tarlalei cu numărul parcelei].");
  ActionButtonSC(group, "ToolButtonAttachScanFiles", "AttachScanFiles", 9790, "Acte scanate", 9791,
                 "Ataşaţi actele scanate folosind pentru identificare numele fişierelor (vezi ajutor)");
}

}  // namespace plovit::cadastre::gui
