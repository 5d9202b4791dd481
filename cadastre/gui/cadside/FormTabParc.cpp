#include "FormTabParc.h"

#include "CadCmdSender.h"
#include "CellFormat.h"
#include "CommandTable.h"
#include "FctStr.h"
#include "FormAboutBox.h"
#include "FormPlace.h"
#include "GridCooFiles.h"
#include "GridSortButtons.h"
#include "IniFonts.h"
#include "LangFile.h"
#include "LangTexts.h"
#include "MsgSink.h"
#include "MyIniFis.h"
#include "OptVUDLang.h"
#include "PLVDataModule.h"
#include "PlovCfgFile.h"
#include "ProgramPaths.h"
#include "ReportParamsFromCfg.h"
#include "RtfToPdf.h"
#include "SafeSave.h"
#include "ScreenFollow.h"
#include "XStringGrid.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include <algorithm>
#include <cstdio>

namespace plovit::cadastre::gui {

namespace {

const QString kSection = QStringLiteral("FormTabParc setting");
// Tries of a settings write before the user is told it failed.
constexpr int kSettingsTries = 3;
constexpr int kDesignWidths[4] = {35, 130, 140, 460};
constexpr int kSortImage = 16;

enum : int {
  tpTitle = kTabParcFirstLine,  // the table's title
  tpCol1, tpCol2, tpCol3,       // the column captions
  tpTotal, tpDecimals, tpUseZoom, tpSortAsc, tpSortDesc, tpSave, tpExit,
  tpAskAsc, tpAskDesc, tpSettingsFailed, tpSaveFailed, tpReadFailed, tpTextFiles,
  tpFind, tpFindNext, tpCut, tpCopy, tpPaste, tpDelete, tpSelectAll, tpRtfFiles, tpPdfFiles
};

double NumberOf(const QString& s) {
  bool ok = false;
  const double v = QString(s).replace(QChar(','), QChar('.')).toDouble(&ok);
  return ok ? v : 0;
}

QString DefaultSaveDialog(QWidget* owner, const QString& caption, const QStringList& filters, const QString& dir,
                          const QString& file, int& filterIndex) {
  QFileDialog dlg(owner, caption, dir);
  dlg.setAcceptMode(QFileDialog::AcceptSave);
  dlg.setNameFilters(filters);
  int index = filterIndex;
  const QString ext = QFileInfo(file).suffix().toLower();
  if (ext == QLatin1String("rtf")) index = 1;
  else if (ext == QLatin1String("pdf")) index = 2;
  else if (!ext.isEmpty()) index = 3;
  dlg.selectNameFilter(filters.value(qBound(1, index, int(filters.size())) - 1));
  if (!file.isEmpty()) dlg.selectFile(file);
  dlg.setDefaultSuffix(QStringList{QStringLiteral("rtf"), QStringLiteral("pdf"), QStringLiteral("txt")}.value(
      qBound(1, index, 3) - 1));
  QObject::connect(&dlg, &QFileDialog::filterSelected, &dlg, [&dlg, filters](const QString& f) {
    const int i = int(filters.indexOf(f));
    dlg.setDefaultSuffix(QStringList{QStringLiteral("rtf"), QStringLiteral("pdf"), QStringLiteral("txt")}.value(std::max(0, i)));
  });
  if (dlg.exec() != QDialog::Accepted || dlg.selectedFiles().isEmpty()) return {};
  filterIndex = int(filters.indexOf(dlg.selectedNameFilter())) + 1;
  if (filterIndex < 1) filterIndex = 1;
  return dlg.selectedFiles().first();
}

}  // namespace

QString TFormTabParc::Text(int i, const QString& def) const {
  const QString t = OptCapt(i);
  return t.isEmpty() ? def : t;
}

// The configuration: the area decimals and unit, the separator of text
// tables, the document's header row; returns the decimals it gives.
int TFormTabParc::ReadConfig() {
  frame::TPlovCfgFile cfg(FFiles.CaleProg);
  if (!FFiles.CfgFile.isEmpty()) cfg.ReadCfgFromFile(FFiles.CfgFile);
  frame::ApplyCfgTabToReport(cfg);
  const int cfgDecimals = qBound(0, cfg.CfgLoaded() ? cfg.Int("CfgUnits", "nrzecsupr") : 2, 8);
  const QString unit = cfg.Text("CfgUnits", "UMsupr").trimmed();
  if (!unit.isEmpty()) FUnit = unit;
  const int ch = cfg.Int("CfgFile", "BChCsv");
  if (ch > 0) FCsvSep = QChar(ch);
  FWriteHeader = cfg.CfgLoaded() ? cfg.Bool("CfgTab", "WriteHeaderTabMSO") : true;
  FFillHeader = cfg.CfgLoaded() && cfg.Bool("CfgTab", "FillHeaderTabMSO");
  return cfgDecimals;
}

// The parcels' grid and its columns.
void TFormTabParc::BuildGrid() {
  XStringGridParc = new TXStringGrid(this);
  XStringGridParc->setObjectName(QStringLiteral("XStringGridParc"));
  XStringGridParc->SetColCount(4);
  XStringGridParc->SetRowCount(2);
  XStringGridParc->SetFixedRows(1);
  XStringGridParc->SetFixedCols(1);
  XStringGridParc->SetNumberingForCol(0);
  XStringGridParc->SetDefaultRowHeight(19);
  const QString captions[4] = {QString(), Text(tpCol1, QStringLiteral("Număr parcelă")),
                               Text(tpCol2, QStringLiteral("Suprafaţa")) + QStringLiteral(" [") + FUnit + QChar(']'),
                               Text(tpCol3, QStringLiteral("Numele şi prenumele proprietarului"))};
  const TAlignment align[4] = {taCenter, taCenter, taRightJustify, taLeftJustify};
  for (int c = 0; c < 4; ++c) {
    TXStringColumnItem* col = XStringGridParc->Columns(c);
    col->SetCaption(captions[c]);
    col->Alignment = align[c];
    col->HeaderAlignment = c == 0 ? taCenter : taLeftJustify;
    if (c > 0) col->FontColor = Qt::red;
    if (c == 2) col->SpaceRight = 4;
    if (c == 3) col->SpaceLeft = 4;
    if (c > 0) col->HeaderSpaceRight = 16;  // room for the sort button
    col->SetWidth(kDesignWidths[c]);
  }
  XStringGridParc->Columns(0)->SetLockedForChanges(true);
  XStringGridParc->SetStyleColors();  // the header in the active style's colours
  FAreaFormat = std::make_unique<TCellFormat>();
  XStringGridParc->Columns(2)->Format = FAreaFormat.get();
}

// The sort buttons in the grid's header.
void TFormTabParc::BuildSortButtons() {
  SortButtons = new TGridSortButtons(XStringGridParc, kSortImage, TGridSortButtons::vpCentre);
  SortButtons->HasButton = [](int col) { return col >= 1 && col <= 3; };
  SortButtons->Image = [this](int col, bool disabled) {
    const bool mark = SortMark(col);
    const QString name = col == 3 ? (mark ? QStringLiteral("ItemSortZA") : QStringLiteral("ItemSortAZ"))
                                  : (mark ? QStringLiteral("ItemSort90") : QStringLiteral("ItemSort09"));
    return gridmenu::ProgramImage(name, kSortImage, disabled, XStringGridParc->devicePixelRatioF());
  };
  SortButtons->ButtonHint = [this](int col) {
    return SortMark(col) ? Text(tpSortDesc, QStringLiteral("Sortare descrescătoare"))
                         : Text(tpSortAsc, QStringLiteral("Sortare crescătoare"));
  };
  SortButtons->OnPress = [this](int col) { SortByColumn(col); };
}

// The options, the total and the buttons.
void TFormTabParc::BuildControls() {
  SpinEditUMNrZecSupr = new QSpinBox(this);
  SpinEditUMNrZecSupr->setObjectName(QStringLiteral("SpinEditUMNrZecSupr"));
  SpinEditUMNrZecSupr->setRange(0, 8);
  LabelUMNrZecSupr = new QLabel(Text(tpDecimals, QStringLiteral("Număr zecimale suprafeţe")), this);
  LabelUMNrZecSupr->setObjectName(QStringLiteral("LabelUMNrZecSupr"));
  LabelUMNrZecSupr->setBuddy(SpinEditUMNrZecSupr);
  CheckBoxUseZoomSelParc = new QCheckBox(Text(tpUseZoom, QStringLiteral("Focusează şi selectează parcela în desen")), this);
  CheckBoxUseZoomSelParc->setObjectName(QStringLiteral("CheckBoxUseZoomSelParc"));
  LabelStot = new QLabel(Text(tpTotal, QStringLiteral("Suprafaţa totală")), this);
  EditRealStot = new QLineEdit(this);
  EditRealStot->setObjectName(QStringLiteral("EditRealStot"));
  EditRealStot->setReadOnly(true);
  EditRealStot->setAlignment(Qt::AlignRight);
  LabelStot->setObjectName(QStringLiteral("LabelStot"));
  LabelStot->setBuddy(EditRealStot);
  ButtonSave = new QPushButton(Text(tpSave, QStringLiteral("&Salvaţi în fişier")), this);
  ButtonSave->setObjectName(QStringLiteral("ButtonSave"));
  ButtonSave->setIcon(QIcon(gridmenu::ProgramImage(QStringLiteral("SaveFile"), 16, false, devicePixelRatioF())));
  ButtonExit = new QPushButton(Text(tpExit, QStringLiteral("&Ieşire")), this);
  ButtonExit->setObjectName(QStringLiteral("ButtonExit"));
  ButtonExit->setIcon(QIcon(gridmenu::ProgramImage(QStringLiteral("Exit"), 16, false, devicePixelRatioF())));
}

// The bottom panel: the options, the total, the logo and the buttons.
QWidget* TFormTabParc::BuildBottomPanel() {
  auto* panelBtn = new QWidget(this);
  panelBtn->setObjectName(QStringLiteral("PanelBtn"));
  auto* panelOpt = new QWidget(panelBtn);
  panelOpt->setObjectName(QStringLiteral("PanelOptGrid"));
  auto* opt = new QVBoxLayout(panelOpt);
  opt->setContentsMargins(0, 0, 0, 0);
  auto* decRow = new QHBoxLayout;
  decRow->addWidget(SpinEditUMNrZecSupr);
  decRow->addWidget(LabelUMNrZecSupr);
  decRow->addStretch();
  opt->addLayout(decRow);
  opt->addWidget(CheckBoxUseZoomSelParc);
  auto* panelStot = new QWidget(panelBtn);
  panelStot->setObjectName(QStringLiteral("PanelStot"));
  auto* stot = new QHBoxLayout(panelStot);
  stot->setContentsMargins(0, 0, 0, 0);
  stot->addWidget(LabelStot);
  stot->addWidget(EditRealStot);
  ImageSigla = new frame::TImageSigla(panelBtn);
  ImageSigla->setObjectName(QStringLiteral("ImageSigla"));
  ImageSigla->setCursor(Qt::PointingHandCursor);
  ImageSigla->setToolTip(frame::LangFile().Loaded() ? frame::LangFile().GetBtnHint(8)  // the about button's hint
                                                    : QStringLiteral("Despre program"));
  ImageSigla->installEventFilter(this);
  auto* panelAlin = new QWidget(panelBtn);
  panelAlin->setObjectName(QStringLiteral("PanelAlinBtn"));
  auto* alin = new QHBoxLayout(panelAlin);
  alin->setContentsMargins(0, 0, 0, 0);
  alin->addWidget(ButtonExit);
  alin->addWidget(ButtonSave);
  auto* bottom = new QHBoxLayout(panelBtn);
  bottom->setContentsMargins(0, 0, 0, 0);
  bottom->addWidget(panelOpt);
  bottom->addSpacing(12);
  bottom->addWidget(panelStot);
  bottom->addStretch();
  bottom->addWidget(ImageSigla, 0, Qt::AlignVCenter);
  bottom->addStretch();
  bottom->addWidget(panelAlin);
  return panelBtn;
}

// The settings: the options, the folder and filter, the bounds and the
// columns' widths.
void TFormTabParc::ReadIniSettings(int cfgDecimals) {
  TIniFis ini(FFiles.IniFile, true);
  FShowMsgSort = ini.ReadBool(kSection, QStringLiteral("ShowMsgSort"), true);
  SpinEditUMNrZecSupr->setValue(qBound(0, ini.ReadInteger(kSection, QStringLiteral("NrZecSup"), cfgDecimals), 8));
  CheckBoxUseZoomSelParc->setChecked(ini.ReadBool(kSection, QStringLiteral("UseZoomSelParc"), true));
  FInitialDir = ini.ReadString(kSection, QStringLiteral("InitialDir"), QString());
  FFilterIndex = qBound(1, ini.ReadInteger(kSection, QStringLiteral("FilterIndex"), 1), 3);
  TIniRect rect;
  int32_t state = 0;
  ini.ReadFormBounds(kSection, rect, state);
  const int savedDpi = ini.FormDPI() > 0 ? ini.FormDPI() : 96;
  for (int c = 1; c <= 3; ++c) {
    const int w = ini.ReadInteger(kSection, QStringLiteral("GridParc%1").arg(c), 0);
    if (w >= 10 && w <= 4000) XStringGridParc->SetColWidths(c, ui::MulDivScale(w, savedDpi, logicalDpiX()));
  }
  if (rect.Right - rect.Left > 100 && rect.Bottom - rect.Top > 100)
    setGeometry(QRect(QPoint(rect.Left, rect.Top), QPoint(rect.Right - 1, rect.Bottom - 1)));
  else
    ui::PlaceFormOverCad(this, ui::TRect::FromQRect(geometry()));
}

// The window's events.
void TFormTabParc::ConnectWindow() {
  XStringGridParc->OnCellSelected = [this](TXStringGrid*, int col, int row) { ZoomSelectParcel(col, row); };
  connect(CheckBoxUseZoomSelParc, &QCheckBox::toggled, this, [this](bool on) {
    if (on) ZoomSelectParcel(XStringGridParc->Col(), XStringGridParc->Row());
  });
  connect(SpinEditUMNrZecSupr, qOverload<int>(&QSpinBox::valueChanged), this, [this](int) {
    ShowAreas();
    CalcTotalArea();
  });
  connect(ButtonSave, &QPushButton::clicked, this, [this] { ButtonSaveClick(); });
  connect(ButtonExit, &QPushButton::clicked, this, [this] {
    if (coordtables::CloseFindDialog()) return;  // the first press closes the find window only
    close();
  });
}

// The host's hooks: the about box, the questions, the save dialog and the
// CAD's commands.
void TFormTabParc::ConnectHost() {
  ShowAbout = [this] { frame::ShowAboutBox(this); };
  AskSort = [](const QString& text, bool& silence) {
    return MsgSink().ShowMsgCont(false, false, text, false, silence);
  };
  AskSaveFile = [this](const QString& dir, const QString& file, int& filterIndex) {
    return DefaultSaveDialog(this, ButtonSave->text().remove(QChar('&')),
                             {Text(tpRtfFiles, QStringLiteral("Documente RTF (*.rtf)")),
                              Text(tpPdfFiles, QStringLiteral("Documente PDF (*.pdf)")),
                              Text(tpTextFiles, QStringLiteral("Fişiere text (*.txt *.csv)"))},
                             dir, file, filterIndex);
  };
  OnZoomSel = [](quint32 handle) {
    if (!SendCadCmd) return;
    SendCadCmd->AddCmdZoomSelEnt(handle);
    SendCadCmd->Execute();
  };
  OnClosed = [] {
    if (SendCadCmd) {
      SendCadCmd->AddClearCmd();
      SendCadCmd->Execute();
    }
    SendCodeToCad(QString(), 112);
  };
}

TFormTabParc::TFormTabParc(const TTabParcFiles& files, QWidget* parent) : QDialog(parent), FFiles(files) {
  setObjectName(QStringLiteral("FormTabParc"));
  setWindowFlag(Qt::WindowContextHelpButtonHint, false);
  setWindowTitle(QCoreApplication::applicationName() + QStringLiteral(" - ") +
                 Text(tpTitle, QStringLiteral("Tabel parcele")));

  const int cfgDecimals = ReadConfig();      // the configuration
  BuildGrid();                               // the parcels
  BuildSortButtons();
  BuildControls();                           // options, total, buttons
  QWidget* panelBtn = BuildBottomPanel();    // their panel under the grid
  auto* lay = new QVBoxLayout(this);
  lay->addWidget(XStringGridParc, 1);
  lay->addWidget(panelBtn);
  setMinimumSize(780, 320);
  resize(800, 420);
  BuildMenu();
  ReadIniSettings(cfgDecimals);

  // The parcels; a damaged exchange file is refused with its reason.
  if (!ReadTabParcFile(FFiles.ExchFile, FRows, &FReadError)) {
    FRows.clear();
    std::fprintf(stderr, "TBP: %s\n", qPrintable(FReadError));
  }
  FillGrid();
  CalcTotalArea();
  ConnectWindow();
  ConnectHost();
  FBus = BusWindow::Register(QStringLiteral("TFormTabParc"), windowTitle());
}

TFormTabParc::~TFormTabParc() {
  XStringGridParc->Columns(2)->Format = nullptr;
}

void TFormTabParc::BuildMenu() {
  PopupMenuGrid = new QMenu(this);
  PopupMenuGrid->setObjectName(QStringLiteral("PopupMenuGrid"));
  auto add = [this](const QString& name, const QString& text, const QKeySequence& key, const QString& image,
                    std::function<void()> fn) {
    QAction* a = PopupMenuGrid->addAction(text);
    a->setObjectName(name);
    if (!image.isEmpty()) a->setIcon(QIcon(gridmenu::ProgramImage(image, 16, false, devicePixelRatioF())));
    if (fn) connect(a, &QAction::triggered, this, fn);
    else a->setEnabled(false);
    if (!key.isEmpty()) {
      a->setShortcut(key);
      a->setShortcutContext(Qt::WidgetWithChildrenShortcut);
      XStringGridParc->addAction(a);
    }
    return a;
  };
  add(QStringLiteral("Find"), Text(tpFind, QStringLiteral("Căutaţi ...")), QKeySequence(Qt::CTRL | Qt::Key_F),
      QStringLiteral("FindText"), [this] { coordtables::ShowGridFindDialog(XStringGridParc); });
  add(QStringLiteral("FindNext"), Text(tpFindNext, QStringLiteral("Căutaţi următorul ...")), QKeySequence(Qt::Key_F3), {},
      [this] { coordtables::GridFindNext(XStringGridParc); });
  PopupMenuGrid->addSeparator();
  // The table is read-only: cutting, pasting and deleting stay off.
  add(QStringLiteral("CutGrid"), Text(tpCut, QStringLiteral("Decupaţi")), {}, QStringLiteral("Cut"), {});
  add(QStringLiteral("CopyGrid"), Text(tpCopy, QStringLiteral("Copiaţi")), QKeySequence(Qt::CTRL | Qt::Key_C),
      QStringLiteral("Copy"), [this] { XStringGridParc->CopySelectionToClipBoard(); });
  add(QStringLiteral("PasteGrid"), Text(tpPaste, QStringLiteral("Inseraţi")), {}, QStringLiteral("Paste"), {});
  PopupMenuGrid->addSeparator();
  add(QStringLiteral("DeleteGrid"), Text(tpDelete, QStringLiteral("Ştergeţi")), {}, QStringLiteral("Delete"), {});
  PopupMenuGrid->addSeparator();
  add(QStringLiteral("SelectallGrid"), Text(tpSelectAll, QStringLiteral("Selectaţi tot")), QKeySequence(Qt::CTRL | Qt::Key_A),
      {}, [this] { XStringGridParc->SelectAllCells(); });
  XStringGridParc->PopupMenu = PopupMenuGrid;
  XStringGridParc->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(XStringGridParc, &QWidget::customContextMenuRequested, this,
          [this](const QPoint& p) { PopupMenuGrid->popup(XStringGridParc->mapToGlobal(p)); });
}

// Column 1's object holds the parcel's handle, column 2's the parcel's index
// in the list read, so that the areas follow a new number of decimals in
// any order of the rows.
void TFormTabParc::FillGrid() {
  XStringGridParc->SetRowCount(int(std::max<qsizetype>(1, FRows.size())) + 1);
  for (int c = 1; c <= 3; ++c) XStringGridParc->SetCells(c, 1, QString());
  for (int i = 0; i < FRows.size(); ++i) {
    const TTabParcRow& r = FRows.at(i);
    XStringGridParc->SetCells(1, i + 1, r.nr);
    XStringGridParc->SetObjects(1, i + 1, TCellObject::Int(intptr_t(r.handle)));
    XStringGridParc->SetObjects(2, i + 1, TCellObject::Int(i));
    XStringGridParc->SetCells(3, i + 1, r.owner);
  }
  for (int c = 1; c <= 3; ++c) XStringGridParc->SetObjects(c, 0, TCellObject::Int(0));
  ShowAreas();
}

void TFormTabParc::ShowAreas() {
  const int dec = SpinEditUMNrZecSupr->value();
  FAreaFormat->SetCellFormatReal(dec, -3.4e38, 3.4e38);
  for (int row = 1; row < XStringGridParc->RowCount(); ++row) {
    const TCellObject o = XStringGridParc->Objects(2, row);
    if (o.kind != TCellObject::Integer || o.value < 0 || o.value >= FRows.size()) continue;
    XStringGridParc->SetCells(2, row, DisplayedArea(FRows.at(int(o.value)).area, dec));
  }
  XStringGridParc->viewport()->update();
}

QList<TTabParcRow> TFormTabParc::GridRows() const {
  QList<TTabParcRow> rows;
  for (int row = 1; row < XStringGridParc->RowCount(); ++row) {
    const TCellObject o = XStringGridParc->Objects(2, row);
    if (o.kind != TCellObject::Integer || o.value < 0 || o.value >= FRows.size()) continue;
    rows.append(FRows.at(int(o.value)));
  }
  return rows;
}

QString TFormTabParc::TotalText() const {
  return DisplayedArea(QString::number(FTotal, 'g', 17), SpinEditUMNrZecSupr->value());
}

void TFormTabParc::CalcTotalArea() {
  // The sum of what the grid shows, read back from its cells.
  double total = 0;
  if (!XStringGridParc->IsEmpty())
    for (int row = 1; row < XStringGridParc->RowCount(); ++row) total += NumberOf(XStringGridParc->Cells(2, row));
  FTotal = total;
  EditRealStot->setText(TotalText() + QChar(' ') + FUnit);
}

bool TFormTabParc::SortMark(int col) const {
  if (col < 1 || col > 3) return false;
  const TCellObject o = XStringGridParc->Objects(col, 0);
  return o.kind == TCellObject::Integer && o.value != 0;
}

void TFormTabParc::SortByColumn(int col) {
  if (col < 1 || col > 3 || FRows.isEmpty() || !XStringGridParc->Columns(col)->Enabled() ||
      XStringGridParc->ColIsEmpty(col))
    return;
  const bool ascending = !SortMark(col);
  if (FShowMsgSort) {
    XStringGridParc->SelectCol(col);
    const QString caption = XStringGridParc->Columns(col)->Caption().replace(QChar('\n'), QChar(' '));
    QString q = frame::LangFile().FileName().isEmpty() ? QString() : frame::LangFile().GetTxtMsgConfirm(ascending ? 532 : 533, caption);
    if (q.isEmpty())
      q = Text(ascending ? tpAskAsc : tpAskDesc,
               ascending ? QStringLiteral("Sortaţi tabelul crescător după coloana „...”?")
                         : QStringLiteral("Sortaţi tabelul descrescător după coloana „...”?"))
              .replace(QStringLiteral("..."), caption);
    bool silence = false;
    if (AskSort(q, silence) != mrYes) return;
    FShowMsgSort = !silence;
    if (silence) IniWriteValue(FFiles.IniFile, kSection, QStringLiteral("ShowMsgSort"), false);
  }
  const TColSortType kind = col == 1 ? cstTextAndNumberWithPer : col == 2 ? cstNumber : cstText;
  XStringGridParc->SortTable(col, -1, kind, cstNone, ascending, true);
  for (int c = 1; c <= 3; ++c)
    if (c != col) XStringGridParc->SetObjects(c, 0, TCellObject::Int(0));
  XStringGridParc->SetObjects(col, 0, TCellObject::Int(ascending ? 1 : 0));
  XStringGridParc->viewport()->update();
  CalcTotalArea();
}

void TFormTabParc::ZoomSelectParcel(int col, int row) {
  if (!CheckBoxUseZoomSelParc->isChecked() || col != 1 || row < 1 || row >= XStringGridParc->RowCount()) return;
  const TCellObject o = XStringGridParc->Objects(1, row);
  if (o.kind != TCellObject::Integer) return;
  const quint32 h = quint32(o.value);
  if (h > 0 && OnZoomSel) OnZoomSel(h);
}

bool TFormTabParc::SaveToFile(const QString& fileName) {
  const QString ext = QFileInfo(fileName).suffix().toLower();
  const int dec = SpinEditUMNrZecSupr->value();
  const QList<TTabParcRow> rows = GridRows();
  QString why;
  if (ext == QLatin1String("rtf") || ext == QLatin1String("pdf")) {
    TTabParcDoc doc;
    doc.Title = Text(tpTitle, QStringLiteral("Tabel parcele"));
    for (int c = 0; c < 3; ++c) doc.Captions[c] = XStringGridParc->Columns(c + 1)->Caption();
    doc.TotalLabel = LabelStot->text();
    doc.TotalText = EditRealStot->text();
    doc.Unit = FUnit;
    doc.TotalText.chop(FUnit.size() + 1);  // the box shows the unit after a blank; the document right after
    doc.WriteHeader = FWriteHeader;
    doc.FillHeader = FFillHeader;
    const QByteArray rtf = TabParcRtf(rows, dec, doc);
    if (ext == QLatin1String("pdf")) {
      bool createError = false;
      QString reason;
      if (!documents::RtfBufferToPdf(rtf, fileName, true, {}, createError, &reason))
        why = QStringLiteral("%1: PDF: %2").arg(fileName, reason);
    } else if (const TSaveResult r = SaveFileSafely(fileName, rtf); !r) {
      why = r.Reason;
    }
  } else if (const TSaveResult r = SaveFileSafely(fileName, TabParcTextFile(rows, dec, FCsvSep, LabelStot->text())); !r) {
    why = r.Reason;
  }
  if (why.isEmpty()) return true;
  const QString text = Text(tpSaveFailed, QStringLiteral("Tabelul nu s-a putut salva:")) + QChar(' ') + why;
  std::fprintf(stderr, "TBP: %s\n", qPrintable(text));
  MsgSink().ShowErrMsg(text, true, false, true);
  return false;
}

void TFormTabParc::ButtonSaveClick() {
  coordtables::CloseFindDialog();
  if (FRows.isEmpty() || XStringGridParc->IsEmpty() || !AskSaveFile) return;
  int kind = FFilterIndex;
  const QString fn = AskSaveFile(FInitialDir, FInitialFN, kind);
  if (fn.isEmpty()) return;
  FInitialFN = fn;
  FFilterIndex = qBound(1, kind, 3);
  SaveToFile(fn);
}

void TFormTabParc::WriteSettings() {
  for (int attempt = 1; attempt <= kSettingsTries; ++attempt) {
    TIniFis ini(FFiles.IniFile, false);
    const QRect g = geometry();
    ini.WriteFormBounds(kSection, logicalDpiX(), TIniRect{g.left(), g.top(), g.right() + 1, g.bottom() + 1}, 0);
    for (int c = 0; c < 4; ++c)
      ini.WriteInteger(kSection, QStringLiteral("GridParc%1").arg(c), XStringGridParc->ColWidths(c));
    ini.WriteInteger(kSection, QStringLiteral("NrZecSup"), SpinEditUMNrZecSupr->value());
    ini.WriteBool(kSection, QStringLiteral("UseZoomSelParc"), CheckBoxUseZoomSelParc->isChecked());
    ini.WriteBool(kSection, QStringLiteral("ShowMsgSort"), FShowMsgSort);
    ini.WriteString(kSection, QStringLiteral("InitialDir"), FInitialDir);
    ini.WriteInteger(kSection, QStringLiteral("FilterIndex"), FFilterIndex);
    if (ini.UpdateFile()) return;
    if (attempt == kSettingsTries) {
      const QString why = Text(tpSettingsFailed, QStringLiteral("Setările tabelului nu s-au putut scrie:")) + QChar(' ') +
                          ini.LastSaveResult().Reason;
      std::fprintf(stderr, "TBP: %s\n", qPrintable(why));
      MsgSink().ShowErrMsg(why, true, false, false);
    }
  }
}

void TFormTabParc::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  if (FDpi == 0) FDpi = logicalDpiX();
  ui::FollowScreenResolution(this, [this] { ApplyDpi(); });
}

