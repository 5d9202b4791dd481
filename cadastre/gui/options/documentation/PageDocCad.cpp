#include "PageDocCad.h"

#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QToolButton>

#include "CadWindow.h"
#include "CellEditor.h"
#include "EditReal.h"
#include "FrmFindReplace.h"
#include "LayDrawVUD.h"
#include "OptBind.h"
#include "OptVUDShared.h"
#include "OptVUDPageHook.h"
#include "XStringGrid.h"

namespace plovit::cadastre::gui {

namespace {
struct TCheckDef {
  const char* name;
  const char* caption;
};
const TCheckDef kChecks[TTabDocCadPage::cbCount] = {
    {"CheckBoxConfirmScriePesteCP", "S&e solicită confirmare la scrierea peste fişierele model existente"},
    {"CheckBoxComplSaveFisModelCP", "C&ompletează şi salvează fişierele model"},
    {"CheckBoxSaveFisGenProgCP", "&Salvează fişierele ce pot fi generate automat de program"},
    {"CheckBoxOpenPdfDocFinCP", "Deschide &fişierul PDF cu documentaţia finală după creare"},
    {"CheckBoxSaveFileBakCP",
     "La salvarea fişierului CPxml creează o copie de rezervă cu extensia CPbak (recomandat)"},
    {"CheckBoxSignPADCP", "Semnează electronic fişierul cu formatul PDF cu anexa PAD"},
    {"CheckBoxSignDocFinCP", "Semnează electronic fişierul cu formatul PDF cu documentaţia finală"},
    {"CheckBoxExtAllNodeCP", "Extinde toate nodurile din lista de mesaje la finalizarea verificării"},
    {"CheckBoxSelFirstErrCP", "Selectează primul mesaj de eroare din lista de mesaje la finalizarea verificării"},
    {"CheckBoxOrdMsgErrTipCP", "La finalizarea verificării ordonează mesajele după tipul mesajului"},
    {"CheckBoxClearRtfCP", "Şterge fişierele RTF din directoarele în care se face salvarea"},
    {"CheckBoxClearCPxmlCP", "Şterge fişierele CPxml din directoarele în care se face salvarea"},
    {"CheckBoxClearDxfCP", "Şterge fişierele DXF din directoarele în care se face salvarea"},
    {"CheckBoxClearZipCP", "Şterge fişierele ZIP din directoarele în care se face salvarea"},
    {"CheckBoxClearPdfCP", "Şterge fişierele PDF din directoarele în care se face salvarea (nerecomandat)"},
    {"CheckBoxLockLayCarPAD", "Layer caroiaj PAD încuiat"},
};
constexpr int kLineChecks = 2240;  // + index
constexpr int kLineLayCP = 2206;
constexpr int kLineBlk = 2260, kLinePrintLabel = 2261, kLinePrintHead = 2262, kLinePrintRows = 2263,
              kLinePickTitle = 2267, kLineName = 2268;
}  // namespace

QString PrintDriverHint(const QString& cell) {
  const QString t = cell.trimmed();
  for (const auto& d : PdfPlotDrivers)
    if (t == QLatin1String(d.config)) return QLatin1String(d.description);
  for (const auto& d : PdfPlotDrivers)
    if (t.compare(QLatin1String(d.config), Qt::CaseInsensitive) == 0) return QLatin1String(d.description);
  return {};
}

TTabDocCadPage::TTabDocCadPage(QWidget* parent) : TOptGridPage(parent) {
  setObjectName(QStringLiteral("TabDocCad"));
  ApplyDocPagesLang();
  for (int i = 0; i < cbCount; ++i) {
    if (i == cbExtAllNode) {
      // The block of the North arrow and the PDF print grid stand between
      // the saving switches and those of the checks.
      auto* blkLabel = new QLabel(LangOr(kLineBlk, QString::fromUtf8("&Blocul alocat pentru simbolul Nord şi factorul "
                                                                      "de scară pentru reprezentare la scara 1:1000")),
                                  this);
      blkLabel->setWordWrap(true);
      Grid()->addWidget(blkLabel, NextRow(), 0, 1, 2);
      auto* row = new QHBoxLayout;
      ButtonedEditBlkNordPAD = new QLineEdit(this);
      ButtonedEditBlkNordPAD->setObjectName(QStringLiteral("ButtonedEditBlkNordPAD"));
      ButtonBlkNord = new QToolButton(this);
      ButtonBlkNord->setText(QStringLiteral("…"));
      EditRealScBlkNordPAD = new TEditReal(this);
      EditRealScBlkNordPAD->setObjectName(QStringLiteral("EditRealScBlkNordPAD"));
      EditRealScBlkNordPAD->Options().SetNoDec(8);
      EditRealScBlkNordPAD->Options().SetMinReal(0);
      EditRealScBlkNordPAD->Options().SetIncludeMin(false);
      EditRealScBlkNordPAD->Options().SetMaxReal(1000);
      EditRealScBlkNordPAD->Options().SetIncludeMax(true);
      row->addWidget(ButtonedEditBlkNordPAD, 1);
      row->addWidget(ButtonBlkNord);
      row->addWidget(EditRealScBlkNordPAD);
      blkLabel->setBuddy(ButtonedEditBlkNordPAD);
      Grid()->addLayout(row, NextRow(), 0, 1, 2);
      InstallPathCharFilter(ButtonedEditBlkNordPAD, nullptr);
      connect(ButtonBlkNord, &QToolButton::clicked, this, [this] { ButtonedEditBlkNordPADRightButtonClick(); });

      auto* printLabel = new QLabel(LangOr(kLinePrintLabel, QString::fromUtf8("Configurare driver de imprimare în fişier PDF")), this);
      Grid()->addWidget(printLabel, NextRow(), 0, 1, 2);
      TXStringGrid* g = XStringGridPropsPrintPdf = new TXStringGrid(this);
      g->setObjectName(QStringLiteral("XStringGridPropsPrintPdf"));
      g->SetFixedCols(1);
      g->SetFixedRows(1);
      g->SetColCount(2);
      g->SetRowCount(5);
      g->Options |= goEditing;
      g->SetCells(0, 0, LangOr(kLinePrintHead, QString::fromUtf8("Proprietăţi imprimare în fişier PDF")));
      g->SetCells(1, 0, LangOr(kLineName, QStringLiteral("Denumirea")));
      const TDocCadTexts texts;
      int w0 = 0;
      const QFontMetrics fm(g->font());
      for (int r = 0; r < 4; ++r) {
        g->SetCells(0, r + 1, LangOr(kLinePrintRows + r, texts.PrintRows[r]));
        w0 = std::max(w0, fm.horizontalAdvance(g->Cells(0, r + 1)));
      }
      w0 = std::max(w0, fm.horizontalAdvance(g->Cells(0, 0)));
      g->SetColWidths(0, w0 + g->S(16));
      g->SetColWidths(1, g->S(300));
      g->setFixedHeight(5 * g->DefaultRowHeight() + 6);
      FDriverEditor = new TComboCellEditor(this);
      FDriverEditor->SetItems(PrintDriverItems());
      FTextEditor = new TEditCellEditor(this);
      FTextEditor->SetMaxLength(80);
      // A driver item gives the driver's name alone (its description is the
      // cell's hint).
      FDriverEditor->OnExitEdit = [](QObject*, int, int, int, bool, QString& text) {
        const qsizetype p = text.indexOf(QStringLiteral(" ("));
        if (p > 0 && text.endsWith(u')')) text = text.left(p);
      };
      g->OnCellSelected = [this](TXStringGrid* grid, int col, int row) {
        if (col == 1) grid->Columns(1)->SetEditor(row == 1 ? static_cast<TCellEditor*>(FDriverEditor)
                                                             : static_cast<TCellEditor*>(FTextEditor));
      };
      g->setMouseTracking(true);
      g->viewport()->setMouseTracking(true);
      g->viewport()->installEventFilter(this);
      Grid()->addWidget(g, NextRow(), 0, 1, 2);
    }
    if (i == cbLockLayCar) {
      // The layers, between the switches of the deleted files and the lock
      // of the PAD grid layer.
      QWidget* box = nullptr;
      XStringGridLayCP = NewLayerGrid(
          QStringLiteral("XStringGridLayCP"),
          LangOr(kLineLayCP, QString::fromUtf8("Layer-ele alocate pentru desenare şi pentru fişierul DXF")), &box);
      box->setParent(this);
      Grid()->addWidget(box, NextRow(), 0, 1, 2);
    }
    Checks[i] = AddCheck(kChecks[i].name, LangOr(kLineChecks + i, QString::fromUtf8(kChecks[i].caption)));
  }
  // Kept, loaded and saved, but not shown.
  Checks[cbSignPAD]->hide();
  Checks[cbSignDocFin]->hide();
  Grid()->setRowStretch(NextRow(), 1);
  connect(Checks[cbComplSave], &QCheckBox::clicked, this, [this] { CheckBoxComplSaveFisModelCPClick(); });
  LoadPage(TOptVUDWork());
}

TTabDocCadPage::~TTabDocCadPage() {
  XStringGridPropsPrintPdf->viewport()->removeEventFilter(this);
  XStringGridPropsPrintPdf->OnCellSelected = nullptr;
}

void TTabDocCadPage::CheckBoxComplSaveFisModelCPClick() {
  Checks[cbConfirm]->setEnabled(Checks[cbComplSave]->isChecked());
}

namespace {

const std::vector<TBind<TOptDocCadCP>>& BindsOptDocCadCP() {
  using R = TOptDocCadCP;
  static const std::vector<TBind<R>> b = {
      OPT_BIND("cp_doccad", "CheckBoxExtAllNodeCP", ExtAllNode),
      OPT_BIND("cp_doccad", "CheckBoxSelFirstErrCP", SelFirstErr),
      OPT_BIND("cp_doccad", "CheckBoxOrdMsgErrTipCP", OrdMsgErrTip),
      OPT_BIND("cp_doccad", "CheckBoxClearRtfCP", ClearRtf),
      OPT_BIND("cp_doccad", "CheckBoxClearCPxmlCP", ClearCPxml),
      OPT_BIND("cp_doccad", "CheckBoxClearDxfCP", ClearDxf),
      OPT_BIND("cp_doccad", "CheckBoxClearZipCP", ClearZip),
      OPT_BIND("cp_doccad", "CheckBoxClearPdfCP", ClearPdf),
  };
  return b;
}

const std::vector<TBind<TOptVUDWork>>& BindsDocCad() {
  using R = TOptVUDWork;
  static const std::vector<TBind<R>> b = {
      OPT_BIND("cp_doccad", "CheckBoxConfirmScriePesteCP", Rec.ConfirmScriePesteCP),
      OPT_BIND("cp_doccad", "CheckBoxComplSaveFisModelCP", Rec.ComplSaveCP),
      OPT_BIND("cp_doccad", "CheckBoxSaveFisGenProgCP", Rec.SaveFisGenProgCP),
      OPT_BIND("cp_doccad", "CheckBoxOpenPdfDocFinCP", Rec.OpenPdfDocFinCP),
      OPT_BIND("cp_doccad", "CheckBoxSaveFileBakCP", Rec.SaveFileBakCP),
      OPT_BIND("cp_doccad", "CheckBoxSignPADCP", Rec.SignPADCP),
      OPT_BIND("cp_doccad", "CheckBoxSignDocFinCP", Rec.SignDocFinCP),
      OPT_BIND("cp_doccad", "CheckBoxLockLayCarPAD", Rec.LockLayCarPAD),
      // The five layers of the CP drawings, their contents and count as the
      // program gives them.
      {"cp_doccad", "XStringGridLayCP",
       [](R& r, QObject* c, bool s) {
         auto* g = dynamic_cast<TLayerGrid*>(c);
         if (!g) return;
         if (!s) {
           g->LoadLayers(r.Rec.LstLayDrawCP);
         } else {
           r.Rec.LstLayDrawCP.Init(DefLayCP());
           g->SaveLayers(r.Rec.LstLayDrawCP);
         }
       }},
      OPT_BIND("cp_doccad", "ButtonedEditBlkNordPAD", BlkNord),
      OPT_BIND("cp_doccad", "EditRealScBlkNordPAD", ScBlkNord),
      {"cp_doccad", "XStringGridPropsPrintPdf",
       [](R& r, QObject* c, bool s) {
         auto* g = dynamic_cast<TXStringGrid*>(c);
         if (!g) return;
         for (int i = 0; i < 4; ++i) {
           if (s) r.PrintPdf[i] = g->Cells(1, i + 1);
           else g->SetCells(1, i + 1, r.PrintPdf[i]);
         }
         if (!s) g->Modified = false;
       }},
  };
  return b;
}

}  // namespace

void TTabDocCadPage::LoadOptDocCadCP(const TOptDocCadCP& r) { LoadBinds(this, BindsOptDocCadCP(), r); }

void TTabDocCadPage::SaveOptDocCadCP(TOptDocCadCP& r, bool savePdfPAD) const {
  r.Init();
  SaveBinds(this, BindsOptDocCadCP(), r);
  r.SavePdfPAD = savePdfPAD;
}

void TTabDocCadPage::LoadPage(const TOptVUDWork& w) {
  LoadBinds(this, BindsDocCad(), w);
  LoadOptDocCadCP(w.Rec.OptDocCadCP);
  CheckBoxComplSaveFisModelCPClick();
}

void TTabDocCadPage::SavePage(TOptVUDWork& w) const {
  SaveBinds(this, BindsDocCad(), w);
  SaveOptDocCadCP(w.Rec.OptDocCadCP, w.FisPdfDxfPAD[1].Save == QStringLiteral("Da"));
}

void TTabDocCadPage::ButtonedEditBlkNordPADRightButtonClick() {
  ui::CloseFindReplaceDialog();
  const QString base = FCaleBlkSymb;
  const QString cur = ButtonedEditBlkNordPAD->text();
  const QString start = QFileInfo(cur).isAbsolute() ? cur : QDir(base).filePath(cur);
  const QString chosen = OptOpenFile(
      window(), LangOr(kLinePickTitle, QString::fromUtf8("Alegeţi fişierul cu desenul")), start,
      QStringLiteral("*.dwg *.dxf"));
  if (chosen.isEmpty()) return;
  ButtonedEditBlkNordPAD->setText(base.isEmpty() ? chosen : RelativeToBase(base, chosen));
  ButtonedEditBlkNordPAD->end(false);
}

QString TTabDocCadPage::PrintGridHint(int col, int row) const {
  if (col != 1 || row != 1) return {};
  return PrintDriverHint(XStringGridPropsPrintPdf->Cells(1, 1));
}

bool TTabDocCadPage::eventFilter(QObject* watched, QEvent* e) {
  if (e->type() == QEvent::MouseMove && XStringGridPropsPrintPdf && watched == XStringGridPropsPrintPdf->viewport()) {
    int col = -1, row = -1;
    const QPoint p = static_cast<QMouseEvent*>(e)->position().toPoint();
    const QString hint = XStringGridPropsPrintPdf->MouseToCell(p, col, row) ? PrintGridHint(col, row) : QString();
    if (hint != FLastHint) {
      FLastHint = hint;
      XStringGridPropsPrintPdf->setToolTip(hint);
    }
  }
  return TOptGridPage::eventFilter(watched, e);
}

}  // namespace plovit::cadastre::gui
