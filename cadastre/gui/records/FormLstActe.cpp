#include "FormLstActe.h"
#include "ShellOpen.h"

#include <QAction>
#include <QCloseEvent>
#include <QCursor>
#include <QDesktopServices>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>

#include "ActeGridRows.h"
#include "FisAncpiAll.h"
#include "FisUtil.h"
#include "FormIntDeed.h"
#include "FormLstPers.h"
#include "FormPlace.h"
#include "FrameActe.h"
#include "HintWindows.h"
#include "ImageUtils.h"
#include "MsgVUD.h"
#include "RecordsKit.h"
#include "ScanFiles.h"
#include "VudGlobals.h"
#include "WorkPathsVUD.h"
#include "WorkRecord.h"
#include "XStringGrid.h"

namespace plovit::cadastre::gui {

namespace lstacte {
QString ActeKind() { return QString::fromUtf16(kFormLstActeKind); }
QString Dir(const QString& d) { return d.isEmpty() || d.endsWith(u'/') ? d : d + u'/'; }
QString Resolved(const QString& name) {
  const QString n = name.trimmed();
  return n.isEmpty() ? QString() : ResolveScanPath(n, Dir(BaseDirAttach1), Dir(BaseDirAttach2));
}
ui::TImageList& ScanIcons() {
  static ui::TImageList icons;
  return icons;
}
}  // namespace lstacte

using namespace lstacte;

QString& SectionFormLstActe() {
  static QString s = QStringLiteral("FormLstActeSC setting");
  return s;
}

TFormLstActe::TFormLstActe(TXStringGrid* grid, int row, TRowCellWriter writer, int colIdxScanFile, TRowDocument doc)
    : TRowWindow(ActeKind(), grid, kLstActeCol, row, std::move(writer), std::move(doc)), FSection(SectionFormLstActe()) {
  setObjectName(QStringLiteral("FormLstActe"));
  RecSetWindowFont(this);
  CloseFindOnClose = true;
  setWindowFlag(Qt::Tool);
  Binding().SetRefusalMsg(IsSystematicMode ? 3024 : 3025);
  auto* top = new QVBoxLayout(this);
  FrameActe1 = new TFrameActe(this);
  FrameActe1->setObjectName(QStringLiteral("FrameActe1"));
  FrameActe1->InitFrame(colIdxScanFile);
  top->addWidget(FrameActe1, 1);

  auto* files = new QGridLayout;
  auto fileRow = [this, files](int r, const char* labelName, int line, const char* ro, const char* editName,
                               QLineEdit*& edit, QToolButton*& open, QToolButton*& select) {
    edit = new QLineEdit(this);
    edit->setObjectName(QLatin1String(editName));
    edit->setMaxLength(512);
    auto* l = RecLabel(this, labelName, RecTxt(line, ro), edit);
    open = new QToolButton(this);
    open->setObjectName(QLatin1String(editName) + QStringLiteral("Open"));
    open->setText(QStringLiteral("\u2197"));
    open->setToolTip(RecTxt(6571, "Deschideţi fişierul"));
    select = new QToolButton(this);
    select->setObjectName(QLatin1String(editName) + QStringLiteral("Select"));
    select->setText(QStringLiteral("\u2026"));
    select->setToolTip(RecTxt(6572, "Selectaţi fişierul"));
    files->addWidget(l, r, 0);
    files->addWidget(edit, r, 1);
    files->addWidget(open, r, 2);
    files->addWidget(select, r, 3);
    GuardPathEdit(edit);
    QLineEdit* e = edit;
    QToolButton* o = open;
    connect(e, &QLineEdit::textChanged, this, [e, o] { ShowScanFieldState(e, o, Resolved(e->text()), &ScanIcons()); });
    connect(e, &QLineEdit::textEdited, this, [this] { SetModified(true); });
    connect(e, &QLineEdit::editingFinished, this, [e] {
      const QString rel = RelativeScanPath(e->text(), Dir(BaseDirAttach1), Dir(BaseDirAttach2));
      if (rel != e->text()) e->setText(rel);
      e->setCursorPosition(int(e->text().size()));
    });
    connect(o, &QToolButton::clicked, this, [e] {
      const QString f = OpenableScanPath(Resolved(e->text()));
      if (!f.isEmpty()) plovit::OpenLocalPath(f);
    });
    connect(select, &QToolButton::clicked, this, [this, e] { SelectScanFile(e); });
    e->installEventFilter(this);
  };
  fileRow(0, "LabelExtrCF", 6569, "Fişierul cu extrasul sau copia CF scanată", "EditExtrCF", EditExtrCF,
          ButtonOpenExtrCF, ButtonSelExtrCF);
  fileRow(1, "LabelActeTot", 6570, "Fişierul cu toate actele imobilului", "EditActeTot", EditActeTot,
          ButtonOpenActeTot, ButtonSelActeTot);
  top->addLayout(files);

  auto* bar = new QHBoxLayout;
  ButtonLoad = new QPushButton(RecTxt(6564, "Încărcaţi din fişier"), this);
  ButtonLoad->setObjectName(QStringLiteral("ButtonLoad"));
  ButtonCheck = new QPushButton(RecTxt(6565, "&Verificaţi"), this);
  ButtonCheck->setObjectName(QStringLiteral("ButtonCheck"));
  ButtonSave = new QPushButton(RecTxt(6566, "&Salvaţi"), this);
  ButtonSave->setObjectName(QStringLiteral("ButtonSave"));
  ButtonSave->setDefault(true);
  ButtonCancel = new QPushButton(RecTxt(6567, "Anulaţi"), this);
  ButtonCancel->setObjectName(QStringLiteral("ButtonCancel"));
  bar->addWidget(ButtonLoad);
  bar->addStretch();
  bar->addWidget(ButtonCheck);
  bar->addWidget(ButtonSave);
  bar->addWidget(ButtonCancel);
  top->addLayout(bar);
  setMinimumWidth(520 * (logicalDpiX() > 0 ? logicalDpiX() : 96) / 96);

  connect(ButtonLoad, &QPushButton::clicked, this, [this] { LoadFromFile(); });
  connect(ButtonCheck, &QPushButton::clicked, this, [this] { Check(); });
  connect(ButtonSave, &QPushButton::clicked, this, [this] {
    if (Save()) close();
  });
  connect(ButtonCancel, &QPushButton::clicked, this, [this] { close(); });
  auto* open = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_O), this);
  connect(open, &QShortcut::activated, this, [this] { LoadFromFile(); });
  BindFrameKeysToButtons({ButtonLoad, ButtonCheck, ButtonSave, ButtonCancel},
                         {{QKeySequence(Qt::CTRL | Qt::Key_F), FrameActe1->ActionFind},
                          {QKeySequence(Qt::Key_F3), FrameActe1->ActionFindNext},
                          {QKeySequence(Qt::CTRL | Qt::Key_H), FrameActe1->ActionReplace},
                          {QKeySequence(Qt::CTRL | Qt::Key_Q), FrameActe1->ActionViewFile}});
}

