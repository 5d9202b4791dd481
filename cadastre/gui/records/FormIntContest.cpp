#include "FormIntContest.h"
#include "ShellOpen.h"
#include "WindowFrame.h"

#include <QApplication>
#include <QCursor>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDesktopServices>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTime>
#include <QToolButton>
#include <QTreeWidget>
#include <QUrl>
#include <QVBoxLayout>

#include <tuple>

#include "FctStr.h"
#include "FisUtil.h"
#include "FisUtilDlg.h"
#include "FormPlace.h"
#include "FormEditOperContest.h"
#include "FormIntDeed.h"
#include "FrmDlgSelItem.h"
#include "HintWindows.h"
#include "MsgSink.h"
#include "MsgVUD.h"
#include "OptVUDLang.h"
#include "RecordsKit.h"
#include "StrList.h"
#include "VudGlobals.h"
#include "WorkPathsVUD.h"

namespace plovit::cadastre::gui {

bool FormIntContestIsOpen = false;

namespace intcontest {

QString Txt(int line, const char* def) {
  const QString t = cadastre::OptCapt(line);
  return t.isEmpty() ? QString::fromUtf8(def) : t;
}

std::function<int(TFormIntContest&)>& Exec() {
  static std::function<int(TFormIntContest&)> exec;
  return exec;
}

QToolButton* Tool(QWidget* parent, const QString& text, const QString& hint, const char* name) {
  auto* b = new QToolButton(parent);
  b->setText(text);
  b->setToolTip(hint);
  b->setObjectName(QString::fromLatin1(name));
  return b;
}

// The column widths of the two lists as the settings file keeps them.
std::vector<TRecordsColumns> ListColumns(QTreeWidget* parcels, QTreeWidget* pers) {
  std::vector<TRecordsColumns> c{{QString(), QStringLiteral("RefParcColumn"), {}},
                                 {QString::fromUtf16(kFormIntRegSection), QStringLiteral("RefPersColumn"), {}}};
  for (int i = 0; i < parcels->columnCount(); ++i) c[0].Widths << parcels->columnWidth(i);
  for (int i = 0; i < pers->columnCount(); ++i) c[1].Widths << pers->columnWidth(i);
  return c;
}

// While another program holds the register: asked with the in-use text.
bool AskRegisterFree(const QString& file) {
  return MsgSink().ShowConfirmMsg(FillDots(TxtInUse[1], {file}), true, false, false, false) == mrYes;
}

}  // namespace intcontest

void SetFormIntContestExec(std::function<int(TFormIntContest&)> exec) { intcontest::Exec() = std::move(exec); }

// The request's and the solution's numbers and dates, with the register's menu.
QHBoxLayout* TFormIntContest::BuildNumbers() {
  using intcontest::Tool;
  using intcontest::Txt;
  auto* numbers = new QHBoxLayout;
  auto* g1 = new QGroupBox(Txt(iclGroupContest, "Cerere de rectificare / Contestaţie"), this);
  auto* l1 = new QGridLayout(g1);
  FNumber = new QLineEdit(g1);
  FDate = new QDateEdit(QDate::currentDate(), g1);
  FDate->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
  FDate->setCalendarPopup(true);
  auto* ln = new QLabel(Txt(iclNumber, "&Număr"), g1);
  ln->setBuddy(FNumber);
  auto* ld = FDateLabel = new QLabel(Txt(iclDate, "&Data"), g1);
  ld->setBuddy(FDate);
  FRegMenu = Tool(g1, QStringLiteral("▾"), Txt(iclRegMenu, "Evidenţa cererilor de rectificare din registru"),
                  "ToolButtonRegMenu");
  FRegMenu->setPopupMode(QToolButton::InstantPopup);
  auto* menu = new QMenu(FRegMenu);
  FAlloc = menu->addAction(Txt(iclRegAlloc, "Alocaţi un număr nou de cerere în registru"));
  const QString regName = FOpt.FisReg.isEmpty() ? QStringLiteral("...") : QFileInfo(FOpt.FisReg).fileName();
  FOpenReg = menu->addAction(FillDots(Txt(iclRegOpen, "Deschide fişierul asociat „...”"), {regName}));
  FShowReg = menu->addAction(FillDots(Txt(iclRegShow, "Arată în dosar „...”"), {regName}));
  FSaveReg = menu->addAction(Txt(iclRegSave, "Salvaţi datele cererii în registru"));
  FSaveModif = menu->addAction(Txt(iclRegSaveModif, "Salvează în registru modificările"));
  FSaveModif->setCheckable(true);
  FSaveModif->setChecked(FOpt.SaveModifToFis);
  FRegMenu->setMenu(menu);
  l1->addWidget(ln, 0, 0);
  l1->addWidget(FNumber, 0, 1);
  l1->addWidget(ld, 0, 2);
  l1->addWidget(FDate, 0, 3);
  l1->addWidget(FRegMenu, 0, 4);
  auto* g2 = new QGroupBox(Txt(iclGroupSolution, "Proces verbal de soluţionare"), this);
  auto* l2 = new QGridLayout(g2);
  FSolNumber = new QLineEdit(g2);
  FSolDate = new QDateEdit(QDate::currentDate(), g2);
  FSolDate->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
  FSolDate->setCalendarPopup(true);
  auto* lsn = new QLabel(Txt(iclSolNumber, "N&umăr"), g2);
  lsn->setBuddy(FSolNumber);
  auto* lsd = FSolDateLabel = new QLabel(Txt(iclSolDate, "D&ata"), g2);
  lsd->setBuddy(FSolDate);
  l2->addWidget(lsn, 0, 0);
  l2->addWidget(FSolNumber, 0, 1);
  l2->addWidget(lsd, 0, 2);
  l2->addWidget(FSolDate, 0, 3);
  numbers->addWidget(g1);
  numbers->addWidget(g2);
  return numbers;
}

// The properties, the contestant, the operations, the notes and the state.
QGridLayout* TFormIntContest::BuildMiddle() {
  using intcontest::Tool;
  using intcontest::Txt;
  auto* mid = new QGridLayout;
  FHintAnchor = new QLabel(Txt(iclParcels, "Referinţe imobile"), this);
  FCheckAll = new QCheckBox(Txt(iclCheckAll, "&Bifaţi totul"), this);
  FParcels = new QTreeWidget(this);
  FParcels->setHeaderLabels({Txt(iclColParcel, "Imobil"), Txt(iclColDesc, "Descriere imobil"),
                             Txt(iclColKind, "Tip imobil")});
  FParcels->setRootIsDecorated(false);
  auto* parcHead = new QHBoxLayout;
  parcHead->addWidget(FHintAnchor);
  parcHead->addStretch();
  parcHead->addWidget(FCheckAll);
  mid->addLayout(parcHead, 0, 0);
  mid->addWidget(FParcels, 1, 0);
  auto* persHead = new QHBoxLayout;
  persHead->addWidget(new QLabel(Txt(iclContestant, "Contestatar"), this));
  persHead->addStretch();
  FAddPers = Tool(this, QStringLiteral("+"), Txt(iclAddPers, "Adăugaţi una sau mai multe persoane"), "ToolButtonAddPers");
  FDelPers = Tool(this, QStringLiteral("−"), Txt(iclDelPers, "Ştergeţi persoana selectată"), "ToolButtonDelPers");
  FEditPers = Tool(this, Txt(iclEditPers, "Editaţi"), QString(), "ToolButtonEditPers");
  persHead->addWidget(FAddPers);
  persHead->addWidget(FDelPers);
  persHead->addWidget(FEditPers);
  FPers = new QTreeWidget(this);
  FPers->setHeaderLabels({Txt(iclColName, "Nume / Denumire"), Txt(iclColCnp, "CNP / CUI"),
                          Txt(iclColPersKind, "Tip persoană")});
  FPers->setRootIsDecorated(false);
  FPers->setMaximumHeight(70);
  mid->addLayout(persHead, 2, 0);
  mid->addWidget(FPers, 3, 0);
  auto* opHead = new QHBoxLayout;
  opHead->addWidget(new QLabel(Txt(iclOper, "Operaţii solicitate:"), this));
  opHead->addStretch();
  FOpAdd = Tool(this, QStringLiteral("+"), Txt(iclOperAdd, "Adăugaţi un rând"), "ToolButtonOperAdd");
  FOpEdit = Tool(this, Txt(iclOperEdit, "Editaţi"), QString(), "ToolButtonOperEdit");
  FOpDel = Tool(this, QStringLiteral("−"), Txt(iclOperDel, "Ştergeţi rândul"), "ToolButtonOperDel");
  FOpUp = Tool(this, QStringLiteral("↑"), Txt(iclOperUp, "Mutaţi rândul în sus"), "ToolButtonOperUp");
  FOpDown = Tool(this, QStringLiteral("↓"), Txt(iclOperDown, "Mutaţi rândul în jos"), "ToolButtonOperDown");
  for (QToolButton* b : {FOpAdd, FOpEdit, FOpDel, FOpUp, FOpDown}) opHead->addWidget(b);
  FOps = new QListWidget(this);
  mid->addLayout(opHead, 4, 0);
  mid->addWidget(FOps, 5, 0);
  FNotes = new QPlainTextEdit(this);
  FActe = new QPlainTextEdit(this);
  FStare = new QComboBox(this);
  FStare->setEditable(true);
  FStare->lineEdit()->setMaxLength(64);
  FStare->addItems(RestoreCtrlChars(FOpt.TipStare).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts));
  FStare->setCurrentIndex(-1);
  auto* lNotes = new QLabel(Txt(iclNotes, "Observaţii"), this);
  lNotes->setBuddy(FNotes);
  auto* lActe = new QLabel(Txt(iclActe, "Actele depuse"), this);
  lActe->setBuddy(FActe);
  auto* lStare = new QLabel(Txt(iclStare, "Stare contestaţie"), this);
  lStare->setBuddy(FStare);
  mid->addWidget(lNotes, 0, 1);
  mid->addWidget(FNotes, 1, 1);
  mid->addWidget(lActe, 2, 1);
  mid->addWidget(FActe, 3, 1, 1, 1);
  mid->addWidget(lStare, 4, 1);
  mid->addWidget(FStare, 5, 1, Qt::AlignTop);
  return mid;
}

