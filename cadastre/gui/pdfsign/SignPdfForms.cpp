#include "SignPdfForms.h"

#include "ConvVal.h"
#include "FctStr.h"
#include "FisUtil.h"
#include "FrmDlgPass.h"
#include "MsgBoxes.h"
#include "HintWindows.h"
#include "IniFonts.h"
#include "MsgVUD.h"
#include "MyIniFis.h"
#include "ProcessFlag.h"
#include "ProgressBarProc.h"
#include "SignPdfObj.h"
#include "SignPdfToken.h"
#include "LangLine.h"
#include "CellEditor.h"
#include "FormPlace.h"
#include "GridCooFiles.h"
#include "PLVDataModule.h"
#include "XStringGrid.h"
#include "XStringGridIni.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QMimeData>
#include <QPushButton>
#include <QMenu>
#include <QMessageBox>
#include <QPointer>
#include <QTextStream>
#include <QTimer>
#include <QToolTip>
#include <QMouseEvent>
#include <QFontMetrics>
#include <QVBoxLayout>
#include <QWhatsThis>
#include <QScreen>
#include <QStyle>

#include <openssl/crypto.h>

#include <algorithm>
#include <cstdio>
#include <functional>

namespace plovit::cadastre::gui {

namespace {
// A picture of the program's set as a button's icon, with its disabled look.
QIcon SignFormsIcon(const QString& name, qreal dpr) {
  QIcon icon;
  icon.addPixmap(gridmenu::ProgramImage(name, 16, false, dpr), QIcon::Normal);
  icon.addPixmap(gridmenu::ProgramImage(name, 16, true, dpr), QIcon::Disabled);
  return icon;
}
}  // namespace

namespace {

bool SignFormsHeadless() {
  const QString p = QGuiApplication::platformName();
  return p == QLatin1String("offscreen") || p == QLatin1String("minimal");
}

const QString kSignFormsSection = QStringLiteral("FormSignPdfFiles setting");
const QString kSignFormsGridKey = QStringLiteral("GridFiles");

// Without a display a message goes to stderr: nothing waits for a click.
bool SignFormsToStderr(const QString& text) {
  if (!SignFormsHeadless()) return false;
  if (!text.isEmpty()) std::fprintf(stderr, "Plovit: %s\n", text.toLocal8Bit().constData());
  return true;
}

// The error of a refused signing check (the numbers of the signing back end).
void SignFormsErr(int no, const QString& text, const QString& name) {
  const QString msg = no == 0    ? text
                      : no > 0   ? cadastre::GetMsgVUD(3034 + no, text, name)
                      : no == -1 ? cadastre::GetMsgVUD(3045)
                                 : QString();
  if (!SignFormsToStderr(msg)) cadastre::ShowSignErrMsg(no, text, name);
}

// The end of a run that left files unsigned: the device's fault when there
// was one, then every unsigned file with why.
void SignFormsUnsigned(const documents::TPdfSign& signer, const QStringList& why, const QString& name) {
  QString text = signer.HasError() ? signer.ErrorStr() : QString();
  if (!why.isEmpty()) {
    if (!text.isEmpty()) text += QStringLiteral("\n");
    text += LangLine(9679, "Fişierele care nu au fost semnate:") + QStringLiteral("\n") + why.join(QStringLiteral("\n"));
  }
  SignFormsErr(signer.HasError() ? signer.ErrorNo() : 0, text, name);
}

void SignFormsMsg(int number, const QString& arg) {
  if (!SignFormsToStderr(cadastre::GetMsgVUD(number, arg))) cadastre::ShowMsgVUD(number, arg);
}

}  // namespace

TSignFormsTexts& SignFormsTexts() {
  static TSignFormsTexts t;
  return t;
}

void InstallSignPasswordDialog() {
  documents::SetAskPasswordDlg([](const QString& user, QString& password) {
    if (SignFormsHeadless()) {
      std::fputs("Plovit: the certificate's password cannot be asked without a display; nothing is signed.\n",
                 stderr);
      return false;
    }
    return ui::DlgPass(QApplication::activeWindow(), true, user, password);
  });
  // The PIN of a USB device: asked once a run, handed to the device and
  // wiped; a note of the tries left is said first.
  documents::SignTokenSetPinPrompt([](const QString& token, const QString& note, QByteArray& pin) {
    if (SignFormsHeadless()) {
      std::fprintf(stderr, "Plovit: %s\n",
                   LangLine(9680, "PIN-ul dispozitivului Token nu poate fi cerut fără ecran: nu se semnează nimic.")
                       .toLocal8Bit()
                       .constData());
      return false;
    }
    // The PIN dialog says the device and what it reports of the tries left,
    // and does not close on an empty PIN.
    QString typed;
    const bool ok = ui::DlgPin(QApplication::activeWindow(), token, note, typed);
    pin = typed.toUtf8();
    if (!typed.isEmpty()) OPENSSL_cleanse(typed.data(), size_t(typed.size()) * sizeof(QChar));
    typed.clear();
    return ok;
  });
  // A device with its own PIN pad: the program asks nothing and says, while
  // the device waits, that the PIN is typed on the pad.
  documents::SignTokenSetPadNotice([](const QString& token, bool show) {
    static QPointer<QMessageBox> box;
    const QString text =
        LangLine(9799, "Introduceţi PIN-ul pe tastatura dispozitivului Token „%1”.").arg(token);
    if (SignFormsHeadless()) {
      if (show) std::fprintf(stderr, "Plovit: %s\n", text.toLocal8Bit().constData());
      return;
    }
    if (!show) {
      if (box) box->deleteLater();
      box = nullptr;
      return;
    }
    box = new QMessageBox(QMessageBox::Information, SignFormsTexts().Caption, text, QMessageBox::NoButton,
                          QApplication::activeWindow());
    box->setObjectName(QStringLiteral("MessagePinPad"));
    box->setWindowModality(Qt::NonModal);
    box->show();
  });
}

const QStringList& SignKindCaptions() {
  static const QStringList c = {
      QString::fromUtf8("Anexa PAD"),        QString::fromUtf8("Documentaţie sporadic"),
      QString::fromUtf8("Fişa de date"),     QString::fromUtf8("Opisul alfabetic"),
      QString::fromUtf8("Registrul cadastral"), QString::fromUtf8("Alte documente")};
  return c;
}

documents::TTypeDocSign SignKindFromCaption(const QString& caption) {
  // The kind may be typed, pasted or replaced in the grid: any letter case
  // names the same kind (and so the same placement of the signature).
  const QStringList& kinds = SignKindCaptions();
  for (int i = 0; i < kinds.size(); ++i)
    if (kinds[i].compare(caption, Qt::CaseInsensitive) == 0) return documents::TTypeDocSign(i);
  return documents::tdsAlteDoc;
}

QString GuessSignKindCaption(const QString& fileName) {
  const QString n = QFileInfo(fileName).completeBaseName();
  const QString u = QString::fromLatin1(UnicodeToAscii(n)).toUpper();
  documents::TTypeDocSign k = documents::tdsAlteDoc;
  bool isInt = false;
  const qlonglong v = n.toLongLong(&isInt);
  if (n.contains(QLatin1String("PAD")))
    k = documents::tdsPAD;
  else if (u.startsWith(QLatin1String("DOCUMENTATIE")))
    k = documents::tdsDocSporadic;
  else if (isInt && v >= 1)
    k = documents::tdsFisaDate;
  else if (u.contains(QLatin1String("OPIS")) && u.contains(QLatin1String("ALFABETIC")))
    k = documents::tdsOpisAlfa;
  else if (u.contains(QLatin1String("REGISTRU")) && u.contains(QLatin1String("CADASTRAL")))
    k = documents::tdsRegCad;
  return SignKindCaptions().at(int(k));
}

QStringList GatherCmdSignFiles(const QString& fileParam, const QString& startDir) {
  QStringList list;
  const QFileInfo fi(fileParam);
  if (fi.isFile() && fi.suffix().compare(QLatin1String("pdf"), Qt::CaseInsensitive) != 0 &&
      !IsFileInUse(fileParam, faReadWriteExcl, false)) {
    QFile f(fileParam);
    if (f.open(QIODevice::ReadOnly | QIODevice::Text)) {
      QTextStream in(&f);
      while (!in.atEnd()) {
        const QString line = in.readLine().trimmed();
        if (!line.isEmpty()) list << line;
      }
    }
  } else {
    QString dir = fi.path();
    if (fileParam.indexOf('/') < 0) dir = startDir;
    FindFilesMask(dir, fi.fileName(), false, list);
  }
  ListKeepFileExts(list, {QStringLiteral(".PDF")});
  return list;
}

int SignCmdFiles(const TGenValueOptVUD& opts, const QStringList& files, const QString& kindCode,
                 TProgressProc* progress, bool* refused) {
  if (refused) *refused = false;
  const documents::TPersSignInfo& ps = opts.PersAut.PersSign;
  if (!ps.HasOperSign() || files.isEmpty()) return 0;
  const QString name = opts.PersAut.GetNumePrenumePers(false);
  int no = -1;
  QString text;
  if (!documents::CheckSignSettings(ps, name, no, text)) {
    SignFormsErr(no, text, name);
    if (refused) *refused = true;
    return 0;
  }
  if (!documents::SignPdfReady) return 0;
  ProcessRunning = true;
  int signedCount = 0;
  {
    documents::TPdfSign signer(ps, opts.DocsSign, progress);
    for (const QString& f : files)
      if (QFileInfo(f).isFile()) signer.AddPdfFile(f, kindCode);
    if (signer.HasError()) {
      // The device refused the run before the first file (the PIN, the
      // key): said, nothing signed.
      SignFormsErr(signer.ErrorNo(), signer.ErrorStr(), name);
      if (refused) *refused = true;
    } else {
      if (auto* bar = dynamic_cast<ui::TProgressBarProc*>(progress))
        bar->InitProces(quint32(signer.CountFiles()), 0, true);
      signedCount = signer.SignFiles();
      if (auto* bar = dynamic_cast<ui::TProgressBarProc*>(progress)) bar->GoToFinalProces();
      // Every file the run did not sign is named with why, and the run fails.
      if (signer.HasError() || !signer.NotSigned().isEmpty()) {
        SignFormsUnsigned(signer, signer.NotSignedWhy(), name);
        if (refused) *refused = true;
      }
    }
  }
  ProcessRunning = false;
  return signedCount;
}

// ---------------------------------------------------------------------------

TFormCmdSignPdfFiles::TFormCmdSignPdfFiles(const QString& fileParam, const QString& kindCode,
                                           const QString& startDir, const QString& optionsFile, QWidget* parent)
    : QDialog(parent), FFileParam(fileParam), FKindCode(kindCode), FStartDir(startDir) {
  setObjectName(QStringLiteral("FormCmdSignPdfFiles"));
  setWindowTitle(SignFormsTexts().CmdCaption);
  setWindowFlags(Qt::Dialog | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
  FGenValueOptVUD.ReadFromIniFile(optionsFile);
  FGenValueOptVUD.SetToGeneralUse(0);
  auto* lay = new QVBoxLayout(this);
  ProgressBarProcAct = new ui::TProgressBarProc(this);
  ProgressBarProcAct->setObjectName(QStringLiteral("ProgressBarProcAct"));
  ProgressBarProcAct->setMinimumWidth(353);
  lay->addWidget(ProgressBarProcAct);
  TimerActivate = new QTimer(this);
  TimerActivate->setObjectName(QStringLiteral("TimerActivate"));
  TimerActivate->setInterval(100);
  TimerActivate->setSingleShot(true);
  connect(TimerActivate, &QTimer::timeout, this, &TFormCmdSignPdfFiles::TimerActivateTimer);
}

TFormCmdSignPdfFiles::~TFormCmdSignPdfFiles() = default;

void TFormCmdSignPdfFiles::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  TimerActivate->start();
}

void TFormCmdSignPdfFiles::closeEvent(QCloseEvent* e) {
  if (FRunning) {
    ProcessRunning = false;
    e->ignore();
    return;
  }
  QDialog::closeEvent(e);
}

void TFormCmdSignPdfFiles::TimerActivateTimer() {
  TimerActivate->stop();
  if (FGenValueOptVUD.PersAut.PersSign.HasOperSign()) {
    FRunning = true;
    FSigned = SignCmdFiles(FGenValueOptVUD, GatherCmdSignFiles(FFileParam, FStartDir), FKindCode, ProgressBarProcAct,
                          &FRefused);
    FRunning = false;
  } else {
    // No signer chosen in the documentation options: nothing can be signed,
    // and the run says so (on stderr too) instead of ending as if it had.
    const QString why = cadastre::GetWarningVUD(600);
    if (!SignFormsToStderr(why)) {
      std::fprintf(stderr, "Plovit: %s\n", why.toLocal8Bit().constData());
      cadastre::ShowWarningVUD(600);
    }
    FRefused = true;
  }
  QApplication::restoreOverrideCursor();
  accept();
}

// ---------------------------------------------------------------------------

TFormSignPdfFiles::TFormSignPdfFiles(const QString& optionsFile, const QString& settingsFile, QWidget* parent)
    : QDialog(parent), FOptionsFile(optionsFile), FSettingsFile(settingsFile) {
  setObjectName(QStringLiteral("FormSignPdfFiles"));
  setWindowTitle(QCoreApplication::applicationName() + QStringLiteral(" - ") + SignFormsTexts().Caption);
  setWindowFlag(Qt::WindowContextHelpButtonHint, true);
  setAcceptDrops(true);
  // The shared colour hint that tells the count of a run (and the program's
  // hint window for the controls).
  ui::CreateColorHintWindow(this);
  FGenValueOptVUD.ReadFromIniFile(optionsFile);
  FGenValueOptVUD.SetToGeneralUse(0);
  auto* lay = new QVBoxLayout(this);
  auto* tools = new QHBoxLayout;
  const TSignFormsTexts& tx = SignFormsTexts();
  auto* title = new QLabel(tx.ListTitle, this);
  title->setObjectName(QStringLiteral("LabelListStr"));
  ToolButtonOptVUD = new QPushButton(tx.Options, this);
  ToolButtonOptVUD->setToolTip(tx.OptionsHint);
  ToolButtonOptVUD->setObjectName(QStringLiteral("ToolButtonOptVUD"));
  ToolButtonOptVUD->hide();  // shown once the settings can be opened
  ButtonAdd = new QPushButton(tx.Add, this);
  ButtonAdd->setObjectName(QStringLiteral("ToolButtonAddRow"));
  ButtonAdd->setToolTip(tx.AddHint);
  ButtonDelRow = new QPushButton(QStringLiteral("−"), this);
  ButtonDelRow->setObjectName(QStringLiteral("ToolButtonDelRow"));
  ButtonDelRow->setToolTip(tx.DelRowHint);
  FCheckAllOther = new QCheckBox(tx.AllOther, this);
  FCheckAllOther->setObjectName(QStringLiteral("CheckBoxUseAlteDocForAll"));
  tools->addWidget(title);
  tools->addStretch();
  tools->addWidget(ToolButtonOptVUD);
  tools->addWidget(ButtonAdd);
  tools->addWidget(ButtonDelRow);
  lay->addLayout(tools);
  // The files: the numbering column, the file, its kind from a list.
  FGrid = new TXStringGrid(this);
  FGrid->setObjectName(QStringLiteral("XStringGridFiles"));
  FGrid->SetColCount(3);
  FGrid->SetRowCount(2);
  FGrid->SetFixedCols(1);
  FGrid->SetFixedRows(1);
  FGrid->Options |= goEditing;
  FGrid->OptionsEx = goExImmediateEditMode | goExUsePasteDelimCharTab | goExHilightColTitle | goExHilightRow;
  // The numbering column keeps its own width (the numbering only widens it
  // for numbers it cannot hold).
  FGrid->SetColWidths(0, ui::ScaleToFormDpi(this, 28));
  FGrid->SetNumberingForCol(0);
  FGrid->Columns(0)->Alignment = plovit::taCenter;
  const QString heads[3] = {QString(), tx.ColFile, tx.ColKind};
  const int widths[3] = {28, 560, 160};
  for (int c = 1; c < 3; ++c) {
    FGrid->SetCells(c, 0, heads[c]);
    FGrid->Columns(c)->SetCaption(heads[c]);
    FGrid->SetColWidths(c, ui::ScaleToFormDpi(this, widths[c]));
  }
  FKindEditor = std::make_unique<TComboCellEditor>(this);
  FKindEditor->Name = QStringLiteral("ComboCellEditorDocType");
  FKindEditor->SetItems(SignKindCaptions());
  FGrid->Columns(2)->SetEditor(FKindEditor.get());
  FGrid->setAcceptDrops(false);
  // Over a file name cut by its column the mouse shows the whole name; a
  // click on the cells hides the colour hint.
  FGrid->viewport()->setMouseTracking(true);
  FGrid->viewport()->installEventFilter(this);
  lay->addWidget(FGrid);
  BuildGridMenu();
  auto* note = new QLabel(tx.Note, this);
  note->setObjectName(QStringLiteral("LabelNote"));
  note->setWordWrap(true);
  lay->addWidget(note);
  lay->addWidget(FCheckAllOther);
  ProgressBarProcOper = new ui::TProgressBarProc(this);
  ProgressBarProcOper->setObjectName(QStringLiteral("ProgressBarProcOper"));
  ProgressBarProcOper->hide();
  lay->addWidget(ProgressBarProcOper);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  ButtonSign = new QPushButton(tx.Sign, this);
  ButtonSign->setObjectName(QStringLiteral("ButtonSign"));
  ButtonSign->setToolTip(tx.SignHint);
  ButtonClose = new QPushButton(tx.Close, this);
  ButtonClose->setObjectName(QStringLiteral("ButtonClose"));
  ButtonClose->setToolTip(tx.CloseHint);
  ButtonClose->setDefault(true);
  ButtonClose->setIcon(SignFormsIcon(QStringLiteral("Exit"), devicePixelRatioF()));
  // While a run shows the hourglass, the pointer over Close (Cancel then) is
  // the normal one.
  ButtonClose->installEventFilter(this);
  buttons->addWidget(ButtonSign);
  buttons->addWidget(ButtonClose);
  lay->addLayout(buttons);
  // The program's fonts: the window font for the form (and the controls
  // that take their parent's), the table font at the options size for the
  // grid, the options font for the box and, italic, for the note.
  const frame::TIniFonts& fonts = frame::IniFonts();
  QFont winFont = font();
  fonts.SetFontToWin(winFont);
  setFont(winFont);
  FGrid->SetFontInGrid(fonts.tabFontName, fonts.optFontSize, fonts.optFontSize, 0);
  QFont optFont = FCheckAllOther->font();
  fonts.SetFontToOpt(optFont);
  FCheckAllOther->setFont(optFont);
  optFont.setItalic(true);
  note->setFont(optFont);
  connect(ButtonDelRow, &QPushButton::clicked, this, [this] { ToolButtonDelRowClick(); });
  FGrid->OnCellSelected = [this](TXStringGrid*, int, int) { UpdateButtons(); };
  FGrid->OnExit = [this](TXStringGrid*) { UpdateButtons(); };
  FGrid->OnEndReplaceText = [this](TXStringGrid*, const TGridCoordArray&) { UpdateButtons(); };
  connect(FCheckAllOther, &QCheckBox::toggled, this, [this](bool all) {
    // Every file as other documents: the kind column is shown disabled.
    FGrid->Columns(2)->SetEnabled(!all);
    FGrid->Columns(2)->SetEditor(all ? nullptr : FKindEditor.get());
    FGrid->viewport()->update();
  });
  connect(ButtonSign, &QPushButton::clicked, this, &TFormSignPdfFiles::ButtonSignClick);
  connect(ButtonClose, &QPushButton::clicked, this, [this] {
    if (FStopSign)
      CancelRun();
    else
      close();
  });
  connect(ButtonAdd, &QPushButton::clicked, this, [this] {
    ui::HideColorHint();
    const QStringList files = QFileDialog::getOpenFileNames(this, SignFormsTexts().OpenTitle, FInitialDir,
                                                            SignFormsTexts().OpenFilter);
    AddFilesToGrid(files);
  });
  connect(ToolButtonOptVUD, &QPushButton::clicked, this, &TFormSignPdfFiles::ToolButtonOptVUDClick);
  // The window's own size shows the three columns whole; it stands, fitted to
  // the monitor, until a place is kept in the settings file.
  {
    int columns = 0;
    for (int c = 0; c < FGrid->ColCount(); ++c) columns += FGrid->ColWidths(c);
    const QMargins m = lay->contentsMargins();
    const int chrome = m.left() + m.right() + 2 * FGrid->frameWidth() +
                       FGrid->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, FGrid);
    resize(std::max(columns + chrome + ui::ScaleToFormDpi(this, 8), sizeHint().width()),
           ui::ScaleToFormDpi(this, 420));
  }
  ReadPlacement();
  UpdateButtons();
}

