#include "FormLstPers.h"

#include <QAction>
#include <QCloseEvent>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QPushButton>
#include <QShortcut>
#include <QVBoxLayout>

#include "FisAncpiAll.h"
#include "FisUtil.h"
#include "FormPlace.h"
#include "FramePers.h"
#include "HintWindows.h"
#include "RecordsKit.h"
#include "VudGlobals.h"
#include "WorkRecord.h"
#include "XStringGrid.h"

namespace plovit::cadastre::gui {

namespace {
QString PersKind() { return QString::fromUtf16(kFormLstPersKind); }
}  // namespace

QString FillRowCaption(QString t, const QString& first, const QString& last) {
  const int a = t.indexOf(QStringLiteral("..."));
  const int b = t.lastIndexOf(QStringLiteral("..."));
  if (b > a && b >= 0 && !last.isEmpty()) t.replace(b, 3, last);
  if (a >= 0 && !first.isEmpty()) t.replace(a, 3, first);
  return t;
}

void BindFrameKeysToButtons(const QList<QWidget*>& buttons, const QList<QPair<QKeySequence, QAction*>>& keys) {
  for (QWidget* b : buttons)
    for (const auto& [key, action] : keys) {
      auto* s = new QShortcut(key, b);
      s->setContext(Qt::WidgetShortcut);
      QObject::connect(s, &QShortcut::activated, action, [a = action] {
        if (a->isEnabled()) a->trigger();
      });
    }
}

void PlaceRowWindowOnEditor(TRowWindow* window, int width96, int height96) {
  const int dpi = window->logicalDpiX() > 0 ? window->logicalDpiX() : 96;
  window->resize(ui::MulDivScale(width96, 96, dpi), ui::MulDivScale(height96, 96, dpi));
  window->CentreOnEditor();
}

TFormLstPers::TFormLstPers(TXStringGrid* grid, int row, TRowCellWriter writer, TRowDocument doc)
    : TRowWindow(PersKind(), grid, kLstPersCol, row, std::move(writer), std::move(doc)) {
  setObjectName(QStringLiteral("FormLstPers"));
  RecSetWindowFont(this);
  CloseFindOnClose = true;
  setWindowFlag(Qt::Tool);
  Binding().SetRefusalMsg(IsSystematicMode ? 3024 : 3025);
  auto* top = new QVBoxLayout(this);
  FramePers1 = new TFramePers(this);
  FramePers1->setObjectName(QStringLiteral("FramePers1"));
  top->addWidget(FramePers1, 1);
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
  setMinimumWidth(480 * (logicalDpiX() > 0 ? logicalDpiX() : 96) / 96);

  connect(ButtonLoad, &QPushButton::clicked, this, [this] { LoadFromFile(); });
  connect(ButtonCheck, &QPushButton::clicked, this, [this] { Check(); });
  connect(ButtonSave, &QPushButton::clicked, this, [this] {
    if (Save()) close();
  });
  connect(ButtonCancel, &QPushButton::clicked, this, [this] { close(); });
  auto* open = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_O), this);
  connect(open, &QShortcut::activated, this, [this] { LoadFromFile(); });
  BindFrameKeysToButtons({ButtonLoad, ButtonCheck, ButtonSave, ButtonCancel},
                         {{QKeySequence(Qt::CTRL | Qt::Key_F), FramePers1->ActionFind},
                          {QKeySequence(Qt::Key_F3), FramePers1->ActionFindNext},
                          {QKeySequence(Qt::CTRL | Qt::Key_Q), FramePers1->ActionViewFile}});
}

void TFormLstPers::SetCaption(const QString& sectorNo, const QString& idTeren) {
  setWindowTitle(IsSystematicMode
                     ? FillRowCaption(RecTxt(6560, "Titulari / persoane deţinătoare ale imobilului cu identificator "
                                                "teren ..., sector cadastral numărul ..."),
                                   idTeren, sectorNo)
                     : FillRowCaption(RecTxt(6561, "Titulari / persoane deţinătoare ale imobilului cu număr de "
                                                "lucrare ..."),
                                   idTeren, QString()));
}

void TFormLstPers::SetModified(bool on) {
  FramePers1->SetModificat(on);
  TRowWindow::SetModified(on);
}

bool TFormLstPers::ReloadFromGrid() {
  const int row = Binding().Row();
  if (HasDocument()) {
    const TWorkRecord* rec = RowRecord();
    if (!rec) return false;
    SetPersons(*rec->Persons, false);
    return true;
  }
  const TXStringGrid* g = Grid();
  if (!g || row < g->FixedRows() || row >= g->RowCount()) return false;
  SetPersonsToGrid(g->Cells(kLstPersCol, row), false);
  return true;
}

void TFormLstPers::SetPersons(const TPersonList& persons, bool modified) {
  FramePers1->FPersonList = persons;
  FramePers1->LoadPersonListInGrid();
  SetModified(modified);
}

void TFormLstPers::SetPersonsToGrid(const QString& strPers, bool modified) {
  ReadRowCellText(strPers, FramePers1->FPersonList);
  FramePers1->LoadPersonListInGrid();
  SetModified(modified);
}

void TFormLstPers::SetRegistrations(const TRegistrationList& regs) {
  TRegistrationList& mine = FramePers1->FRegList;
  mine.Clear();
  for (const TRegistration& r : regs.Items()) mine.Add(r);
  mine.AccExcCota = regs.AccExcCota;
  FramePers1->SetEnabledSortCota();
}

void TFormLstPers::SetRegFromStr(const QString& strReg) {
  ReadRowCellText(strReg, FramePers1->FRegList);
  FramePers1->SetEnabledSortCota();
}