// The dialog's events.
void TFormIntContest::ConnectWindow() {
  FCtl.OnShowOper = [this](int r) { FOps->setCurrentRow(r); };
  connect(FNumber, &QLineEdit::textChanged, this, [this] { UpdateDates(); });
  connect(FSolNumber, &QLineEdit::textChanged, this, [this] { UpdateDates(); });
  for (auto [edit, open, select] : {std::tuple{FScanContest, FOpenScanContest, FSelScanContest},
                                    std::tuple{FScanSolution, FOpenScanSolution, FSelScanSolution}}) {
    QLineEdit* e = edit;
    connect(open, &QToolButton::clicked, this, [this, e] {
      // Only an existing file of a scan kind is handed to the desktop.
      const QString f = FCtl.OpenableScan(e->text());
      if (!f.isEmpty()) plovit::OpenLocalPath(f);
    });
    connect(select, &QToolButton::clicked, this, [this, e] { SelectScan(e); });
    connect(e, &QLineEdit::textChanged, this, [this, e] { ScanChanged(e); });
    e->installEventFilter(this);
    connect(e, &QLineEdit::editingFinished, this, [this, e] {
      const QString rel = FCtl.RelativeScan(e->text());
      if (rel != e->text().trimmed()) e->setText(rel);
      e->end(false);
    });
  }
  connect(FParcels, &QTreeWidget::itemChanged, this, [this] {
    if (FFilling) return;
    int checked = 0;
    for (int i = 0; i < FParcels->topLevelItemCount(); ++i)
      checked += FParcels->topLevelItem(i)->checkState(0) == Qt::Checked;
    const int n = FParcels->topLevelItemCount();
    FFilling = true;
    FCheckAll->setTristate(checked > 0 && checked < n);
    FCheckAll->setCheckState(checked == 0 ? Qt::Unchecked : checked == n ? Qt::Checked : Qt::PartiallyChecked);
    FFilling = false;
  });
  connect(FCheckAll, &QCheckBox::clicked, this, [this] {
    if (FFilling) return;
    FFilling = true;
    FCheckAll->setTristate(false);
    const Qt::CheckState s = FCheckAll->checkState() == Qt::Checked ? Qt::Checked : Qt::Unchecked;
    FCheckAll->setCheckState(s);
    for (int i = 0; i < FParcels->topLevelItemCount(); ++i) FParcels->topLevelItem(i)->setCheckState(0, s);
    FFilling = false;
  });
  connect(FAddPers, &QToolButton::clicked, this, [this] { AddPerson(); });
  connect(FDelPers, &QToolButton::clicked, this, [this] {
    FCtl.DeleteContestant();
    ShowContestant();
  });
  connect(FEditPers, &QToolButton::clicked, this, [this] {
    if (FCtl.EditContestant(ContestPersonEditor())) ShowContestant();
  });
  connect(FOps, &QListWidget::currentRowChanged, this, [this](int r) {
    FCtl.OpRow = r;
    UpdateButtons();
  });
  connect(FOpAdd, &QToolButton::clicked, this, [this] {
    TOperContested op;
    op.Clear();
    if (!ShowFormEditOperContest(this, FOpt.TipOper, ReplaceCtrlChars(FActe->toPlainText()), FInfo, op)) return;
    FCtl.AddOper(op);
    ShowOps();
  });
  connect(FOpEdit, &QToolButton::clicked, this, [this] {
    const int r = FOps->currentRow();
    if (r < 0 || r >= int(FCtl.Ops.size())) return;
    TOperContested op = FCtl.Ops[size_t(r)];
    if (!ShowFormEditOperContest(this, FOpt.TipOper, ReplaceCtrlChars(FActe->toPlainText()), FInfo, op)) return;
    FCtl.Ops[size_t(r)] = op;
    ShowOps();
  });
  connect(FOps, &QListWidget::itemDoubleClicked, FOpEdit, &QToolButton::click);
  connect(FOpDel, &QToolButton::clicked, this, [this] {
    const int r = FOps->currentRow();
    if (r < 0 || AskQuestionVUD(385) != mrYes) return;
    FCtl.DeleteOper(r);
    ShowOps();
  });
  connect(FOpUp, &QToolButton::clicked, this, [this] {
    FCtl.MoveOper(FOps->currentRow(), -1);
    ShowOps();
  });
  connect(FOpDown, &QToolButton::clicked, this, [this] {
    FCtl.MoveOper(FOps->currentRow(), 1);
    ShowOps();
  });
  connect(FAlloc, &QAction::triggered, this, [this] { Allocate(); });
  connect(FSaveReg, &QAction::triggered, this, [this] { SaveToRegister(); });
  connect(FOpenReg, &QAction::triggered, this, [this] {
    const TContestRegOutcome r = CheckRegisterFile(FOpt.FisReg);
    if (!r.Ok()) return Report(r);
    plovit::OpenLocalPath(QFileInfo(FOpt.FisReg).absoluteFilePath());
  });
  connect(FShowReg, &QAction::triggered, this, [this] {
    const TContestRegOutcome r = CheckRegisterFile(FOpt.FisReg);
    if (!r.Ok()) return Report(r);
    ShowInExplorer(FOpt.FisReg, true);
  });
  connect(FOk, &QPushButton::clicked, this, [this] { Accept(); });
  connect(FCancel, &QPushButton::clicked, this, &QDialog::reject);
}

