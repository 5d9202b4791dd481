#include "SignPdfForms.h"

#include "ConvVal.h"
#include "FctStr.h"
#include "FisUtil.h"
#include "FrmDlgPass.h"
#include "HintWindows.h"
#include "MsgVUD.h"
#include "MyIniFis.h"
#include "ProcessFlag.h"
#include "ProgressBarProc.h"
#include "SignPdfObj.h"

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
#include <QTableWidget>
#include <QTextStream>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <cstdio>
#include <functional>

namespace plovit::cadastre::gui {

namespace {

bool SignFormsHeadless() {
  const QString p = QGuiApplication::platformName();
  return p == QLatin1String("offscreen") || p == QLatin1String("minimal");
}

const QString kSignFormsSection = QStringLiteral("FormSignPdfFiles setting");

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
}

const QStringList& SignKindCaptions() {
  static const QStringList c = {
      QString::fromUtf8("Anexa PAD"),        QString::fromUtf8("Documentaţie sporadic"),
      QString::fromUtf8("Fişa de date"),     QString::fromUtf8("Opisul alfabetic"),
      QString::fromUtf8("Registrul cadastral"), QString::fromUtf8("Alte documente")};
  return c;
}

documents::TTypeDocSign SignKindFromCaption(const QString& caption) {
  const qsizetype i = SignKindCaptions().indexOf(caption);
  return i < 0 ? documents::tdsAlteDoc : documents::TTypeDocSign(i);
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
    if (auto* bar = dynamic_cast<ui::TProgressBarProc*>(progress))
      bar->InitProces(quint32(signer.CountFiles()), 0, true);
    signedCount = signer.SignFiles();
    if (auto* bar = dynamic_cast<ui::TProgressBarProc*>(progress)) bar->GoToFinalProces();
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

void TFormCmdSignPdfFiles::TimerActivateTimer() {
  TimerActivate->stop();
  if (FGenValueOptVUD.PersAut.PersSign.HasOperSign())
    FSigned = SignCmdFiles(FGenValueOptVUD, GatherCmdSignFiles(FFileParam, FStartDir), FKindCode, ProgressBarProcAct,
                          &FRefused);
  QApplication::restoreOverrideCursor();
  accept();
}

// ---------------------------------------------------------------------------

TFormSignPdfFiles::TFormSignPdfFiles(const QString& optionsFile, const QString& settingsFile, QWidget* parent)
    : QDialog(parent), FOptionsFile(optionsFile), FSettingsFile(settingsFile) {
  setObjectName(QStringLiteral("FormSignPdfFiles"));
  setWindowTitle(QCoreApplication::applicationName() + QStringLiteral(" - ") + SignFormsTexts().Caption);
  setAcceptDrops(true);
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
  FGrid = new QTableWidget(0, 2, this);
  FGrid->setObjectName(QStringLiteral("XStringGridFiles"));
  FGrid->setHorizontalHeaderLabels({tx.ColFile, tx.ColKind});
  FGrid->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
  FGrid->setAcceptDrops(false);
  lay->addWidget(FGrid);
  auto* note = new QLabel(tx.Note, this);
  note->setObjectName(QStringLiteral("LabelNote"));
  note->setWordWrap(true);
  QFont italic = note->font();
  italic.setItalic(true);
  note->setFont(italic);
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
  buttons->addWidget(ButtonSign);
  buttons->addWidget(ButtonClose);
  lay->addLayout(buttons);
  connect(ButtonDelRow, &QPushButton::clicked, this, [this] { ToolButtonDelRowClick(); });
  connect(FGrid, &QTableWidget::itemSelectionChanged, this, [this] { UpdateButtons(); });
  connect(ButtonSign, &QPushButton::clicked, this, &TFormSignPdfFiles::ButtonSignClick);
  connect(ButtonClose, &QPushButton::clicked, this, [this] {
    if (FStopSign)
      CancelRun();
    else
      close();
  });
  connect(ButtonAdd, &QPushButton::clicked, this, [this] {
    const QStringList files = QFileDialog::getOpenFileNames(this, QString(), FInitialDir,
                                                            QStringLiteral("PDF (*.pdf *.PDF)"));
    AddFilesToGrid(files);
  });
  connect(ToolButtonOptVUD, &QPushButton::clicked, this, &TFormSignPdfFiles::ToolButtonOptVUDClick);
  // The window's place and size from the settings file.
  if (!FSettingsFile.isEmpty()) {
    const TIniFis ini(FSettingsFile, true);
    const int w = ini.ReadInteger(kSignFormsSection, QStringLiteral("Width"), 0);
    const int h = ini.ReadInteger(kSignFormsSection, QStringLiteral("Height"), 0);
    if (w > 100 && h > 100) resize(w, h);
    // "AllOtherDocs": the key of the box in earlier settings files.
    FCheckAllOther->setChecked(ini.ReadBool(kSignFormsSection, QStringLiteral("UseAlteDocForAll"),
                                            ini.ReadBool(kSignFormsSection, QStringLiteral("AllOtherDocs"), false)));
  }
  UpdateButtons();
}

TFormSignPdfFiles::~TFormSignPdfFiles() { ui::HideColorHint(); }

void TFormSignPdfFiles::closeEvent(QCloseEvent* e) {
  if (FStopSign) {
    CancelRun();
    e->ignore();
    return;
  }
  if (!FSettingsFile.isEmpty()) {
    TIniFis ini(FSettingsFile, false);
    ini.WriteInteger(kSignFormsSection, QStringLiteral("Width"), width());
    ini.WriteInteger(kSignFormsSection, QStringLiteral("Height"), height());
    ini.WriteBool(kSignFormsSection, QStringLiteral("UseAlteDocForAll"), FCheckAllOther->isChecked());
    ini.UpdateFile();  // failures are ignored
  }
  QDialog::closeEvent(e);
}

void TFormSignPdfFiles::CancelRun() { ProcessRunning = false; }

bool TFormSignPdfFiles::CanSign() const {
  for (int r = 0; r < FGrid->rowCount(); ++r)
    if (FGrid->item(r, 0) && !FGrid->item(r, 0)->text().trimmed().isEmpty()) return true;
  return false;
}

QStringList TFormSignPdfFiles::RowFiles() const {
  QStringList l;
  for (int r = 0; r < FGrid->rowCount(); ++r) l << (FGrid->item(r, 0) ? FGrid->item(r, 0)->text() : QString());
  return l;
}

QStringList TFormSignPdfFiles::RowKinds() const {
  QStringList l;
  for (int r = 0; r < FGrid->rowCount(); ++r) l << (FGrid->item(r, 1) ? FGrid->item(r, 1)->text() : QString());
  return l;
}

void TFormSignPdfFiles::UpdateButtons() {
  ButtonSign->setEnabled(!FStopSign && CanSign());
  ButtonAdd->setEnabled(!FStopSign);
  ButtonDelRow->setEnabled(!FStopSign && FGrid->rowCount() > 0);
  FCheckAllOther->setEnabled(!FStopSign);
}

void TFormSignPdfFiles::ToolButtonDelRowClick() {
  if (FStopSign) return;
  ui::HideColorHint();
  QList<int> rows;
  for (const QModelIndex& i : FGrid->selectionModel()->selectedIndexes())
    if (!rows.contains(i.row())) rows << i.row();
  if (rows.isEmpty() && FGrid->currentRow() >= 0) rows << FGrid->currentRow();
  std::sort(rows.begin(), rows.end(), std::greater<int>());
  for (const int r : rows) FGrid->removeRow(r);
  if (FGrid->rowCount() > 0) FGrid->setCurrentCell(std::min(rows.isEmpty() ? 0 : rows.last(), FGrid->rowCount() - 1), 0);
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
  // Trailing empty rows go first.
  while (FGrid->rowCount() > 0 && (!FGrid->item(FGrid->rowCount() - 1, 0) ||
                                   FGrid->item(FGrid->rowCount() - 1, 0)->text().isEmpty()))
    FGrid->removeRow(FGrid->rowCount() - 1);
  for (const QString& f : add) {
    const int r = FGrid->rowCount();
    FGrid->insertRow(r);
    FGrid->setItem(r, 0, new QTableWidgetItem(f));
    FGrid->setItem(r, 1, new QTableWidgetItem(GuessSignKindCaption(f)));
  }
  if (!add.isEmpty()) FGrid->setCurrentCell(FGrid->rowCount() - 1, 0);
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
  if (FGrid->rowCount() == 0 || !CanSign()) return;
  if (!FGenValueOptVUD.PersAut.PersSign.HasOperSign()) {
    // No signer chosen yet: said, then the settings opened at the signature
    // page; the run goes on once a signer was chosen there.
    if (!SignFormsToStderr(cadastre::GetWarningVUD(600))) cadastre::ShowWarningVUD(600);
    if (!ToolButtonOptVUDClick() || !FGenValueOptVUD.PersAut.PersSign.HasOperSign()) return;
    if (FGrid->rowCount() == 0 || !CanSign()) return;
  }
  const documents::TPersSignInfo& ps = FGenValueOptVUD.PersAut.PersSign;
  ResetOverwriteAll();
  const int n = FGrid->rowCount();
  int signedCount = 0;
  FStopSign = true;
  UpdateButtons();
  ButtonClose->setText(SignFormsTexts().Cancel);
  ButtonClose->setToolTip(SignFormsTexts().CancelHint);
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
      for (int r = 0; r < FGrid->rowCount() && ProcessRunning; ++r) {
        const QString file = FGrid->item(r, 0) ? FGrid->item(r, 0)->text() : QString();
        if (!QFileInfo(file).isFile()) {
          SignFormsMsg(100, file);
          continue;
        }
        if (OnBeforeFile) OnBeforeFile(r);
        if (!ProcessRunning) break;
        if (ProgressBarProcOper->CresteOperProces(1)) ProgressBarProcOper->DoStepIt();
        FGrid->selectRow(r);
        QCoreApplication::processEvents();
        const documents::TTypeDocSign kind = FCheckAllOther->isChecked()
                                      ? documents::tdsAlteDoc
                                      : SignKindFromCaption(FGrid->item(r, 1) ? FGrid->item(r, 1)->text() : QString());
        if (signer.SignFile(file, kind)) {
          FGrid->item(r, 0)->setText(QString());
          if (FGrid->item(r, 1)) FGrid->item(r, 1)->setText(QString());
          ++signedCount;
        }
      }
      // The signed rows, and any other empty one, go.
      for (int r = FGrid->rowCount() - 1; r >= 0; --r)
        if (!FGrid->item(r, 0) || FGrid->item(r, 0)->text().isEmpty()) FGrid->removeRow(r);
      ProgressBarProcOper->GoToFinalProces();
    }
    ProcessRunning = false;
  }
  ProgressBarProcOper->hide();
  FStopSign = false;
  UpdateButtons();
  ButtonClose->setText(SignFormsTexts().Close);
  ButtonClose->setToolTip(SignFormsTexts().CloseHint);
  QApplication::restoreOverrideCursor();
  FCountHint = FillMsgArgs(SignFormsTexts().CountHint,
                           {QString::number(signedCount), QString::number(n)}, true);
  ui::ShowColorHint(FGrid, FCountHint, 0, true, false, 0);
}

}  // namespace plovit::cadastre::gui