// The window's place and size, the column widths, the box and the folder
// of the files from the settings file; without a kept place, the window's
// own size within its monitor's work area.
void TFormSignPdfFiles::ReadPlacement() {
  bool placed = false;
  // The window's place and size from the settings file.
  if (!FSettingsFile.isEmpty()) {
    TIniFis ini(FSettingsFile, true);
    TIniRect r;
    int32_t state = 0;
    const bool stored = ini.SectionExists(kSignFormsSection);
    if (stored) ini.ReadFormBounds(kSignFormsSection, r, state);
    const int now = ui::FormDpi(this);
    const int saved = stored && ini.FormDPI() > 0 ? ini.FormDPI() : now;
    if (r.Right > r.Left && r.Bottom > r.Top) {
      ui::TRect rect = ui::TRect::Bounds(r.Left, r.Top, MulDiv(r.Right - r.Left, now, saved),
                                         MulDiv(r.Bottom - r.Top, now, saved));
      ui::PlaceFormAtRect(this, state == 2 ? ui::TWindowState::wsMaximized : ui::TWindowState::wsNormal, rect);
      placed = true;
    } else {
      // The size alone, as earlier versions kept it.
      const int w = ini.ReadInteger(kSignFormsSection, QStringLiteral("Width"), 0);
      const int h = ini.ReadInteger(kSignFormsSection, QStringLiteral("Height"), 0);
      if (w > 100 && h > 100) resize(w, h);
    }
    // The column widths, scaled to this screen; the numbering column keeps its own.
    if (stored) {
      TXStringGridColumns cols(FGrid);
      ini.ReadIntItems(kSignFormsSection, kSignFormsGridKey, now, saved, cols, 0);
    }
    // "AllOtherDocs": the key of the box in earlier settings files.
    FCheckAllOther->setChecked(ini.ReadBool(kSignFormsSection, QStringLiteral("UseAlteDocForAll"),
                                            ini.ReadBool(kSignFormsSection, QStringLiteral("AllOtherDocs"), false)));
    FInitialDir = ini.ReadString(kSignFormsSection, QStringLiteral("InitialDir"), QString());
  }
  if (!placed) {
    // Within the monitor's work area, centred there.
    ui::TRect r = ui::FormBounds(this);
    const ui::TMonitor m = ui::MonitorOfRect(r);
    if (m.Valid()) {
      const int w = std::min(r.Width(), m.WorkareaRect.Width()), h = std::min(r.Height(), m.WorkareaRect.Height());
      r = ui::TRect::Bounds(r.Left, r.Top, w, h);
    }
    ui::RestoreFormBounds(this, ui::FitRectToMonitor(r));
    FFitOnShow = true;
  }
}