TFormIntContest::TFormIntContest(QWidget* owner, const TStrLstInfoImob& info, const TOptContest& opt)
    : QDialog(owner), FInfo(info), FOpt(opt) {
  RecSetOptionsFont(this);
  using intcontest::Tool;
  using intcontest::Txt;
  setWindowTitle(Txt(iclCaption, "Cerere de rectificare / Contestaţie"));
  ui::CreateColorHintWindow(this);
  auto* top = new QVBoxLayout(this);

  top->addLayout(BuildNumbers());

  top->addLayout(BuildMiddle(), 1);

  auto* files = new QGridLayout;
  FScanContest = new QLineEdit(this);
  FScanSolution = new QLineEdit(this);
  files->addWidget(new QLabel(Txt(iclScanContest, "Fişierul cu cererea scanată"), this), 0, 0);
  files->addWidget(FScanContest, 0, 1);
  files->addWidget(new QLabel(Txt(iclScanSolution, "Fişierul cu procesul verbal scanat"), this), 1, 0);
  files->addWidget(FScanSolution, 1, 1);
  // The buttons say what the deed dialog's do, in its language lines.
  const QString openHint = RecHint(idlScanFile, "Deschideţi fişierul"), selHint = RecHint(idlSelFile, "Selectaţi fişierul");
  FOpenScanContest = Tool(this, QStringLiteral("↗"), openHint, "ButtonOpenFileScanCer");
  FSelScanContest = Tool(this, QStringLiteral("…"), selHint, "ButtonSelFileScanCer");
  FOpenScanSolution = Tool(this, QStringLiteral("↗"), openHint, "ButtonOpenFileScanPV");
  FSelScanSolution = Tool(this, QStringLiteral("…"), selHint, "ButtonSelFileScanPV");
  files->addWidget(FOpenScanContest, 0, 2);
  files->addWidget(FSelScanContest, 0, 3);
  files->addWidget(FOpenScanSolution, 1, 2);
  files->addWidget(FSelScanSolution, 1, 3);
  top->addLayout(files);
  GuardPathEdit(FScanContest);
  GuardPathEdit(FScanSolution);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  FOk = new QPushButton(Txt(iclOK, "Ok"), this);
  FOk->setDefault(true);
  FCancel = new QPushButton(Txt(iclCancel, "Anulaţi"), this);
  buttons->addWidget(FOk);
  buttons->addWidget(FCancel);
  top->addLayout(buttons);
  const std::pair<QWidget*, const char*> names[] = {
      {FNumber, "EditNrCer"}, {FDate, "DateTimePickerDataCer"}, {FSolNumber, "EditNrPV"},
      {FSolDate, "DateTimePickerDataPV"}, {FParcels, "ListViewRefParc"}, {FCheckAll, "CheckBoxAllParc"},
      {FPers, "ListViewRefPers"}, {FOps, "ListBoxOper"}, {FNotes, "MemoObs"}, {FActe, "MemoActeDepuse"},
      {FStare, "ComboBoxStare"}, {FScanContest, "ButtonedEditFileScanCer"},
      {FScanSolution, "ButtonedEditFileScanPV"}, {FOk, "ButtonOK"}, {FCancel, "ButtonCancel"}};
  for (const auto& [w, n] : names) w->setObjectName(QString::fromLatin1(n));
  resize(980, 620);

  ConnectWindow();
}