void TFormLstActe::SetCaption(const QString& sectorNo, const QString& idTeren) {
  setWindowTitle(IsSystematicMode
                     ? FillRowCaption(RecTxt(6562, "Acte privind înscrierea imobilului cu identificator teren ..., "
                                                "sector cadastral numărul ..."),
                                   idTeren, sectorNo)
                     : FillRowCaption(RecTxt(6563, "Acte privind înscrierea imobilului cu număr de lucrare ..."),
                                   idTeren, QString()));
}

void TFormLstActe::SetModified(bool on) {
  FrameActe1->SetModificat(on);
  TRowWindow::SetModified(on);
}

void TFormLstActe::SetDeedsToGrid(const QString& strDeed, bool modified) {
  TDeedList l;
  ReadRowCellText(strDeed, l);
  SetDeeds(l, modified);
}

bool TFormLstActe::ReloadFromGrid() {
  const int row = Binding().Row();
  if (HasDocument()) {
    const TWorkRecord* rec = RowRecord();
    if (!rec) return false;
    SetDeeds(*rec->Deeds, false);
    return true;
  }
  const TXStringGrid* g = Grid();
  if (!g || row < g->FixedRows() || row >= g->RowCount()) return false;
  SetDeedsToGrid(g->Cells(kLstActeCol, row), false);
  return true;
}

void TFormLstActe::SetDeeds(const TDeedList& l, bool modified) {
  const QString extr = EditExtrCF->text(), tot = EditActeTot->text();
  FrameActe1->FDeedList = l;
  FrameActe1->LoadDeedListInGrid();
  FrameActe1->SaveDeedListFromGrid();
  EditExtrCF->setText(extr);
  EditActeTot->setText(tot);
  SetModified(modified);
}

void TFormLstActe::SelectTag(int32_t tag) { FrameActe1->SelectDeedInGrid(tag); }

const QVector<int32_t>& TFormLstActe::OldChkSums() const { return FrameActe1->FLstOldChksum; }