TFormSignPdfFiles::~TFormSignPdfFiles() {
  ui::HideColorHint();
  ui::FreeColorHintWindow();
  for (int c = 0; c < FGrid->ColCount(); ++c) FGrid->Columns(c)->SetEditor(nullptr);
}

void TFormSignPdfFiles::BuildGridMenu() {
  PopupMenuGrid = new QMenu(this);
  PopupMenuGrid->setObjectName(QStringLiteral("PopupMenuGrid"));
  const TSignFormsTexts& tx = SignFormsTexts();
  const auto item = [this](const char* name, const QString& text, const QKeySequence& key, auto&& fn) {
    QAction* a = PopupMenuGrid->addAction(text);
    a->setObjectName(QLatin1String(name));
    a->setShortcut(key);
    a->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    FGrid->addAction(a);
    connect(a, &QAction::triggered, this, [this, fn] {
      ui::HideColorHint();
      fn();
      FGrid->viewport()->update();
      UpdateButtons();
    });
    return a;
  };
  item("Find", tx.Find, QKeySequence(Qt::CTRL | Qt::Key_F), [this] { coordtables::ShowGridFindDialog(FGrid); });
  item("FindNext", tx.FindNext, QKeySequence(Qt::Key_F3), [this] { coordtables::GridFindNext(FGrid); });
  FReplace = item("Replace", tx.Replace, QKeySequence(Qt::CTRL | Qt::Key_H), [this] { coordtables::ShowGridReplaceDialog(FGrid); });
  PopupMenuGrid->addSeparator();
  // What was cut or copied can be pasted at once, with its key too.
  FCut = item("CutGrid", tx.Cut, QKeySequence(Qt::CTRL | Qt::Key_X), [this] {
    FGrid->CutSelection(true, false);
    FPaste->setEnabled(true);
  });
  FCopy = item("CopyGrid", tx.Copy, QKeySequence(Qt::CTRL | Qt::Key_C), [this] {
    FGrid->CopySelectionToClipBoard();
    FPaste->setEnabled(true);
  });
  FPaste = item("PasteGrid", tx.Paste, QKeySequence(Qt::CTRL | Qt::Key_V), [this] { FGrid->PasteAndSelect(); });
  PopupMenuGrid->addSeparator();
  FDelete = item("DeleteGrid", tx.Delete, QKeySequence(Qt::Key_Delete), [this] { FGrid->ClearSelection(false); });
  PopupMenuGrid->addSeparator();
  item("SelectallGrid", tx.SelectAll, QKeySequence(Qt::CTRL | Qt::Key_A), [this] { FGrid->SelectAllCells(); });
  FGrid->PopupMenu = PopupMenuGrid;
  FGrid->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(FGrid, &QWidget::customContextMenuRequested, this, [this](const QPoint& p) {
    FGrid->ForceToStopCellEditing();
    UpdateGridMenu();
    PopupMenuGrid->popup(FGrid->viewport()->mapToGlobal(p));
  });
  FGrid->OnEnter = [this](TXStringGrid*) {
    ui::HideColorHint();
    UpdateGridMenu();
  };
}