void TFormIntContest::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  if (FPlaced) return;
  FPlaced = true;
  std::vector<TRecordsColumns> columns = intcontest::ListColumns(FParcels, FPers);
  RestoreRecordsColumns(this, QString::fromUtf16(kFormIntContestSection), columns);
  for (int i = 0; i < columns[0].Widths.size(); ++i) FParcels->setColumnWidth(i, columns[0].Widths[i]);
  for (int i = 0; i < columns[1].Widths.size(); ++i) FPers->setColumnWidth(i, columns[1].Widths[i]);
  if (RestoreRecordsPlacement(this, QString::fromUtf16(kFormIntContestSection))) return;
  // No placement saved: centred on the owner.
  if (QWidget* owner = parentWidget(); owner && owner->isVisible()) {
    const QPoint c = WindowFrameGeometry(owner).center();
    move(c.x() - width() / 2, c.y() - height() / 2);
  }
  ui::FitFormToWorkArea(this);
}

void TFormIntContest::done(int r) {
  ui::HideColorHint();
  SaveRecordsPlacement(this, QString::fromUtf16(kFormIntContestSection), intcontest::ListColumns(FParcels, FPers));
  QDialog::done(r);
}

TFormIntContest::~TFormIntContest() {
  ui::HideColorHint();
  ui::FreeColorHintWindow();
}

