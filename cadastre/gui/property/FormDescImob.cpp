#include "FormDescImob.h"
#include "ShellOpen.h"

#include <QBuffer>
#include <QCloseEvent>
#include <QComboBox>
#include <QCursor>
#include <QDesktopServices>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QUrl>
#include <QScrollArea>
#include <QVBoxLayout>

#include <cstdio>

#include "CodesVUD.h"
#include "FisAncpiAll.h"
#include "FisUtil.h"
#include "FormIntDeed.h"
#include "FormLstPers.h"
#include "FormPlace.h"
#include "FrameImob.h"
#include "FrameImobCoo.h"
#include "FrameViewPnt.h"
#include "InfoSuplLucr.h"
#include "HintWindows.h"
#include "ImageUtils.h"
#include "Imobile.h"
#include "MsgSink.h"
#include "MsgVUD.h"
#include "Parcela.h"
#include "RecordsKit.h"
#include "SGUndoRedo.h"
#include "ScanFiles.h"
#include "VudGlobals.h"
#include "WindowBus.h"
#include "WorkCellText.h"
#include "WorkDocument.h"
#include "WorkPathsVUD.h"
#include "XStringGrid.h"

namespace plovit::cadastre::gui {

namespace descimob {

QString Dir(const QString& d) { return d.isEmpty() || d.endsWith(u'/') ? d : d + u'/'; }
QString Resolved(const QString& name) {
  const QString n = name.trimmed();
  return n.isEmpty() ? QString() : ResolveScanPath(n, Dir(BaseDirAttach1), Dir(BaseDirAttach2));
}
ui::TImageList& Icons() {
  static ui::TImageList icons;
  return icons;
}
// The row's outline: column 1's object, read again whenever it is used.
TParcela* RowOutline(const TXStringGrid* grid, int row) {
  if (!grid || row < 1 || row >= grid->RowCount() || grid->ColCount() < 2) return nullptr;
  return static_cast<TParcela*>(grid->Objects(1, row).AsPointer());
}
const uint8_t kCMOperTypes[10] = {0, 1, 4, 5, 6, 7, 8, 9, 12, 13};

}  // namespace descimob

using namespace descimob;

TRowSCInput DescImobRowInput(const TXStringGrid* grid, int row, const TDescImobOpen& open) {
  TRowSCInput in;
  auto cell = [&](int c) { return grid && c < grid->ColCount() && row < grid->RowCount() ? grid->Cells(c, row) : QString(); };
  in.IndexImprej = open.IndexImprej, in.IndexZonaCoop = open.IndexZonaCoop;
  in.DefCategFol = open.DefCategFol, in.DefMentiuni = open.DefMentiuni;
  in.EntId = cell(1), in.SlegText = cell(4), in.Strada = cell(5), in.NrPost = cell(6);
  in.Tarla = cell(7), in.Parcela = cell(8), in.Titlu = cell(9), in.Csv = cell(kDescImobCol);
  in.Siruta = open.Siruta, in.DestSector = open.DestTeren;
  if (const TParcela* p = RowOutline(grid, row)) in.Outline = p->LstPoint();
  return in;
}

TRowSCInput DescImobRowInput(const TWorkRowStore& rows, int row, const TDescImobOpen& open) {
  TRowSCInput in;
  const bool inside = row >= rows.FixedRows() && row < rows.RowCount();
  auto cell = [&](int c) { return inside && c < rows.ColCount() ? rows.Cell(c, row) : QString(); };
  in.IndexImprej = open.IndexImprej, in.IndexZonaCoop = open.IndexZonaCoop;
  in.DefCategFol = open.DefCategFol, in.DefMentiuni = open.DefMentiuni;
  in.EntId = cell(1), in.SlegText = cell(4), in.Strada = cell(5), in.NrPost = cell(6);
  in.Tarla = cell(7), in.Parcela = cell(8), in.Titlu = cell(9), in.Csv = cell(kDescImobCol);
  in.Siruta = open.Siruta, in.DestSector = open.DestTeren;
  if (const TParcela* p = inside ? rows.Outline(row) : nullptr) in.Outline = p->LstPoint();
  return in;
}

// ---------------------------------------------------------------- base

TFormDescImob::TFormDescImob(const QString& kind, const QString& section, TXStringGrid* grid, int row,
                             TRowCellWriter writer, TRowDocument doc)
    : TRowWindow(kind, grid, kDescImobCol, row, std::move(writer), std::move(doc)), FSection(section) {
  setWindowFlag(Qt::Tool);
  auto* top = new QVBoxLayout(this);
  // The property frame scrolls when the screen is smaller than its controls need.
  auto* scroll = new QScrollArea(this);
  scroll->setObjectName(QStringLiteral("ScrollBoxFrameImob"));
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setWidgetResizable(true);
  FrameImob1 = new TFrameImob;
  FrameImob1->setObjectName(QStringLiteral("FrameImob1"));
  scroll->setWidget(FrameImob1);
  top->addWidget(scroll, 1);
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
  connect(ButtonLoad, &QPushButton::clicked, this, [this] { LoadFromFile(); });
  connect(ButtonCheck, &QPushButton::clicked, this, [this] { Check(); });
  connect(ButtonSave, &QPushButton::clicked, this, [this] {
    if (Save()) close();
  });
  connect(ButtonCancel, &QPushButton::clicked, this, [this] { close(); });

  QString why;
  FBus = BusWindow::Register(QStringLiteral("T") + kind, kind, &why);
  if (!FBus)
    std::fprintf(stderr, "the property description window is not on the window bus: %s\n", qPrintable(why));
  else
    FBus->SetHandler([this](const CopyDataMessage& m) -> qint64 { return OnCopyData(m.text, qint64(m.code)); });
}

TFormDescImob::~TFormDescImob() { FrameImob1->DoneFrame(); }

TRowSCInput TFormDescImob::RowInput(const TDescImobOpen& open) const {
  if (HasDocument()) {
    if (const TWorkDocument* d = Document()) return DescImobRowInput(d->Rows(), Binding().Row(), open);
    return DescImobRowInput(static_cast<const TXStringGrid*>(nullptr), Binding().Row(), open);
  }
  return DescImobRowInput(Grid(), Binding().Row(), open);
}

const TParcela* TFormDescImob::RowOutlineOf(int row) const {
  if (!HasDocument()) return RowOutline(Grid(), row);
  const TWorkDocument* d = Document();
  if (!d || row < d->Rows().FixedRows() || row >= d->Rows().RowCount()) return nullptr;
  return d->Rows().Outline(row);
}

quint64 TFormDescImob::BusHandle() const { return FBus ? quint64(FBus->Handle()) : 0; }

qint64 TFormDescImob::OnCopyData(const QString& text, qint64 code) {
  if (text != QLatin1String("POLY_SAVED") && text != QLatin1String("POLY_AREA")) return code;
  const qint64 r = FrameImob1->FrameImobCoo1->Ctl().OnCopyData(text, code);
  FrameImob1->RefreshAll();
  return r;
}

void TFormDescImob::InitFrameFor(bool systematic, const TDescImobOpen& open) {
  FOpen = open;
  for (int c = 3; c <= 9; ++c) FRowTexts[c] = Binding().Host().Cell(c, Binding().Row());
  FrameImob1->InitFonts();
  const int dpi = logicalDpiX() > 0 ? logicalDpiX() : 96;
  FrameImob1->ReadIniFileGen(QFileInfo(RecordsSettingsFile()).isFile() ? RecordsSettingsFile() : QString(), FSection,
                             true, 120, 100, ui::MulDivScale(300, 96, dpi));
  FrameImob1->SetUseZoomSel(open.UseZoomSel, BusHandle());
  if (const TParcela* p = RowOutlineOf(Binding().Row())) FrameImob1->SetLstEntPoly(p->LstPoint());
  FrameImob1->InitFrame(systematic, true, nullptr, nullptr, nullptr);
  if (open.Cfg) FrameImob1->SetCfgFile(open.Cfg);
}

void TFormDescImob::ShowWork(bool modified) {
  FrameImob1->LoadImobileInTreeView();
  FrameImob1->SetModificat(modified);
  TRowWindow::SetModified(modified);
  FrameImob1->SetTreeViewToIni();
  FrameImob1->SetImobileMinMax();
}

QString TFormDescImob::GetStringFromImob() {
  return FrameImob1->Imobile().Count() ? FrameImob1->Imobile().SaveToCsvString(u',') : QString();
}

void TFormDescImob::SelectTag(int32_t tag) {
  if (tag == 0 || !FrameImob1->SelectParcInGrid(tag)) FrameImob1->SelectImobil(0);
}

void TFormDescImob::SetModified(bool on) {
  FrameImob1->SetModificat(on);
  TRowWindow::SetModified(on);
}

bool TFormDescImob::Save() {
  ui::HideColorHint();
  FrameImob1->StopAllEditing();
  if (!CanSave()) return false;
  if (!Binding().CanWrite()) {
    SetModified(false);
    return true;
  }
  const TRowSCTexts t = RowTexts();
  const int row = Binding().Row();
  QList<QPair<int, QString>> cells;
  if (!RowOutlineOf(row)) cells.append({3, t.Smas});
  cells.append({4, t.Sleg});
  cells.append({5, t.Strada});
  cells.append({6, t.NrPost});
  cells.append({7, t.Tarla});
  cells.append({8, t.Parcela});
  cells.append({9, t.Titlu});
  cells.append({kDescImobCol, GetStringFromImob()});
  TRowWindow::SetModified(true);
  // The outline is looked at only once the row was found still bound.
  const auto outline = [this, row] {
    const TParcela* shown = RowOutlineOf(row);
    const TImobil* first = FrameImob1->Imobile().GetImobil(0);
    const TParcela* land = first ? first->GetParcelaTeren() : nullptr;
    if (!shown || shown->CountPoint() == 0 || !land || land->IsSamePoints(shown->LstPoint())) return;
    ShowWarningVUD(528, FrameImob1->Imobile().GetStrNrImob(0));
    if (HasDocument()) {
      // The work's outline takes the land's points as a step of the write.
      TWorkDocument* d = Document();
      if (!d) return;
      auto changed = std::make_unique<TParcela>();
      changed->CopyFrom(shown);
      changed->SetLstPoint(land->LstPoint());
      changed->SetMinMaxForAllPoints();
      d->Rows().SetOutlineRecorded(row, std::move(changed));
      return;
    }
    TParcela* ent = RowOutline(Grid(), row);
    QBuffer before, after;
    before.open(QIODevice::ReadWrite);
    ent->SaveToStream(&before);
    ent->SetLstPoint(land->LstPoint());
    ent->SetMinMaxForAllPoints();
    after.open(QIODevice::ReadWrite);
    ent->SaveToStream(&after);
    before.seek(0), after.seek(0);
    if (TSGUndoRedoManager* u = Grid() ? Grid()->SGUndoRedo() : nullptr) u->CellStreamChanged(1, row, &before, &after);
  };
  if (!Binding().WriteCells(cells, outline)) return false;
  SetModified(false);
  return true;
}

void TFormDescImob::WriteSettings() {
  SaveRecordsPlacement(this, FSection);
  if (QFileInfo(RecordsSettingsFile()).isFile()) FrameImob1->WriteIniFileGen(RecordsSettingsFile(), FSection, true);
}

void TFormDescImob::showEvent(QShowEvent* e) {
  TRowWindow::showEvent(e);
  if (FPlaced) return;
  FPlaced = true;
  if (!property("cascaded").toBool() && !RestoreRecordsPlacement(this, FSection)) {
    const int dpi = logicalDpiX() > 0 ? logicalDpiX() : 96;
    const QSize s = sizeHint();
    PlaceRowWindowOnEditor(this, std::max(1180, s.width() * 96 / dpi), std::max(760, s.height() * 96 / dpi));
  }
  ui::FitFormToWorkArea(this);
  ButtonSave->setFocus();
}

void TFormDescImob::closeEvent(QCloseEvent* e) {
  ui::HideColorHint();
  FrameImob1->StopAllEditing();
  TRowWindow::SetModified(FrameImob1->Modificat());
  TRowWindow::closeEvent(e);
}

// ---------------------------------------------------------------- sector

TFormDescImobSC::TFormDescImobSC(TXStringGrid* grid, int row, TRowCellWriter writer, TRowDocument doc)
    : TFormDescImob(QString::fromUtf16(kFormDescImobSCKind), QString::fromUtf16(kFormDescImobSCSection), grid, row,
                    std::move(writer), std::move(doc)) {
  setObjectName(QStringLiteral("FormDescImobSC"));
  Binding().SetRefusalMsg(3024);
  auto* panel = new QHBoxLayout;
  EditScanFile = new QLineEdit(this);
  EditScanFile->setObjectName(QStringLiteral("EditScanFile"));
  EditScanFile->setMaxLength(512);
  auto* label = RecLabel(this, "LabelScanFile",
                         RecTxt(6580, "Fişierul cu fişa de date a imobilului semnată şi scanată"), EditScanFile);
  ButtonOpenScan = new QToolButton(this);
  ButtonOpenScan->setObjectName(QStringLiteral("ButtonOpenScan"));
  ButtonOpenScan->setText(QStringLiteral("\u2197"));
  ButtonOpenScan->setToolTip(RecTxt(6571, "Deschideţi fişierul"));
  ButtonSelScan = new QToolButton(this);
  ButtonSelScan->setObjectName(QStringLiteral("ButtonSelScan"));
  ButtonSelScan->setText(QStringLiteral("\u2026"));
  ButtonSelScan->setToolTip(RecTxt(6572, "Selectaţi fişierul"));
  panel->addWidget(label);
  panel->addWidget(EditScanFile, 1);
  panel->addWidget(ButtonOpenScan);
  panel->addWidget(ButtonSelScan);
  static_cast<QVBoxLayout*>(layout())->insertLayout(1, panel);
  GuardPathEdit(EditScanFile);
  connect(EditScanFile, &QLineEdit::textChanged, this,
          [this] { ShowScanFieldState(EditScanFile, ButtonOpenScan, Resolved(EditScanFile->text()), &Icons()); });
  connect(EditScanFile, &QLineEdit::textEdited, this, [this] { SetModified(true); });
  connect(EditScanFile, &QLineEdit::editingFinished, this, [this] {
    const QString rel = RelativeScanPath(EditScanFile->text(), Dir(BaseDirAttach1), Dir(BaseDirAttach2));
    if (rel != EditScanFile->text()) EditScanFile->setText(rel);
  });
  connect(ButtonOpenScan, &QToolButton::clicked, this, [this] {
    const QString f = OpenableScanPath(Resolved(EditScanFile->text()));
    if (!f.isEmpty()) plovit::OpenLocalPath(f);
  });
  connect(ButtonSelScan, &QToolButton::clicked, this, [this] { SelectScanFile(); });
  EditScanFile->installEventFilter(this);
  setMinimumWidth(654 * (logicalDpiX() > 0 ? logicalDpiX() : 96) / 96);
}

void TFormDescImobSC::SelectScanFile() {
  ui::HideColorHint();
  const QString file = RecordsOpenScanFile(this, Resolved(EditScanFile->text()), BaseDirAttach1, BaseDirAttach2);
  if (file.isEmpty()) return;
  EditScanFile->setText(RelativeScanPath(file, Dir(BaseDirAttach1), Dir(BaseDirAttach2)));
  EditScanFile->setCursorPosition(int(EditScanFile->text().size()));
  SetModified(true);
}

bool TFormDescImobSC::eventFilter(QObject* watched, QEvent* event) {
  if (watched == EditScanFile && event->type() == QEvent::MouseButtonDblClick) {
    SelectScanFile();
    return true;
  }
  return TFormDescImob::eventFilter(watched, event);
}

void TFormDescImobSC::SetAllValues(const TDescImobOpen& open) {
  const QString id = Binding().IdTeren();
  setWindowTitle(FillRowCaption(RecTxt(6581, "Descrierea imobilului cu identificator teren ..., sector cadastral "
                                             "numărul ..."),
                                id.toLongLong() > 0 ? id : QString(), open.SectorNo));
  InitFrameFor(true, open);
  TImobile& work = FrameImob1->Imobile();
  work.Clear();
  work.FFixedIndex = int32_t(id.toLongLong());
  work.FOperType = 14;
  auto* imob = new TImobil;
  const bool changed = InitImobilFromRowSC(RowInput(open), *imob);
  const bool hadRecord = !Binding().Host().Cell(kDescImobCol, Binding().Row()).isEmpty();
  EditScanFile->setText(imob->FScanFileFisaDate);
  EditScanFile->setCursorPosition(int(EditScanFile->text().size()));
  work.Add(imob);
  ShowWork(hadRecord && changed);
}

bool TFormDescImobSC::ReloadFromGrid() {
  const int row = Binding().Row();
  if (HasDocument()) {
    const TWorkDocument* d = Document();
    if (!d || row < d->Rows().FixedRows() || row >= d->Rows().RowCount()) return false;
    auto imob = std::make_unique<TImobil>();
    if (d->Rows().ReadProperty(row, *imob)) SetImob(std::move(imob), false);
    return true;
  }
  const TXStringGrid* g = Grid();
  if (!g || row < g->FixedRows() || row >= g->RowCount()) return false;
  SetImobToGrid(g->Cells(kDescImobCol, row), false);
  return true;
}

void TFormDescImobSC::SetImob(std::unique_ptr<TImobil> imob, bool modified) {
  if (!imob) return;
  TImobile& work = FrameImob1->Imobile();
  work.Clear();
  work.Add(imob.release());
  ShowWork(modified);
}

void TFormDescImobSC::SetImobToGrid(const QString& csv, bool modified) {
  auto imob = std::make_unique<TImobil>();
  if (ReadPropertyText(csv, *imob)) SetImob(std::move(imob), modified);
}

QString TFormDescImobSC::GetStringFromImob() {
  TImobil* imob = FrameImob1->Imobile().GetImobil(0);
  if (!imob) return {};
  imob->FScanFileFisaDate = EditScanFile->text().trimmed();
  return imob->SaveToCsvString(u',');
}

bool TFormDescImobSC::CanSave() {
  if (FrameImob1->Imobile().Count() <= 1) return true;
  ShowMsgVUD(151);
  return false;
}

TRowSCTexts TFormDescImobSC::RowTexts() {
  const TImobil* imob = FrameImob1->Imobile().GetImobil(0);
  return imob ? RowTextsFromImobSC(*imob) : TRowSCTexts();
}

void TFormDescImobSC::Check() {
  ui::HideColorHint();
  FrameImob1->StopAllEditing();
  if (TImobil* imob = FrameImob1->Imobile().GetImobil(0)) imob->FScanFileFisaDate = EditScanFile->text().trimmed();
  InExecution = true;
  bool areaFault = false;
  const bool ok = FrameImob1->IsValidDate(true, areaFault, FOpen.Sirsup, FOpen.DestTeren);
  InExecution = false;
  if (ok)
    ui::ShowColorHint(ButtonCheck, RecTxt(6568, "Datele introduse sunt valide"), 0, false, false, 0, QColor(),
                      ui::HintFontSizeAt(130));
}

void TFormDescImobSC::LoadFromFile() {
  ui::HideColorHint();
  FrameImob1->StopAllEditing();
  const QString file = RecordsOpenFile(this, RecTxt(3338, "Alegeţi fişierul cu formatul ANCPI"),
                                       NearestExistingDir(RecordsLastAncpiDir()), AncpiFileFilter(true));
  if (file.isEmpty()) return;
  RecordsLastAncpiDir() = QFileInfo(file).absolutePath();
  auto* imob = new TImobil;
  bool showDif = true;
  const TPickOneItem pick = [this](const QString& word, const QString& heading, const QStringList& items) {
    return RecordsPick(this, font().family(), word, heading, items);
  };
  if (!SelectImobilFromFile(pick, file, FOpen.Siruta, imob, showDif)) {
    delete imob;
    return;
  }
  imob->FZonaCoop = FOpen.IndexZonaCoop >= 0 ? uint8_t(FOpen.IndexZonaCoop) : uint8_t(255);
  FrameImob1->Imobile().Clear();
  FrameImob1->Imobile().Add(imob);
  ShowWork(true);
}

// ---------------------------------------------------------------- multiple cadastre

void FillComboTipOperCad(QComboBox& combo) {
  for (uint8_t t : kCMOperTypes) combo.addItem(GetItemShRec(ctOperType, t).Name);
}

uint8_t GetTipOperCadFromCombo(const QComboBox& combo) {
  if (combo.currentIndex() < 0) return 255;
  return GetOperTypeFromCaption(combo.currentText());
}

void SetComboTipOperCad(QComboBox& combo, uint8_t operType) {
  combo.setCurrentIndex(operType == 255 ? -1 : combo.findText(GetItemShRec(ctOperType, operType).Name));
}

TFormDescImobCM::TFormDescImobCM(TXStringGrid* grid, int row, TRowCellWriter writer, TRowDocument doc)
    : TFormDescImob(QString::fromUtf16(kFormDescImobCMKind), QString::fromUtf16(kFormDescImobCMSection), grid, row,
                    std::move(writer), std::move(doc)) {
  setObjectName(QStringLiteral("FormDescImobCM"));
  Binding().SetRefusalMsg(3025);
  // A window shown but never activated still closes (asking when changed).
  CloseUnactivated = true;
  auto* bar = new QHBoxLayout;
  ComboBoxTipOperCad = new QComboBox(this);
  ComboBoxTipOperCad->setObjectName(QStringLiteral("ComboBoxTipOperCad"));
  ComboBoxTipOperCad->setMaxVisibleItems(14);
  FillComboTipOperCad(*ComboBoxTipOperCad);
  auto* label = RecLabel(this, "LabelTipOperCad", RecTxt(6582, "Tip operaţiune cadastrală"), ComboBoxTipOperCad);
  bar->addWidget(label);
  bar->addWidget(ComboBoxTipOperCad, 1);
  static_cast<QVBoxLayout*>(layout())->insertLayout(0, bar);
  connect(ComboBoxTipOperCad, &QComboBox::activated, this, [this] {
    FrameImob1->SetOperType(int8_t(GetTipOperCadFromCombo(*ComboBoxTipOperCad)));
    SetModified(true);
  });
}

void TFormDescImobCM::SetAllValues(const TDescImobOpen& open) {
  QString t = RecTxt(6583, "Descrierea imobilului pentru lucrarea cu numărul ...");
  if (open.NrLucr > 0) t.replace(QStringLiteral("..."), QString::number(open.NrLucr));
  setWindowTitle(t);
  InitFrameFor(false, open);
  TImobile& work = FrameImob1->Imobile();
  bool changed = CompleteDescImobFromRowCM(RowInput(open), open.ImobType, work);
  // A description without an operation type takes the one chosen in the editor.
  if (work.FOperType < 0 && open.OperType != 255) {
    work.FOperType = int8_t(open.OperType);
    changed = true;
  }
  const bool hadRecord = !Binding().Host().Cell(kDescImobCol, Binding().Row()).isEmpty();
  SetComboTipOperCad(*ComboBoxTipOperCad, work.FOperType < 0 ? uint8_t(255) : uint8_t(work.FOperType));
  if (work.FOperType >= 0) FrameImob1->SetOperType(work.FOperType);
  ShowWork(hadRecord && changed);
  // The neighbours of the row's supplementary information around the 2D view.
  TWorkRecord read;
  read.Read(TWorkRecord::rdInfoSupl, open.InfoSupl);
  TInfoSuplLucr info = *read.InfoSupl;
  info.SetHasVecDefined();
  if (TFrameViewPnt* v = FrameImob1->ViewPntInt()) {
    v->SetVecValues(info);
    FrameImob1->SetImobileMinMax();
  }
}

TRowSCTexts TFormDescImobCM::RowTexts() {
  const TImobil* imob = FrameImob1->Imobile().GetImobil(0);
  TRowSCTexts t = imob ? RowTextsFromImobSC(*imob) : TRowSCTexts();
  if (!imob || !imob->GetParcelaTeren()) {
    // Without a land parcel the numbers stay as the row had them.
    t.Tarla = FRowTexts[7], t.Parcela = FRowTexts[8], t.Titlu = FRowTexts[9];
  }
  return t;
}

void TFormDescImobCM::Check() {
  ui::HideColorHint();
  FrameImob1->StopAllEditing();
  if (GetTipOperCadFromCombo(*ComboBoxTipOperCad) == 255) {
    ShowMsgVUD(18);
    ComboBoxTipOperCad->setFocus();
    if (GMutaMouse) QCursor::setPos(ComboBoxTipOperCad->mapToGlobal(ComboBoxTipOperCad->rect().center()));
    ComboBoxTipOperCad->showPopup();
    return;
  }
  InExecution = true;
  bool areaFault = false;
  const bool ok = FrameImob1->IsValidDate(true, areaFault, FOpen.Sirsup, FOpen.DestTeren);
  InExecution = false;
  if (ok)
    ui::ShowColorHint(ButtonCheck, RecTxt(6568, "Datele introduse sunt valide"), 0, false, false, 0, QColor(),
                      ui::HintFontSizeAt(130));
}

void TFormDescImobCM::LoadFromFile() {
  ui::HideColorHint();
  FrameImob1->StopAllEditing();
  const QString file = RecordsOpenFile(this, RecTxt(3338, "Alegeţi fişierul cu formatul ANCPI"),
                                       NearestExistingDir(RecordsLastAncpiDir()), AncpiFileFilter(true));
  if (file.isEmpty()) return;
  RecordsLastAncpiDir() = QFileInfo(file).absolutePath();
  TImobile loaded;
  QString why;
  if (!LoadImobileFromFileCM(file, &loaded, nullptr, &why)) {
    if (!why.isEmpty()) MsgSink().ShowErrMsg(why, true, false, true);
    return;
  }
  TImobile& work = FrameImob1->Imobile();
  work.Clear();
  work.Add(&loaded);
  work.FOperType = loaded.FOperType;
  SetComboTipOperCad(*ComboBoxTipOperCad, work.FOperType < 0 ? uint8_t(255) : uint8_t(work.FOperType));
  ShowWork(true);
}

// ---------------------------------------------------------------- opening

namespace {

template <class W>
W* OpenRowWindow(TXStringGrid* grid, const TDescImobOpen& open, int row, TRowCellWriter writer, const QString& kind,
                 TRowDocument doc) {
  if (auto* w = static_cast<W*>(TRowWindow::BringForward(grid, row, kind))) return w;
  auto* w = new W(grid, row, std::move(writer), std::move(doc));
  w->SetAllValues(open);
  if (w->PlaceCascaded()) w->setProperty("cascaded", true);
  w->SelectTag(TRowWindow::GridTag(grid));
  w->show();
  return w;
}

}  // namespace

TFormDescImobSC* ShowFormDescImobSC(TXStringGrid* grid, const TDescImobOpen& open, int row, TRowCellWriter writer,
                                    TRowDocument doc) {
  return OpenRowWindow<TFormDescImobSC>(grid, open, row, std::move(writer), QString::fromUtf16(kFormDescImobSCKind),
                                       std::move(doc));
}
TFormDescImobSC* FindFormDescImobSC(const TXStringGrid* grid, int row) {
  return static_cast<TFormDescImobSC*>(TRowWindow::Find(grid, row, QString::fromUtf16(kFormDescImobSCKind)));
}
TFormDescImobCM* ShowFormDescImobCM(TXStringGrid* grid, const TDescImobOpen& open, int row, TRowCellWriter writer,
                                    TRowDocument doc) {
  return OpenRowWindow<TFormDescImobCM>(grid, open, row, std::move(writer), QString::fromUtf16(kFormDescImobCMKind),
                                       std::move(doc));
}
TFormDescImobCM* FindFormDescImobCM(const TXStringGrid* grid, int row) {
  return static_cast<TFormDescImobCM*>(TRowWindow::Find(grid, row, QString::fromUtf16(kFormDescImobCMKind)));
}

}  // namespace plovit::cadastre::gui