void TFormSignPdfFiles::UpdateGridMenu() {
  if (FStopSign) return;
  FReplace->setEnabled(bool(FGrid->Options & goEditing));
  FCut->setEnabled(FGrid->EnabledToCut());
  FCopy->setEnabled(FGrid->EnabledToCopy());
  FPaste->setEnabled(FGrid->EnabledToPaste());
  FDelete->setEnabled(FGrid->EnabledToDelete());
}

int TFormSignPdfFiles::LastFileRow() const {
  int last = FGrid->RowCount() - 1;
  while (last >= 1 && FGrid->RowIsEmpty(last)) --last;
  return last;
}

void TFormSignPdfFiles::closeEvent(QCloseEvent* e) {
  if (FStopSign) {
    CancelRun();
    e->ignore();
    return;
  }
  ui::HideColorHint();
  coordtables::CloseFindDialog();
  FGrid->ForceToStopCellEditing();
  if (!FSettingsFile.isEmpty()) {
    TIniFis ini(FSettingsFile, false);
    ui::TWindowState state = ui::TWindowState::wsNormal;
    ui::TRect g;
    ui::GetFormPlacement(this, state, g);
    ini.WriteFormBounds(kSignFormsSection, ui::FormDpi(this), TIniRect{g.Left, g.Top, g.Right, g.Bottom},
                        state == ui::TWindowState::wsMaximized ? 2 : 0);
    ini.DeleteKey(kSignFormsSection, QStringLiteral("Width"));
    ini.DeleteKey(kSignFormsSection, QStringLiteral("Height"));
    ini.WriteIntItems(kSignFormsSection, kSignFormsGridKey, TXStringGridColumns(FGrid));
    ini.WriteBool(kSignFormsSection, QStringLiteral("UseAlteDocForAll"), FCheckAllOther->isChecked());
    ini.WriteString(kSignFormsSection, QStringLiteral("InitialDir"), FInitialDir);
    ini.WriteInteger(kSignFormsSection, QStringLiteral("FilterIndex"), 1);  // the one filter
    ini.UpdateFile();  // failures are ignored
  }
  FInClose = true;
  QDialog::closeEvent(e);
  FInClose = false;
}