void TFormIntContest::SetAllValues(const QString& nrSect, const QString& idTeren, const QStringList* parcNames,
                                   const QStringList* areaTexts, const QStringList* persRefs,
                                   const TPersonList* persons, const TContested& record) {
  // The documents folder of the open work, then the work file's folder.
  const int kind = IsSystematicMode ? 2 : 1;
  FCtl.AttachDir1 = BaseDirAttach1.isEmpty() ? QString() : GetWorkRelativePath(kind, BaseDirAttach1, {}, {});
  FCtl.AttachDir2 = GetWorkRelativePath(kind, {}, {}, {});
  FCtl.SetAllValues(nrSect, idTeren, parcNames, areaTexts, persRefs, persons, record);
  ToControls();
}

void TFormIntContest::UpdateDates() {
  // Each date, with its label, only while its number is given.
  const bool c = !FNumber->text().trimmed().isEmpty(), s = !FSolNumber->text().trimmed().isEmpty();
  FDate->setEnabled(c);
  FDateLabel->setEnabled(c);
  FSolDate->setEnabled(s);
  FSolDateLabel->setEnabled(s);
}

void TFormIntContest::ScanChanged(QLineEdit* edit) {
  const bool contest = edit == FScanContest;
  ShowScanFieldState(edit, contest ? FOpenScanContest : FOpenScanSolution,
                     TIntContestCtl::ResolveScan(edit->text(), FCtl.AttachDir1, FCtl.AttachDir2),
                     contest ? &FScanContestIcons : &FScanSolutionIcons);
}

