#include "FormTabParc.h"

#include "CadCmdSender.h"
#include "CommandTable.h"
#include "LangFile.h"
#include "LangTexts.h"
#include "MsgSink.h"
#include "MyIniFis.h"
#include "OptVUDLang.h"
#include "ProgramPaths.h"
#include "SafeSave.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <cstdio>

namespace plovit::cadastre::gui {

namespace {

const QString kSection = QStringLiteral("FormTabParc setting");
// Tries of a settings write before the user is told it failed.
constexpr int kSettingsTries = 3;

enum : int {
  tpTitle = kTabParcFirstLine,  // the table's title
  tpCol1, tpCol2, tpCol3,       // the column captions
  tpTotal, tpDecimals, tpUseZoom, tpSortAsc, tpSortDesc, tpSave, tpExit,
  tpAskAsc, tpAskDesc, tpSettingsFailed, tpSaveFailed, tpReadFailed, tpTextFiles
};

double NumberOf(const QString& s) {
  bool ok = false;
  const double v = QString(s).replace(QChar(','), QChar('.')).toDouble(&ok);
  return ok ? v : 0;
}

}  // namespace

QString TFormTabParc::Text(int i, const QString& def) const {
  const QString t = OptCapt(i);
  return t.isEmpty() ? def : t;
}

TFormTabParc::TFormTabParc(const TTabParcFiles& files, QWidget* parent) : QDialog(parent), FFiles(files) {
  setObjectName(QStringLiteral("FormTabParc"));
  setWindowFlag(Qt::WindowContextHelpButtonHint, false);
  setWindowTitle(QCoreApplication::applicationName() + QStringLiteral(" - ") +
                 Text(tpTitle, QStringLiteral("Tabel parcele")));
  XStringGridParc = new QTableWidget(this);
  XStringGridParc->setColumnCount(3);
  XStringGridParc->setHorizontalHeaderLabels(
      {Text(tpCol1, QStringLiteral("Număr parcelă")), Text(tpCol2, QStringLiteral("Suprafaţa")) + QStringLiteral(" [mp]"),
       Text(tpCol3, QStringLiteral("Numele şi prenumele proprietarului"))});
  XStringGridParc->setEditTriggers(QAbstractItemView::NoEditTriggers);
  XStringGridParc->horizontalHeader()->setSectionsClickable(true);
  XStringGridParc->horizontalHeader()->setStretchLastSection(true);
  XStringGridParc->verticalHeader()->setDefaultSectionSize(19);
  XStringGridParc->setColumnWidth(0, 130);
  XStringGridParc->setColumnWidth(1, 140);

  SpinEditUMNrZecSupr = new QSpinBox(this);
  SpinEditUMNrZecSupr->setRange(0, 8);
  auto* labelDec = new QLabel(Text(tpDecimals, QStringLiteral("Număr zecimale suprafeţe")), this);
  labelDec->setBuddy(SpinEditUMNrZecSupr);
  CheckBoxUseZoomSelParc = new QCheckBox(Text(tpUseZoom, QStringLiteral("Focusează şi selectează parcela în desen")), this);
  auto* labelTot = new QLabel(Text(tpTotal, QStringLiteral("Suprafaţa totală")), this);
  EditRealStot = new QLineEdit(this);
  EditRealStot->setReadOnly(true);
  EditRealStot->setAlignment(Qt::AlignRight);
  labelTot->setBuddy(EditRealStot);
  ButtonSave = new QPushButton(Text(tpSave, QStringLiteral("&Salvaţi în fişier")), this);
  ButtonExit = new QPushButton(Text(tpExit, QStringLiteral("&Ieşire")), this);

  auto* bottom = new QHBoxLayout;
  auto* opt = new QVBoxLayout;
  auto* decRow = new QHBoxLayout;
  decRow->addWidget(SpinEditUMNrZecSupr);
  decRow->addWidget(labelDec);
  decRow->addStretch();
  opt->addLayout(decRow);
  opt->addWidget(CheckBoxUseZoomSelParc);
  bottom->addLayout(opt);
  bottom->addSpacing(12);
  bottom->addWidget(labelTot);
  bottom->addWidget(EditRealStot);
  bottom->addStretch();
  bottom->addWidget(ButtonExit);
  bottom->addWidget(ButtonSave);
  auto* lay = new QVBoxLayout(this);
  lay->addWidget(XStringGridParc, 1);
  lay->addLayout(bottom);
  setMinimumSize(780, 320);
  resize(800, 420);

  // Settings.
  TIniFis ini(FFiles.IniFile, true);
  FShowMsgSort = ini.ReadBool(kSection, QStringLiteral("ShowMsgSort"), true);
  SpinEditUMNrZecSupr->setValue(qBound(0, ini.ReadInteger(kSection, QStringLiteral("NrZecSup"), 2), 8));
  CheckBoxUseZoomSelParc->setChecked(ini.ReadBool(kSection, QStringLiteral("UseZoomSelParc"), true));
  FInitialDir = ini.ReadString(kSection, QStringLiteral("InitialDir"), QString());
  FFilterIndex = ini.ReadInteger(kSection, QStringLiteral("FilterIndex"), 1);
  for (int c = 1; c <= 3; ++c) {
    const int w = ini.ReadInteger(kSection, QStringLiteral("GridParc%1").arg(c), 0);
    if (w >= 20 && w <= 4000 && c < 3) XStringGridParc->setColumnWidth(c - 1, w);
  }
  const int l = ini.ReadInteger(kSection, QStringLiteral("Left"), 0), t = ini.ReadInteger(kSection, QStringLiteral("Top"), 0);
  const int r = ini.ReadInteger(kSection, QStringLiteral("Right"), 0), b = ini.ReadInteger(kSection, QStringLiteral("Bottom"), 0);
  if (r > l + 100 && b > t + 100) setGeometry(QRect(QPoint(l, t), QPoint(r, b)));

  // The parcels; a damaged exchange file is refused with its reason.
  if (!ReadTabParcFile(FFiles.ExchFile, FRows, &FReadError)) {
    FRows.clear();
    std::fprintf(stderr, "TBP: %s\n", qPrintable(FReadError));
  }
  FillGrid();
  CalcTotalArea();

  connect(XStringGridParc->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int c) { SortByColumn(c + 1); });
  connect(XStringGridParc, &QTableWidget::currentCellChanged, this, [this](int, int, int, int) { ZoomToCurrent(); });
  connect(CheckBoxUseZoomSelParc, &QCheckBox::toggled, this, [this](bool on) { if (on) ZoomToCurrent(); });
  connect(SpinEditUMNrZecSupr, qOverload<int>(&QSpinBox::valueChanged), this, [this](int) {
    FillGrid();
    CalcTotalArea();
  });
  connect(ButtonSave, &QPushButton::clicked, this, [this] { ButtonSaveClick(); });
  connect(ButtonExit, &QPushButton::clicked, this, [this] { close(); });