void TFormLstPers::SelectTag(int32_t tag) { FramePers1->SelectPersInGrid(tag); }

bool TFormLstPers::Save() {
  ui::HideColorHint();
  FramePers1->StopAllEditing();
  if (!Binding().CanWrite()) {
    SetModified(false);
    return true;
  }
  FramePers1->LoadPersonListFromGrid();
  // The modified state is cleared only once the row took the text.
  TRowWindow::SetModified(true);
  return WriteBack(FramePers1->FPersonList.SaveToCsvString(u','));
}

void TFormLstPers::Check() {
  ui::HideColorHint();
  FramePers1->StopAllEditing();
  InExecution = true;
  const bool ok = FramePers1->IsValidDate();
  InExecution = false;
  if (ok)
    ui::ShowColorHint(FramePers1->XStringGridPers, RecTxt(6568, "Datele introduse sunt valide"), 0, false, false, 0,
                      QColor(), ui::HintFontSizeAt(130));
}

void TFormLstPers::LoadFromFile() {
  ui::HideColorHint();
  const QString file = RecordsOpenFile(this, RecTxt(3338, "Alegeţi fişierul cu formatul ANCPI"),
                                       NearestExistingDir(RecordsLastAncpiDir()), AncpiFileFilter(false));
  if (file.isEmpty()) return;
  RecordsLastAncpiDir() = QFileInfo(file).absolutePath();
  TPersonList l;
  if (!LoadPersonListFromXmlFile(file, &l) || l.Count() == 0) return;
  FramePers1->LoadPersonListInGrid(FramePers1->XStringGridPers->GetNotEmptyLastRow() + 1, l);
  FramePers1->SetModificat(true);
}

void TFormLstPers::WriteSettings() {
  std::vector<TRecordsColumns> cols = {{QString(), QStringLiteral("GridPers"), {}}};
  for (int c = 0; c < FramePers1->XStringGridPers->ColCount(); ++c)
    cols[0].Widths << FramePers1->XStringGridPers->ColWidths(c);
  SaveRecordsPlacement(this, QString::fromUtf16(kFormLstPersSection), cols);
}

void TFormLstPers::showEvent(QShowEvent* e) {
  TRowWindow::showEvent(e);
  if (FPlaced) return;
  FPlaced = true;
  TXStringGrid* g = FramePers1->XStringGridPers;
  std::vector<TRecordsColumns> cols = {{QString(), QStringLiteral("GridPers"), {}}};
  for (int c = 0; c < g->ColCount(); ++c) cols[0].Widths << g->ColWidths(c);
  RestoreRecordsColumns(this, QString::fromUtf16(kFormLstPersSection), cols);
  for (int c = 1; c < g->ColCount(); ++c) g->SetColWidths(c, cols[0].Widths[c]);
  if (!property("cascaded").toBool() && !RestoreRecordsPlacement(this, QString::fromUtf16(kFormLstPersSection)))
    PlaceRowWindowOnEditor(this, 824, 321);
  ui::FitFormToWorkArea(this);
  ButtonSave->setFocus();
}

void TFormLstPers::closeEvent(QCloseEvent* e) {
  ui::HideColorHint();
  FramePers1->StopAllEditing();
  TRowWindow::SetModified(FramePers1->Modificat());
  TRowWindow::closeEvent(e);
}

TFormLstPers* FindFormLstPers(const TXStringGrid* grid, int row) {
  return static_cast<TFormLstPers*>(TRowWindow::Find(grid, row, PersKind()));
}

namespace {

TFormLstPers* OpenLstPers(TXStringGrid* grid, TRowDocument doc, bool useScanFile, const QString& sectorNo,
                          const QString& idTeren, int idxJud, int32_t siruta, int row, TRowCellWriter writer,
                          const std::function<void(TFormLstPers*)>& fill) {
  if (auto* w = static_cast<TFormLstPers*>(TRowWindow::BringForward(grid, row, PersKind()))) return w;
  auto* w = new TFormLstPers(grid, row, std::move(writer), std::move(doc));
  w->SetCaption(sectorNo, idTeren);
  w->FramePers1->InitFrame(true, useScanFile, idxJud, siruta);
  fill(w);
  if (w->PlaceCascaded()) w->setProperty("cascaded", true);
  w->SelectTag(TRowWindow::GridTag(grid));
  w->show();
  return w;
}

}  // namespace

TFormLstPers* ShowFormLstPers(TXStringGrid* grid, TRowDocument doc, bool useScanFile, const QString& sectorNo,
                              const QString& idTeren, int idxJud, int32_t siruta, int row, TRowCellWriter writer) {
  return OpenLstPers(grid, std::move(doc), useScanFile, sectorNo, idTeren, idxJud, siruta, row, std::move(writer),
                     [](TFormLstPers* w) {
                       const TWorkRecord* rec = w->RowRecord();
                       w->SetPersons(rec ? *rec->Persons : TPersonList(), false);
                       w->SetRegistrations(rec ? *rec->Registrations : TRegistrationList());
                     });
}

TFormLstPers* ShowFormLstPers(TXStringGrid* grid, bool useScanFile, const QString& sectorNo, const QString& idTeren,
                              const QString& strPers, const QString& strReg, int idxJud, int32_t siruta, int row,
                              TRowCellWriter writer) {
  return OpenLstPers(grid, {}, useScanFile, sectorNo, idTeren, idxJud, siruta, row, std::move(writer),
                     [&](TFormLstPers* w) {
                       w->SetPersonsToGrid(strPers, false);
                       w->SetRegFromStr(strReg);
                     });
}

}  // namespace plovit::cadastre::gui