bool TFormIntContest::eventFilter(QObject* watched, QEvent* e) {
  // A resized file field weighs its hint again.
  if ((watched == FScanContest || watched == FScanSolution) && e->type() == QEvent::Resize)
    ShowScanFieldState(static_cast<QLineEdit*>(watched), nullptr, QString(), nullptr);
  if ((watched == FScanContest || watched == FScanSolution) && e->type() == QEvent::MouseButtonDblClick &&
      static_cast<QLineEdit*>(watched)->isEnabled()) {
    SelectScan(static_cast<QLineEdit*>(watched));
    return true;
  }
  return QDialog::eventFilter(watched, e);
}

void TFormIntContest::SelectScan(QLineEdit* edit) {
  ui::HideColorHint();
  const QString resolved = TIntContestCtl::ResolveScan(edit->text(), FCtl.AttachDir1, FCtl.AttachDir2);
  const QString chosen = RecordsOpenScanFile(this, resolved, FCtl.AttachDir1, FCtl.AttachDir2);
  if (chosen.isEmpty()) return;
  edit->setText(FCtl.RelativeScan(chosen));
  edit->end(false);
}

void TFormIntContest::ToControls() {
  FFilling = true;
  FNumber->setText(FCtl.ContestNr);
  FDate->setDate(FCtl.ContestDate);
  FDate->setEnabled(FCtl.ContestDateEnabled());
  FSolNumber->setText(FCtl.SolutionNr);
  FSolDate->setDate(FCtl.SolutionDate);
  FSolDate->setEnabled(FCtl.SolutionDateEnabled());
  UpdateDates();
  FParcels->clear();
  QTreeWidgetItem* first = nullptr;
  for (const TContestParcelRow& p : FCtl.Parcels) {
    auto* it = new QTreeWidgetItem(FParcels, {p.Name, p.Description, p.Kind});
    it->setCheckState(0, p.Checked ? Qt::Checked : Qt::Unchecked);
    if (p.Checked && !first) first = it;
  }
  FCheckAll->setEnabled(!FCtl.Parcels.empty());
  if (first) {
    FParcels->setCurrentItem(first);
    FParcels->scrollToItem(first);
  }
  FNotes->setPlainText(FCtl.Notes);
  FActe->setPlainText(FCtl.ActeDepuse);
  FStare->setEditText(FCtl.Stare);
  FScanContest->setText(FCtl.ScanContest);
  FScanSolution->setText(FCtl.ScanSolution);
  FFilling = false;
  ShowContestant();
  ShowOps();
}

