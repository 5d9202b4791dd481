// TFormPitBatch: the works list, checks and shared placement of the two
// batch PIT dialogs.
#include "PitBatchForm.h"

#include "FisUtil.h"
#include "LangFile.h"
#include "MsgSink.h"
#include "MsgVUD.h"
#include "MyIniFis.h"
#include "PlanEditorSeams.h"
#include "ShellOpen.h"
#include "XStringGrid.h"

#include <QApplication>
#include <QCoreApplication>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

namespace plovit::cadastre::gui {

namespace {

constexpr int kLineColNr = 1077, kLineReload = 1082, kLineLucr = 1086, kLineSearch = 1087, kLineRepeat = 1088;
constexpr int kPitColNr = 1, kPitColDir = 2, kPitColFile = 3;

QString PitSettingsFileName() {
  if (!PitDialogsSettingsFile().isEmpty()) return PitDialogsSettingsFile();
  const QFileInfo fi(QCoreApplication::applicationFilePath());
  return fi.absolutePath() + u'/' + fi.completeBaseName() + QStringLiteral(".ini");
}

}  // namespace

QString& PitDialogsSettingsFile() {
  static QString file;
  return file;
}

QString PitLine(int line, const char* romanian, bool hint) {
  const frame::TLangFile& lf = frame::LangFile();
  if (lf.Loaded()) {
    const QString t = hint ? lf.GetLangHint(line) : lf.GetLangCapt(line).section(u';', 0, 0);
    if (!t.isEmpty() && t != QLatin1String("X")) return t;
  }
  const QString ro = QString::fromUtf8(romanian);
  return hint ? ro.section(u';', 1) : ro.section(u';', 0, 0);
}

QString PitRepeatText(const TPitCheck& c) {
  return FillDots(PitLine(kLineRepeat, "Rândurile ... şi ... au acelaşi fişier „...”!"),
                  {QString::number(c.OtherRow), QString::number(c.Row), c.Name});
}

namespace {

TBatchFormSetup PitSetup(const QString& helpTopic) {
  TBatchFormSetup s;
  s.ColWidths = {28, 50, 240, 240};
  s.HelpTopic = helpTopic;
  s.SettingsFile = PitSettingsFileName();
  s.PlacementSection = QString::fromLatin1(kPitPlacementSection);
  return s;
}

}  // namespace

TFormPitBatch::TFormPitBatch(QWidget* owner, const TPitBatchIn& in, TPlanEditor* editor, const QString& helpTopic,
                             QString& searchText)
    : TBatchWorksForm(owner, PitSetup(helpTopic), searchText), FIn(in), FEditor(editor) {
  LabelLucr->setText(PitLine(kLineLucr, "Lucrări selectate:"));
  ToolButtonReload->setToolTip(PitLine(
      kLineReload, "Reîncărcaţi;Reîncărcaţi lista cu lucrările selectate din tabelul cu imobile", true));
  EditSearch->setToolTip(PitLine(kLineSearch, "Căutaţi;Căutaţi un text în tabel", true));
  XStringGridLucr->SetCells(kPitColNr, 0, PitLine(kLineColNr, "Număr\nlucrare"));
  XStringGridLucr->SetCells(kPitColDir, 0, PitLine(kLineColNr + 1, "Directorul\nalocat"));
  XStringGridLucr->SetCells(kPitColFile, 0, PitLine(kLineColNr + 2, "Fişierul\nalocat"));
  XStringGridLucr->OnCellSelected = [this](TXStringGrid*, int, int row) {
    // The table's current cell follows the works grid.
    if (FEditor && FIn.Rows && row >= 1) FEditor->MoveCurrentCell(2, row + FIn.FromRow - 1);
  };
}

void TFormPitBatch::SetWorks(std::vector<TPitWorkRow> works) {
  FWorks = std::move(works);
  // Without a usable table and range: one empty data row.
  XStringGridLucr->SetRowCount(std::max<int>(1, int(FWorks.size())) + 1);
  for (int r = 1; r < XStringGridLucr->RowCount(); ++r)
    for (int c = 1; c < 4; ++c) XStringGridLucr->SetCells(c, r, QString());
  for (size_t i = 0; i < FWorks.size(); ++i) {
    const int r = int(i) + 1;
    XStringGridLucr->SetCells(kPitColNr, r, FWorks[i].NrLucr);
    XStringGridLucr->SetCells(kPitColDir, r, FWorks[i].Folder);
    XStringGridLucr->SetCells(kPitColFile, r, FWorks[i].File);
  }
}

void TFormPitBatch::LoadWorks() {
  if (!FIn.Rows) return;  // the CP entry: the row it gave stays
  QApplication::setOverrideCursor(Qt::WaitCursor);
  SetWorks(PitWorkRows(FIn));
  QApplication::restoreOverrideCursor();
  WorksLoaded();
}

QList<int> TFormPitBatch::CheckedRows() const {
  QList<int> rows;
  if (XStringGridLucr->HasRowsSelected()) {
    const TGridRect s = XStringGridLucr->SelRect();
    for (int r = std::max(1, s.Top); r <= s.Bottom; ++r) rows << r;
  } else {
    for (int r = 1; r <= int(FWorks.size()); ++r) rows << r;
  }
  return rows;
}

bool TFormPitBatch::TakeCheck(const TPitCheck& c, bool moveMouse) {
  if (c.MsgNo == 0) return true;
  if (c.MsgNo == 409) return false;  // the question was asked with its cell current
  XStringGridLucr->setFocus();
  const int col = c.MsgNo == 3046 ? kPitColDir : kPitColFile;
  XStringGridLucr->SelectAndCellCenterToMouse(col, c.Row, moveMouse);
  if (c.MsgNo == kPitMsgRepeat) {
    const QString text = PitRepeatText(c);
    MsgSink().ShowErrMsg(text, true, false, true);
    qWarning("%s", qUtf8Printable(text));
  } else {
    cadastre::ShowMsgVUD(c.MsgNo, QString::number(c.Row));
  }
  return false;
}

void TFormPitBatch::CellDoubleClicked(int col, int row) {
  if (row < 1 || row > int(FWorks.size())) return;
  const TPitWorkRow& w = FWorks[size_t(row - 1)];
  const QString folder = w.Folder.isEmpty() ? FIn.CaleLucr : JoinDir(FIn.CaleLucr, w.Folder);
  if (col == kPitColDir) {
    if (!w.Folder.isEmpty() && DirExists(folder)) OpenLocalPath(folder);
  } else if (col == kPitColFile && !w.File.isEmpty()) {
    // The explorer of this platform shows the file's folder (it cannot
    // select the file in it).
    if (DirExists(folder)) OpenLocalPath(folder);
  }
}

}  // namespace plovit::cadastre::gui