void TFormSignPdfFiles::reject() {
  if (FStopSign) {
    CancelRun();
    return;
  }
  if (FInClose) {
    QDialog::reject();
    return;
  }
  close();
}

void TFormSignPdfFiles::CancelRun() { ProcessRunning = false; }

void TFormSignPdfFiles::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  if (!FFitOnShow || !screen()) return;
  FFitOnShow = false;
  // The frame, known once shown, stays inside the work area too.
  const QRect area = screen()->availableGeometry();
  const int dw = frameGeometry().width() - width(), dh = frameGeometry().height() - height();
  const int w = std::min(width(), area.width() - dw), h = std::min(height(), area.height() - dh);
  if (w == width() && h == height() && area.contains(frameGeometry())) return;
  resize(w, h);
  move(area.left() + std::max(0, (area.width() - w - dw) / 2), area.top() + std::max(0, (area.height() - h - dh) / 2));
}

void TFormSignPdfFiles::ShowHelp() {
  ui::HideColorHint();
  if (OnHelp) OnHelp(QStringLiteral("SignFiles"));
}

void TFormSignPdfFiles::keyPressEvent(QKeyEvent* e) {
  if (e->key() == Qt::Key_F1 && e->modifiers() == Qt::NoModifier) {
    ShowHelp();
    return;
  }
  QDialog::keyPressEvent(e);
}