void TFormIntContest::FromControls() {
  FCtl.ContestNr = FNumber->text();
  FCtl.ContestDate = FDate->date();
  FCtl.SolutionNr = FSolNumber->text();
  FCtl.SolutionDate = FSolDate->date();
  for (int i = 0; i < FParcels->topLevelItemCount() && i < int(FCtl.Parcels.size()); ++i)
    FCtl.Parcels[size_t(i)].Checked = FParcels->topLevelItem(i)->checkState(0) == Qt::Checked;
  // Memo texts keep their line ends as the record has them.
  const QString notes = FNotes->toPlainText();
  if (notes != QString(FCtl.Notes).replace(QStringLiteral("\r\n"), QStringLiteral("\n")))
    FCtl.Notes = QString(notes).replace(u'\n', QStringLiteral("\r\n"));
  const QString acte = FActe->toPlainText();
  if (acte != QString(FCtl.ActeDepuse).replace(QStringLiteral("\r\n"), QStringLiteral("\n")))
    FCtl.ActeDepuse = QString(acte).replace(u'\n', QStringLiteral("\r\n"));
  FCtl.Stare = FStare->currentText();
  FCtl.ScanContest = FScanContest->text();
  FCtl.ScanSolution = FScanSolution->text();
}

void TFormIntContest::ShowContestant() {
  FPers->clear();
  if (FCtl.HasContestant()) {
    TStringsArray f;
    SplitCsvLine(FCtl.ContestantRef(), u';', f);
    auto* it = new QTreeWidgetItem(FPers, {f.value(0), f.value(1).trimmed(), f.value(2).trimmed()});
    FPers->setCurrentItem(it);
  }
  UpdateButtons();
}

void TFormIntContest::ShowOps() {
  FOps->clear();
  for (const TOperContested& op : FCtl.Ops) FOps->addItem(op.GetText(true));
  FOps->setCurrentRow(FCtl.OpRow);
  UpdateButtons();
}

void TFormIntContest::UpdateButtons() {
  FAddPers->setEnabled(FCtl.AddEnabled());
  FDelPers->setEnabled(FCtl.HasContestant());
  FEditPers->setEnabled(FCtl.EditEnabled());
  const int r = FOps->currentRow(), n = FOps->count();
  FOpUp->setEnabled(r > 0);
  FOpDown->setEnabled(r >= 0 && r < n - 1);
  FOpDel->setEnabled(r >= 0);
  FOpEdit->setEnabled(r >= 0);
}

void TFormIntContest::AddPerson() {
  if (FCtl.PersonRefs().isEmpty()) return;
  TStringList items;
  for (int i = 0; i < FCtl.PersonRefs().size(); ++i) items.Add(FCtl.PersonRefs()[i], intptr_t(i));
  items.Add(intcontest::Txt(iclOtherPerson, "O altă persoană"), intptr_t(FCtl.PersonRefs().size()));
  int selected = -1;
  if (ui::DlgSelItemSimple(this, font().family(), QStringLiteral("o persoană"), QString(), items, {}, selected) != 1 ||
      selected < 0)
    return;
  const int index = int(items.ObjectInt(selected));
  if (index == FCtl.PersonRefs().size() && !ContestPersonEditor()) {
    // Said, not silent: the person dialog has not been registered by the program.
    MsgSink().ShowErrMsg(QStringLiteral("The person dialog is not available in this build."), true, false, true);
    return;
  }
  if (FCtl.PickContestant(index, ContestPersonEditor())) ShowContestant();
}