void TFormLstActe::FilesToList() {
  FrameActe1->FDeedList.FScanFileExtrCF = EditExtrCF->text().trimmed();
  FrameActe1->FDeedList.FScanFileActeTot = EditActeTot->text().trimmed();
}

bool TFormLstActe::Save() {
  ui::HideColorHint();
  FrameActe1->StopAllEditing();
  if (!Binding().CanWrite()) {
    SetModified(false);
    return true;
  }
  FilesToList();
  const TDeedList& deeds = FrameActe1->GetDeedList();
  const QString text = deeds.SaveToCsvString(u',');
  TRowWindow::SetModified(true);
  // A sector row's registrations follow the deeds edited here (old identity
  // to new), written with the deeds as one undo step.
  QList<QPair<int, QString>> cells = {{kLstActeCol, text}};
  const TRowHost& host = Binding().Host();
  if (IsSystematicMode && Grid() && Grid()->ColCount() > kLstActeRegCol) {
    const QString regs = host.Cell(kLstActeRegCol, Binding().Row());
    int count = 0;
    const QString relinked = RelinkEditedDeedsInRegistrationsCsv(regs, deeds, OldChkSums(), count);
    if (count > 0 && relinked != regs) cells.append({kLstActeRegCol, relinked});
  }
  if (!Binding().WriteCells(cells)) return false;
  SetModified(false);
  return true;
}

void TFormLstActe::SelectScanFile(QLineEdit* edit) {
  ui::HideColorHint();
  const QString file = RecordsOpenScanFile(this, Resolved(edit->text()), BaseDirAttach1, BaseDirAttach2);
  if (file.isEmpty()) return;
  edit->setText(RelativeScanPath(file, Dir(BaseDirAttach1), Dir(BaseDirAttach2)));
  edit->setCursorPosition(int(edit->text().size()));
  SetModified(true);
}

bool TFormLstActe::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::MouseButtonDblClick && (watched == EditExtrCF || watched == EditActeTot)) {
    SelectScanFile(static_cast<QLineEdit*>(watched));
    return true;
  }
  return TRowWindow::eventFilter(watched, event);
}

bool TFormLstActe::CheckFile(QLineEdit* edit, QToolButton* select) {
  const QString name = edit->text().trimmed();
  if (name.isEmpty()) return true;
  const QString full = Resolved(name);
  if (QFileInfo(full).isFile()) return true;
  edit->setFocus();
  edit->selectAll();
  ShowMsgVUD(126, full);
  if (GMutaMouse) QCursor::setPos(select->mapToGlobal(select->rect().center()));
  return false;
}

void TFormLstActe::Check() {
  ui::HideColorHint();
  FrameActe1->StopAllEditing();
  if (!CheckFile(EditExtrCF, ButtonSelExtrCF) || !CheckFile(EditActeTot, ButtonSelActeTot)) return;
  FilesToList();
  InExecution = true;
  const bool ok = FrameActe1->IsValidDate(14);
  if (ok) {
    TXStringGrid* g = FrameActe1->XStringGridActe;
    FrameActe1->GetDeedList().AtentDate(false, 0, 0,
                                       [g](int warnNo, int, int, int i1, int i2, int32_t, const QString& text) {
                                         if (i1 >= 0 && i1 + 1 < g->RowCount()) g->SetRow(i1 + 1);
                                         ShowWarningVUD(warnNo, text);
                                         if (i2 >= 0 && i2 + 1 < g->RowCount()) g->SetRow(i2 + 1);
                                       });
  }
  InExecution = false;
  if (ok)
    ui::ShowColorHint(FrameActe1->XStringGridActe, RecTxt(6568, "Datele introduse sunt valide"), 0, false, false, 0,
                      QColor(), ui::HintFontSizeAt(130));
}

void TFormLstActe::LoadFromFile() {
  ui::HideColorHint();
  const QString file = RecordsOpenFile(this, RecTxt(3338, "Alegeţi fişierul cu formatul ANCPI"),
                                       NearestExistingDir(RecordsLastAncpiDir()), AncpiFileFilter(false));
  if (file.isEmpty()) return;
  RecordsLastAncpiDir() = QFileInfo(file).absolutePath();
  TDeedList l;
  if (!LoadDeedListFromXmlFile(file, &l) || l.Count() == 0) return;
  TXStringGrid* g = FrameActe1->XStringGridActe;
  const int first = g->GetNotEmptyLastRow() + 1;
  // The rows above stay: the new deeds are appended below the last filled row.
  FrameActe1->LoadDeedListInGrid(first, l);
  FrameActe1->SaveDeedListFromGrid();
  SetModified(true);
}