bool TFormSignPdfFiles::event(QEvent* e) {
  // The caption's help button opens the topic in place of the pointer mode.
  if (e->type() == QEvent::EnterWhatsThisMode) {
    QWhatsThis::leaveWhatsThisMode();
    ShowHelp();
    return true;
  }
  return QDialog::event(e);
}

QString TFormSignPdfFiles::FileHintAt(const QPoint& p) const {
  int col = -1, row = -1;
  if (!FGrid->MouseToCell(p, col, row) || col != 1 || row < FGrid->FixedRows()) return {};
  const QString text = FGrid->Cells(col, row);
  const QFontMetrics fm(FGrid->Columns(col)->Font);
  return fm.horizontalAdvance(text) + 4 > FGrid->ColWidths(col) ? text : QString();
}

bool TFormSignPdfFiles::eventFilter(QObject* watched, QEvent* e) {
  if (watched == ButtonClose && QApplication::overrideCursor()) {
    if (e->type() == QEvent::Enter) QApplication::changeOverrideCursor(Qt::ArrowCursor);
    else if (e->type() == QEvent::Leave && FStopSign) QApplication::changeOverrideCursor(Qt::WaitCursor);
  }
  // A click on the grid takes the count of the last run away.
  if (e->type() == QEvent::MouseButtonPress && watched == FGrid->viewport()) ui::HideColorHint();
  if (e->type() == QEvent::MouseMove && watched == FGrid->viewport()) {
    const auto* me = static_cast<QMouseEvent*>(e);
    const QString hint = FileHintAt(me->position().toPoint());
    // A new hint replaces the one shown, at the mouse; the same one stays.
    if (hint != FFileHint) {
      FFileHint = hint;
      FGrid->setToolTip(hint);
      QToolTip::hideText();
      if (!hint.isEmpty()) QToolTip::showText(me->globalPosition().toPoint(), hint, FGrid->viewport());
    }
  }
  return QDialog::eventFilter(watched, e);
}