void TFormIntContest::Report(const TContestRegOutcome& r) {
  if (!r.Ok()) ShowMsgVUD(r.Msg, r.Arg1, r.Arg2);
}

void TFormIntContest::Allocate() {
  const TContestRegOutcome r = AllocateContestRegNumber(FOpt.FisReg, FOpt.RegEvidCols, Separator,
                                                        intcontest::AskRegisterFree);
  if (!r.Ok()) return Report(r);
  FromControls();
  FCtl.TakeAllocatedNumber(r.Number);
  FNumber->setText(FCtl.ContestNr);
  FDate->setDate(FCtl.ContestDate);
  ui::ShowColorHint(FParcels, TIntContestCtl::AllocatedHint(r.Number), 0, false, false, 0);
}

bool TFormIntContest::SaveToRegister() {
  FromControls();
  if (FCtl.ContestNr.trimmed().isEmpty()) {
    ShowMsgVUD(2363);
    FNumber->setFocus();
    ui::MoveMouseToControl(FNumber, GMutaMouse, 2);
    return false;
  }
  QApplication::setOverrideCursor(Qt::WaitCursor);
  const TContestRegOutcome r =
      SaveContestRegLine(FOpt.FisReg, FOpt.RegEvidCols, Separator,
                         FCtl.RegisterTexts(QTime::currentTime().toString(QStringLiteral("hh:mm:ss"))),
                         intcontest::AskRegisterFree);
  QApplication::restoreOverrideCursor();
  Report(r);
  return r.Ok();
}

void TFormIntContest::FocusField(TContestField f) {
  QWidget* w = nullptr;
  QWidget* pointAt = nullptr;  // a missing scanned file: its select button
  switch (f) {
    case TContestField::Number: w = FNumber; break;
    case TContestField::Parcels: w = FParcels; break;
    case TContestField::Operations:
      w = FOps;
      FOps->setCurrentRow(FCtl.SelectedAfterMsg());
      break;
    case TContestField::ScanContest:
      FScanContest->selectAll();
      w = FScanContest;
      if (FCtl.ScanMissing()) pointAt = FSelScanContest;
      break;
    case TContestField::ScanSolution:
      FScanSolution->selectAll();
      w = FScanSolution;
      if (FCtl.ScanMissing()) pointAt = FSelScanSolution;
      break;
    case TContestField::Notes: w = FNotes; break;
    case TContestField::None: break;
  }
  if (!w) return;
  w->setFocus();
  if (!pointAt) pointAt = w;
  if (FCtl.PointerMoved()) QCursor::setPos(pointAt->mapToGlobal(pointAt->rect().center()));
}

void TFormIntContest::Accept() {
  ui::HideColorHint();
  FromControls();
  if (!FCtl.Accept()) {
    FocusField(FCtl.FocusField());
    return;
  }
  if (FSaveModif->isChecked() && !FOpt.FisReg.trimmed().isEmpty() && !SaveToRegister()) return;
  accept();
}

bool ShowFormIntContest(QWidget* owner, const QString& nrSect, const QString& idTeren, const QString& persAutName,
                        QChar sep, const QStringList* parcNames, const QStringList* areaTexts,
                        const QStringList* persRefs, const TPersonList* persons, int idxJud, int32_t siruta,
                        const TStrLstInfoImob& info, const TOptContest& opt, TContested& record) {
  FormIntContestIsOpen = true;
  struct TClearFlag {
    ~TClearFlag() { FormIntContestIsOpen = false; }
  } clearFlag;
  TFormIntContest form(owner ? owner : QApplication::activeWindow(), info, opt);
  form.Ctl().IdxJud = idxJud;
  form.Ctl().Siruta = siruta;
  form.Ctl().PersAutName = persAutName;
  form.Separator = sep;
  form.SetAllValues(nrSect, idTeren, parcNames, areaTexts, persRefs, persons, record);
  const int r = intcontest::Exec() ? intcontest::Exec()(form) : form.exec();
  if (r != QDialog::Accepted) return false;
  record = form.Ctl().Record();
  return true;
}

}  // namespace plovit::cadastre::gui