void TFormLstActe::WriteSettings() {
  std::vector<TRecordsColumns> cols = {{QString(), QStringLiteral("GridActe"), {}}};
  for (int c = 0; c < FrameActe1->XStringGridActe->ColCount(); ++c)
    cols[0].Widths << FrameActe1->XStringGridActe->ColWidths(c);
  SaveRecordsPlacement(this, FSection, cols);
}

void TFormLstActe::showEvent(QShowEvent* e) {
  TRowWindow::showEvent(e);
  if (FPlaced) return;
  FPlaced = true;
  TXStringGrid* g = FrameActe1->XStringGridActe;
  std::vector<TRecordsColumns> cols = {{QString(), QStringLiteral("GridActe"), {}}};
  for (int c = 0; c < g->ColCount(); ++c) cols[0].Widths << g->ColWidths(c);
  RestoreRecordsColumns(this, FSection, cols);
  for (int c = 1; c < g->ColCount(); ++c) g->SetColWidths(c, cols[0].Widths[c]);
  if (!property("cascaded").toBool() && !RestoreRecordsPlacement(this, FSection)) {
    // Without the currency, value and notes columns the window is narrower
    // by their widths.
    const int width = FrameActe1->Layout().Systematic ? 1094 : 1094 - (70 + 80 + 220);
    PlaceRowWindowOnEditor(this, width, 321);
  }
  ui::FitFormToWorkArea(this);
  ButtonSave->setFocus();
}

void TFormLstActe::closeEvent(QCloseEvent* e) {
  ui::HideColorHint();
  FrameActe1->StopAllEditing();
  TRowWindow::SetModified(FrameActe1->Modificat());
  TRowWindow::closeEvent(e);
}

TFormLstActe* FindFormLstActe(const TXStringGrid* grid, int row) {
  return static_cast<TFormLstActe*>(TRowWindow::Find(grid, row, ActeKind()));
}

namespace {

TFormLstActe* OpenLstActe(TXStringGrid* grid, TRowDocument doc, int colIdxScanFile, const QString& numeJud,
                          const QString& sectorNo, const QString& idTeren, int row, TRowCellWriter writer,
                          const std::function<void(TFormLstActe*, TDeedList&)>& read) {
  if (auto* w = static_cast<TFormLstActe*>(TRowWindow::BringForward(grid, row, ActeKind()))) return w;
  auto* w = new TFormLstActe(grid, row, std::move(writer), colIdxScanFile, std::move(doc));
  w->SetCaption(sectorNo, idTeren);
  TDeedList l;
  read(w, l);
  w->FrameActe1->FDeedList = l;
  w->FrameActe1->LoadDeedListInGrid();
  w->FrameActe1->SaveDeedListFromGrid();
  w->FrameActe1->FNumeJud = numeJud;
  w->EditExtrCF->setText(l.FScanFileExtrCF);
  w->EditActeTot->setText(l.FScanFileActeTot);
  w->EditExtrCF->setCursorPosition(int(l.FScanFileExtrCF.size()));
  w->EditActeTot->setCursorPosition(int(l.FScanFileActeTot.size()));
  w->SetModified(false);
  if (w->PlaceCascaded()) w->setProperty("cascaded", true);
  w->SelectTag(TRowWindow::GridTag(grid));
  w->show();
  return w;
}

}  // namespace

TFormLstActe* ShowFormLstActe(TXStringGrid* grid, TRowDocument doc, int colIdxScanFile, const QString& numeJud,
                              const QString& sectorNo, const QString& idTeren, int row, TRowCellWriter writer) {
  return OpenLstActe(grid, std::move(doc), colIdxScanFile, numeJud, sectorNo, idTeren, row, std::move(writer),
                     [](TFormLstActe* w, TDeedList& l) {
                       if (const TWorkRecord* rec = w->RowRecord()) l = *rec->Deeds;
                     });
}

TFormLstActe* ShowFormLstActe(TXStringGrid* grid, int colIdxScanFile, const QString& numeJud,
                              const QString& sectorNo, const QString& idTeren, const QString& strDeed, int row,
                              TRowCellWriter writer) {
  return OpenLstActe(grid, {}, colIdxScanFile, numeJud, sectorNo, idTeren, row, std::move(writer),
                     [&](TFormLstActe*, TDeedList& l) { ReadRowCellText(strDeed, l); });
}

}  // namespace plovit::cadastre::gui