// Another screen or resolution: the column widths and pictures follow it.
void TFormTabParc::ApplyDpi() {
  const int dpi = logicalDpiX();
  if (FDpi > 0 && dpi != FDpi)
    for (int c = 0; c < 4; ++c) XStringGridParc->SetColWidths(c, ui::MulDivScale(XStringGridParc->ColWidths(c), FDpi, dpi));
  FDpi = dpi;
  const qreal dpr = devicePixelRatioF();
  ButtonSave->setIcon(QIcon(gridmenu::ProgramImage(QStringLiteral("SaveFile"), 16, false, dpr)));
  ButtonExit->setIcon(QIcon(gridmenu::ProgramImage(QStringLiteral("Exit"), 16, false, dpr)));
  XStringGridParc->viewport()->update();
}

void TFormTabParc::closeEvent(QCloseEvent* e) {
  if (!FClosed) {
    FClosed = true;
    coordtables::CloseFindDialog();
    XStringGridParc->ForceToStopCellEditing();
    WriteSettings();
    if (OnClosed) OnClosed();
  }
  QDialog::closeEvent(e);
}

// The logo: the find window goes, then the about box opens.
bool TFormTabParc::eventFilter(QObject* o, QEvent* e) {
  if (o == ImageSigla && e->type() == QEvent::MouseButtonRelease) {
    auto* m = static_cast<QMouseEvent*>(e);
    if (m->button() == Qt::LeftButton && ImageSigla->rect().contains(m->position().toPoint())) {
      coordtables::CloseFindDialog();
      if (ShowAbout) ShowAbout();
      return true;
    }
  }
  return QDialog::eventFilter(o, e);
}

void TFormTabParc::keyPressEvent(QKeyEvent* e) {
  if (e->key() == Qt::Key_F1) {
    frame::ShowHelpTopic(frame::LangFile().ChmFile(), QStringLiteral("TabParc"), QStringLiteral(".htm"));
    return;
  }
  if (e->key() == Qt::Key_Escape) {
    if (coordtables::CloseFindDialog()) return;
    close();
    return;
  }
  QDialog::keyPressEvent(e);
}

int RunTabParc(frame::RunValues& values) {
  (void)values;
  const frame::ProgramPaths paths = frame::DerivePaths(QCoreApplication::applicationFilePath());
  TTabParcFiles files{paths.iniFileName, paths.exchFileName, paths.cfgFileName, paths.caleProg};
  SendCadCmd = std::make_unique<TSendCadCmd>();
  TFormTabParc form(files);
  SetCadLinkMainWindow(form.BusHandle());
  form.exec();
  SendCadCmd.reset();
  return 0;
}

}  // namespace plovit::cadastre::gui