bool TFormSignPdfFiles::CanSign() const {
  // A row counts by its document kind; a kind without a file is said at the run.
  for (int r = 1; r < FGrid->RowCount(); ++r)
    if (!FGrid->Cells(2, r).trimmed().isEmpty()) return true;
  return false;
}

QStringList TFormSignPdfFiles::RowFiles() const {
  QStringList l;
  for (int r = 1; r <= LastFileRow(); ++r) l << FGrid->Cells(1, r);
  return l;
}

QStringList TFormSignPdfFiles::RowKinds() const {
  QStringList l;
  for (int r = 1; r <= LastFileRow(); ++r) l << FGrid->Cells(2, r);
  return l;
}

void TFormSignPdfFiles::UpdateButtons() {
  ButtonSign->setEnabled(!FStopSign && CanSign());
  ButtonAdd->setEnabled(!FStopSign);
  ButtonDelRow->setEnabled(!FStopSign && LastFileRow() >= 1 && FGrid->GetPossibleToDelRow(FGrid->Row()));
  FCheckAllOther->setEnabled(!FStopSign);
}

void TFormSignPdfFiles::ToolButtonDelRowClick() {
  if (FStopSign) return;
  ui::HideColorHint();
  // The selected rows whole, cut without the clipboard (undoable).
  FGrid->FixSelectionToAllCols();
  FGrid->CutSelection(false, false);
  FGrid->SetCol(1);
  UpdateButtons();
}

void TFormSignPdfFiles::AddFilesToGrid(const QStringList& files) {
  if (files.isEmpty()) return;
  FInitialDir = QFileInfo(files.first()).path();
  QStringList list = files;
  ListKeepFileExts(list, {QStringLiteral(".PDF")});
  SortListLogical(list);
  const QStringList have = RowFiles();
  QStringList add;
  for (const QString& f : list)
    if (!have.contains(f) && !add.contains(f)) add << f;
  if (add.isEmpty()) {
    UpdateButtons();
    return;
  }
  // Trailing empty rows go first; the grid keeps its one data row at least.
  const int last = LastFileRow();
  FGrid->SetRowCount(std::max(2, last + 1 + int(add.size())));
  for (int i = 0; i < int(add.size()); ++i) {
    FGrid->SetCells(1, last + 1 + i, add[i]);
    FGrid->SetCells(2, last + 1 + i, GuessSignKindCaption(add[i]));
  }
  FGrid->SetRow(FGrid->RowCount() - 1);
  FGrid->SetCol(1);  // the file of the last row added
  FGrid->viewport()->update();
  UpdateButtons();
}

void TFormSignPdfFiles::DropFilesOnGrid(const QStringList& names) {
  ui::HideColorHint();
  QStringList taken;
  for (const QString& n : names) {
    const QFileInfo fi(n);
    if (fi.isFile())
      taken << fi.absoluteFilePath();
    else if (fi.isDir())
      FindFilesExts(fi.absoluteFilePath(), {}, true, taken);
  }
  if (taken.isEmpty()) return;
  AddFilesToGrid(taken);
  FGrid->setFocus();
  activateWindow();
}

void TFormSignPdfFiles::dragEnterEvent(QDragEnterEvent* e) {
  if (e->mimeData()->hasUrls() && !FStopSign) e->acceptProposedAction();
}

void TFormSignPdfFiles::dropEvent(QDropEvent* e) {
  QStringList names;
  for (const QUrl& u : e->mimeData()->urls())
    if (u.isLocalFile()) names << u.toLocalFile();
  DropFilesOnGrid(names);
  e->acceptProposedAction();
}

void TFormSignPdfFiles::SetOpenSignSettings(std::function<bool(QWidget*)> open) {
  FOpenSignSettings = std::move(open);
  ToolButtonOptVUD->setVisible(bool(FOpenSignSettings));
}

bool TFormSignPdfFiles::ToolButtonOptVUDClick() {
  if (FStopSign || !FOpenSignSettings) return false;
  ui::HideColorHint();
  FGrid->ForceToStopCellEditing();
  if (!FOpenSignSettings(this)) return false;
  // The signer and the placements as the settings saved them.
  FGenValueOptVUD = TGenValueOptVUD();
  FGenValueOptVUD.ReadFromIniFile(FOptionsFile);
  FGenValueOptVUD.SetToGeneralUse(0);
  UpdateButtons();
  return true;
}

