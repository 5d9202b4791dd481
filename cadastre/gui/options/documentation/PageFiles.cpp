#include "PageFiles.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>

#include "CellEditor.h"
#include "CodesVUD.h"
#include "ModelGridBox.h"
#include "OptBind.h"
#include "OptVUDShared.h"
#include "OptVUDPageHook.h"
#include "XStringGrid.h"

namespace plovit::cadastre::gui {

namespace {
constexpr int kLnFis = 2231;  // 2231 .. 2238
}

const QStringList& GenFileTypes() {
  static const QStringList t = {QStringLiteral("Fişier CPxml"),
                                QStringLiteral("Fişier desen ZIP(DXF)"),
                                QStringLiteral("Calcul analitic suprafeţe (rtf)"),
                                QStringLiteral("Calcul analitic suprafeţe (csv)"),
                                QStringLiteral("Inventar de coordonate (rtf)"),
                                QStringLiteral("Foaia colectivă (rtf)"),
                                QStringLiteral("Unităţi individuale pt. eTerra (csv)")};
  return t;
}

TTabFisierePage::TTabFisierePage(QWidget* parent) : TOptGridPage(parent) {
  setObjectName(QStringLiteral("TabFisiereCP"));
  ApplyDocPagesLang();
  QGridLayout* lay = Grid();
  auto* genLabel = new QLabel(LangOr(kLnFis, QStringLiteral("&Fişiere generate de program")), this);
  lay->addWidget(genLabel, NextRow(), 0, 1, 2);
  TXStringGrid* g = XStringGridFisGenProg = new TXStringGrid(this);
  g->setObjectName(QStringLiteral("XStringGridFisGenProg"));
  genLabel->setBuddy(g);
  g->SetFixedCols(1);
  g->SetFixedRows(1);
  g->SetColCount(5);
  g->SetRowCount(11);
  g->Options |= goEditing;
  const QStringList heads = {QString(), LangOr(kLnFis + 1, QStringLiteral("Tip fişier")),
                             LangOr(kLnFis + 2, QStringLiteral("Directorul")),
                             LangOr(kLnFis + 3, QStringLiteral("Model formatare nume fişier")),
                             LangOr(kLnFis + 4, QStringLiteral("Salvează"))};
  for (int c = 0; c < 5; ++c) g->SetCells(c, 0, heads[c]);
  for (int r = 1; r <= 10; ++r) g->SetCells(0, r, QString::number(r));
  auto* types = new TComboCellEditor(this);
  types->SetItems(GenFileTypes());
  types->SetStyle(csDropDownList);
  types->StopEditAfterSelectItem = true;
  auto* text = new TEditCellEditor(this);
  text->SetMaxLength(80);
  text->OnEnterEdit = [text](QObject*, int, int, int, QString&) {
    if (auto* e = qobject_cast<QLineEdit*>(static_cast<QWidget*>(text->Inplace())))
      if (!e->property("pages2Filter").toBool()) {
        InstallFileNameCharFilter(e, nullptr);
        e->setProperty("pages2Filter", true);
      }
  };
  g->Columns(1)->SetEditor(types);
  g->Columns(2)->SetEditor(text);
  g->Columns(3)->SetEditor(text);
  SetYesNoColumn(g, 4);
  // Row 1 is the CPxml file itself: only its name pattern is edited.
  g->OnCellSelected = [](TXStringGrid* grid, int col, int row) {
    if (row == 1 && col != 3)
      grid->Options &= ~unsigned(goEditing);
    else
      grid->Options |= goEditing;
  };
  g->OnExit = [this](TXStringGrid*) { FixCPxmlRow(); };
  g->OnEndUpdate = [this](TXStringGrid*) { FixCPxmlRow(); };
  const QFontMetrics fm(g->font());
  g->SetColWidths(0, g->S(28));
  g->SetColWidths(1, fm.horizontalAdvance(GenFileTypes()[6]) + g->S(28));
  g->SetColWidths(2, g->S(80));
  g->SetColWidths(3, g->S(320));
  g->SetColWidths(4, fm.horizontalAdvance(heads[4]) + g->S(12));
  g->setFixedHeight(11 * g->DefaultRowHeight() + 6);
  lay->addWidget(g, NextRow(), 0, 1, 2);
  // The name pattern takes what the page leaves: "Salvează" stays in view.
  FitColumnToGrid(g, 3, g->S(120));

  ComboBoxTipOperCad = new QComboBox(this);
  ComboBoxTipOperCad->setObjectName(QStringLiteral("ComboBoxTipOperCad"));
  for (int t = 0; t < kOperTypeCount; ++t)
    ComboBoxTipOperCad->addItem(cadastre::GetItemShRec(cadastre::ctOperType, t).Name);
  auto* opLabel = new QLabel(LangOr(kLnFis + 5, QStringLiteral("Tip &operaţiune cadastrală")), this);
  opLabel->setBuddy(ComboBoxTipOperCad);
  const int r = NextRow();
  lay->addWidget(opLabel, r, 0);
  lay->addWidget(ComboBoxTipOperCad, r, 1);
  Models = new TModelGridBox(this, QString());
  Models->ProgFolder = OptVUDProgFolder;
  lay->addWidget(Models, NextRow(), 0, 1, 2);
  connect(ComboBoxTipOperCad, &QComboBox::currentIndexChanged, this, [this] { ComboBoxTipOperCadChange(); });

  auto* memoLabel = new QLabel(LangOr(kLnFis + 6, QStringLiteral("&Notă de subsol documente")), this);
  lay->addWidget(memoLabel, NextRow(), 0, 1, 2);
  MemoNotaSubsolCP = new QPlainTextEdit(this);
  MemoNotaSubsolCP->setObjectName(QStringLiteral("MemoNotaSubsolCP"));
  MemoNotaSubsolCP->setTabChangesFocus(false);  // tabs are typed into the text
  MemoNotaSubsolCP->setMinimumHeight(MemoNotaSubsolCP->fontMetrics().height() * 6);
  memoLabel->setBuddy(MemoNotaSubsolCP);
  lay->addWidget(MemoNotaSubsolCP, NextRow(), 0, 1, 2);
  EditFisDocFinCP = AddEdit("EditFisDocFinCP",
                            LangOr(kLnFis + 7, QStringLiteral("Numele fişierului în care se salvează &documentaţia finală")),
                            255);
  InstallFileNameCharFilter(EditFisDocFinCP, nullptr);
  lay->setRowStretch(NextRow(), 1);
  LoadPage(TOptVUDWork());
}

TTabFisierePage::~TTabFisierePage() {
  XStringGridFisGenProg->OnExit = nullptr;
  XStringGridFisGenProg->OnEndUpdate = nullptr;
}

void TTabFisierePage::FixCPxmlRow() {
  TXStringGrid* g = XStringGridFisGenProg;
  g->SetCells(1, 1, GenFileTypes()[0]);
  g->SetCells(2, 1, QString());
  g->SetCells(4, 1, QStringLiteral("Da"));
}

void TTabFisierePage::ComboBoxTipOperCadChange() {
  // The list shown so far is kept under its own type first.
  if (FShownType >= 0 && FShownType < kOperTypeCount) FModels[size_t(FShownType)] = Models->SaveModel();
  FShownType = ComboBoxTipOperCad->currentIndex();
  if (FShownType >= 0 && FShownType < kOperTypeCount) Models->LoadModel(FModels[size_t(FShownType)]);
}

namespace {

// The page's controls and the work's fields; the document-model lists by
// operation type are a working copy the page keeps, the shown type's list in
// its grid box.
const std::vector<TBind<TOptVUDWork>>& BindsFisiere() {
  using R = TOptVUDWork;
  static const std::vector<TBind<R>> b = {
      {"cp_fisiere", "XStringGridFisGenProg",
       [](R& w, QObject* c, bool s) {
         auto* g = dynamic_cast<TXStringGrid*>(c);
         if (!g) return;
         for (int r = 0; r < 10; ++r) {
           TFileGenRow& f = w.FisGenProg[size_t(r)];
           if (s) {
             f.FileType = g->Cells(1, r + 1), f.Dir = g->Cells(2, r + 1);
             f.Format = g->Cells(3, r + 1), f.Save = g->Cells(4, r + 1);
           } else {
             g->SetCells(1, r + 1, f.FileType), g->SetCells(2, r + 1, f.Dir);
             g->SetCells(3, r + 1, f.Format), g->SetCells(4, r + 1, f.Save);
           }
         }
         if (s) w.FisGenProgModified = w.FisGenProgModified || g->Modified;
       }},
      // The memo's paragraphs are kept with CR LF, as the stored notice has them.
      OPT_BIND("cp_fisiere", "MemoNotaSubsolCP", Rec.FootnoteGDPR),
      OPT_BIND("cp_fisiere", "EditFisDocFinCP", Rec.FisDocFinCP),
  };
  return b;
}

}  // namespace

void TTabFisierePage::LoadPage(const TOptVUDWork& w) {
  LoadBinds(this, BindsFisiere(), w);
  FixCPxmlRow();
  XStringGridFisGenProg->Modified = false;
  FModels = w.Models;
  FShownType = -1;
  const int t = w.TipOperCad >= 0 && w.TipOperCad < kOperTypeCount ? w.TipOperCad : kDefTipOperCad;
  {
    const QSignalBlocker b(ComboBoxTipOperCad);
    ComboBoxTipOperCad->setCurrentIndex(t);
  }
  FShownType = t;
  Models->LoadModel(FModels[size_t(t)]);
}

void TTabFisierePage::SavePage(TOptVUDWork& w) {
  FixCPxmlRow();
  SaveBinds(this, BindsFisiere(), w);
  if (FShownType >= 0 && FShownType < kOperTypeCount) FModels[size_t(FShownType)] = Models->SaveModel();
  w.Models = FModels;
  w.TipOperCad = ComboBoxTipOperCad->currentIndex();
}

}  // namespace plovit::cadastre::gui