  AskSort = [](const QString& text, bool& silence) {
    return MsgSink().ShowMsgCont(false, false, text, false, silence);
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
  FBus = BusWindow::Register(QStringLiteral("TFormTabParc"), windowTitle());
}

TFormTabParc::~TFormTabParc() = default;

void TFormTabParc::FillGrid() {
  const int dec = SpinEditUMNrZecSupr->value();
  const int cur = XStringGridParc->currentRow();
  QSignalBlocker block(XStringGridParc);
  XStringGridParc->setRowCount(std::max<qsizetype>(1, FRows.size()));
  for (int i = 0; i < FRows.size(); ++i) {
    const TTabParcRow& r = FRows.at(i);
    auto* nr = new QTableWidgetItem(r.nr);
    nr->setTextAlignment(Qt::AlignCenter);
    nr->setData(Qt::UserRole, r.handle);
    auto* area = new QTableWidgetItem(DisplayedArea(r.area, dec));
    area->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    XStringGridParc->setItem(i, 0, nr);
    XStringGridParc->setItem(i, 1, area);
    XStringGridParc->setItem(i, 2, new QTableWidgetItem(r.owner));
  }
  if (cur >= 0) XStringGridParc->setCurrentCell(cur, XStringGridParc->currentColumn());
}

void TFormTabParc::CalcTotalArea() {
  // The sum of what the grid shows, read back from its cells.
  double total = 0;
  for (int i = 0; i < XStringGridParc->rowCount(); ++i)
    if (const QTableWidgetItem* it = XStringGridParc->item(i, 1)) total += NumberOf(it->text());
  FTotal = total;
  EditRealStot->setText(DisplayedArea(QString::number(total, 'g', 17), SpinEditUMNrZecSupr->value()) +
                        QStringLiteral(" mp"));
}

bool TFormTabParc::SortMark(int col) const { return col >= 1 && col <= 3 && FSortMarks[col] != 0; }

void TFormTabParc::SortByColumn(int col) {
  if (col < 1 || col > 3 || FRows.isEmpty()) return;
  const bool anyText = std::any_of(FRows.cbegin(), FRows.cend(), [col](const TTabParcRow& r) {
    return !(col == 1 ? r.nr : col == 2 ? r.area : r.owner).isEmpty();
  });
  if (!anyText) return;
  const bool ascending = !SortMark(col);
  if (FShowMsgSort) {
    XStringGridParc->selectColumn(col - 1);
    const QString caption = XStringGridParc->horizontalHeaderItem(col - 1)->text().replace(QChar('\n'), QChar(' '));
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
  const int dec = SpinEditUMNrZecSupr->value();
  std::stable_sort(FRows.begin(), FRows.end(), [&](const TTabParcRow& a, const TTabParcRow& b) {
    bool less = false;
    if (col == 2) {
      less = NumberOf(DisplayedArea(a.area, dec)) < NumberOf(DisplayedArea(b.area, dec));
      return ascending ? less : NumberOf(DisplayedArea(b.area, dec)) < NumberOf(DisplayedArea(a.area, dec));
    }
    const QString& x = col == 1 ? a.nr : a.owner;
    const QString& y = col == 1 ? b.nr : b.owner;
    const int c = col == 1 ? QString::localeAwareCompare(x.rightJustified(32, QChar('0')), y.rightJustified(32, QChar('0')))
                           : QString::localeAwareCompare(x, y);
    return ascending ? c < 0 : c > 0;
  });
  for (int c = 1; c <= 3; ++c)
    if (c != col) FSortMarks[c] = 0;
  FSortMarks[col] = ascending ? 1 : 0;
  FillGrid();
  XStringGridParc->setCurrentCell(0, col - 1);
  CalcTotalArea();
}

void TFormTabParc::ZoomToCurrent() {
  if (!CheckBoxUseZoomSelParc->isChecked() || XStringGridParc->currentColumn() != 0) return;
  const QTableWidgetItem* it = XStringGridParc->item(XStringGridParc->currentRow(), 0);
  if (!it) return;
  const quint32 h = it->data(Qt::UserRole).toUInt();
  if (h > 0 && OnZoomSel) OnZoomSel(h);
}

bool TFormTabParc::SaveText(const QString& fileName) {
  const TSaveResult r =
      SaveFileSafely(fileName, TabParcTextFile(FRows, SpinEditUMNrZecSupr->value(), QChar(';'),
                                               Text(tpTotal, QStringLiteral("Suprafaţa totală"))));
  if (!r) {
    MsgSink().ShowErrMsg(Text(tpSaveFailed, QStringLiteral("Tabelul nu s-a putut salva:")) + QChar(' ') + r.Reason, true,
                         false, true);
    return false;
  }
  return true;
}

void TFormTabParc::ButtonSaveClick() {
  if (FRows.isEmpty()) return;
  const QString fn = QFileDialog::getSaveFileName(this, ButtonSave->text().remove(QChar('&')), FInitialDir,
                                                  Text(tpTextFiles, QStringLiteral("Fişiere text (*.txt *.csv)")));
  if (fn.isEmpty()) return;
  SaveText(fn);
}

void TFormTabParc::WriteSettings() {
  for (int attempt = 1; attempt <= kSettingsTries; ++attempt) {
    TIniFis ini(FFiles.IniFile, false);
    const QRect g = geometry();
    ini.WriteInteger(kSection, QStringLiteral("Left"), g.left());
    ini.WriteInteger(kSection, QStringLiteral("Top"), g.top());
    ini.WriteInteger(kSection, QStringLiteral("Right"), g.right());
    ini.WriteInteger(kSection, QStringLiteral("Bottom"), g.bottom());
    ini.WriteInteger(kSection, QStringLiteral("GridParc0"), XStringGridParc->verticalHeader()->width());
    for (int c = 0; c < 3; ++c)
      ini.WriteInteger(kSection, QStringLiteral("GridParc%1").arg(c + 1), XStringGridParc->columnWidth(c));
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

void TFormTabParc::closeEvent(QCloseEvent* e) {
  if (!FClosed) {
    FClosed = true;
    WriteSettings();
    if (OnClosed) OnClosed();
  }
  QDialog::closeEvent(e);
}

void TFormTabParc::keyPressEvent(QKeyEvent* e) {
  if (e->key() == Qt::Key_F1) {
    frame::ShowHelpTopic(frame::LangFile().ChmFile(), QStringLiteral("TabParc"), QStringLiteral(".htm"));
    return;
  }
  if (e->key() == Qt::Key_Escape) {
    close();
    return;
  }
  QDialog::keyPressEvent(e);
}

int RunTabParc(frame::RunValues& values) {
  (void)values;
  const frame::ProgramPaths paths = frame::DerivePaths(QCoreApplication::applicationFilePath());
  TTabParcFiles files{paths.iniFileName, paths.exchFileName};
  SendCadCmd = std::make_unique<TSendCadCmd>();
  TFormTabParc form(files);
  SetCadLinkMainWindow(form.BusHandle());
  form.exec();
  SendCadCmd.reset();
  return 0;
}

}  // namespace plovit::cadastre::gui