void TFormSignPdfFiles::ButtonSignClick() {
  ui::HideColorHint();
  if (!CanSign()) return;
  if (!FGenValueOptVUD.PersAut.PersSign.HasOperSign()) {
    // No signer chosen yet: said, then the settings opened at the signature
    // page; no file is touched until Sign is pressed again.
    if (!SignFormsToStderr(cadastre::GetWarningVUD(600))) cadastre::ShowWarningVUD(600);
    ToolButtonOptVUDClick();
    return;
  }
  const documents::TPersSignInfo& ps = FGenValueOptVUD.PersAut.PersSign;
  ResetOverwriteAll();
  const int n = FGrid->RowCount() - FGrid->FixedRows();  // every data row, empty ones included
  int signedCount = 0;
  FStopSign = true;
  UpdateButtons();
  // While the run selects the row it signs, the grid marks neither the
  // column title nor the current row.
  const unsigned hilight = FGrid->OptionsEx & (goExHilightColTitle | goExHilightRow);
  FGrid->OptionsEx &= ~(goExHilightColTitle | goExHilightRow);
  ButtonClose->setText(SignFormsTexts().Cancel);
  ButtonClose->setToolTip(SignFormsTexts().CancelHint);
  ButtonClose->setIcon(SignFormsIcon(QStringLiteral("StopExec"), devicePixelRatioF()));
  ProgressBarProcOper->show();
  QCoreApplication::processEvents();
  const QString name = FGenValueOptVUD.PersAut.GetNumePrenumePers(false);
  int no = -1;
  QString text;
  if (!documents::CheckSignSettings(ps, name, no, text)) {
    SignFormsErr(no, text, name);
  } else if (documents::SignPdfReady) {
    ProcessRunning = true;
    {
      documents::TPdfSign signer(ps, FGenValueOptVUD.DocsSign, ProgressBarProcOper);
      ProgressBarProcOper->InitProces(quint32(n), 0, true);
      QStringList why;  // each file the run did not sign, with why
      int stoppedAt = 0;
      const bool opened = !signer.HasError();
      if (!opened) SignFormsErr(signer.ErrorNo(), signer.ErrorStr(), name);
      for (int r = 1; opened && r < FGrid->RowCount() && !signer.HasError(); ++r) {
        if (!ProcessRunning) {
          stoppedAt = r;
          break;
        }
        const QString file = FGrid->Cells(1, r);
        if (!QFileInfo(file).isFile()) {
          SignFormsMsg(100, file);
          continue;
        }
        if (OnBeforeFile) OnBeforeFile(r);
        if (!ProcessRunning) {
          stoppedAt = r;
          break;
        }
        if (ProgressBarProcOper->CresteOperProces(1)) ProgressBarProcOper->DoStepIt();
        FGrid->SelectRow(r);
        QCoreApplication::processEvents();
        const documents::TTypeDocSign kind = FCheckAllOther->isChecked()
                                      ? documents::tdsAlteDoc
                                      : SignKindFromCaption(FGrid->Cells(2, r));
        if (signer.SignFile(file, kind)) {
          FGrid->ClearRow(r, false, true, true);
          ++signedCount;
        } else if (signer.HasError()) {
          // The device failed: the run stops; the unsigned files stay in
          // the grid and are named.
          for (int k = r; k < FGrid->RowCount(); ++k)
            if (QFileInfo(FGrid->Cells(1, k)).isFile()) why << documents::SignPdfLeftText(FGrid->Cells(1, k));
        } else {
          why << (signer.LastRefusal().isEmpty() ? documents::SignPdfLeftText(file) : signer.LastRefusal());
        }
      }
      // A Stop leaves the rows it did not reach.
      if (!ProcessRunning && !signer.HasError())
        for (int k = stoppedAt; k > 0 && k < FGrid->RowCount(); ++k)
          if (QFileInfo(FGrid->Cells(1, k)).isFile()) why << documents::SignPdfLeftText(FGrid->Cells(1, k));
      if (opened && (signer.HasError() || !why.isEmpty())) SignFormsUnsigned(signer, why, name);
      // The signed rows, and any other empty one, go.
      FGrid->DeleteEmptyRows();
      ProgressBarProcOper->GoToFinalProces();
    }
    ProcessRunning = false;
  }
  FGrid->OptionsEx |= hilight;
  FGrid->viewport()->update();
  ProgressBarProcOper->hide();
  FStopSign = false;
  UpdateButtons();
  ButtonClose->setText(SignFormsTexts().Close);
  ButtonClose->setToolTip(SignFormsTexts().CloseHint);
  ButtonClose->setIcon(SignFormsIcon(QStringLiteral("Exit"), devicePixelRatioF()));
  QApplication::restoreOverrideCursor();
  FCountHint = FillMsgArgs(SignFormsTexts().CountHint,
                           {QString::number(signedCount), QString::number(n)}, true);
  ui::ShowColorHint(FGrid, FCountHint, 0, true, false, 0);
}

}  // namespace plovit::cadastre::gui
