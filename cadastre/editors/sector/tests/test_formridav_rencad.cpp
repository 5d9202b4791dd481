// The cadastral renumbering dialog offscreen: its texts in both modes, the
// start number refused with 168, the search's 3019, the rotation wrapped
// when its field is left, the band width and corner remembered, Cancel
// leaving the table byte-identical; from the sector window: Save sorts the
// table by land identifier, the data sheets follow their identifiers and
// one undo puts every file and description back.
#include <QApplication>
#include <QComboBox>
#include <QCryptographicHash>
#include <QDir>
#include <QDoubleSpinBox>
#include <QFile>
#include <QPushButton>

#include "FileDocCad.h"
#include "FrmRenCadSC.h"
#include "FrmRidAV.h"
#include "SCWinRows.h"
#include "Imobil.h"
#include "PlovitTest.h"
#include "SCTestKit.h"
#include "WorkPathsVUD.h"
#include "WorkRowStore.h"
#include "WorkTestKit.h"
#include "WorkUndo.h"
#include "XStringGrid.h"

namespace plovit::cadastre::gui {
namespace {

QByteArray TableHash(const TWorkRowStore& rows) {
  QCryptographicHash h(QCryptographicHash::Sha256);
  for (int r = 0; r < rows.RowCount(); ++r) {
    for (int c = 0; c < kSectorColCount; ++c) h.addData(rows.Cell(c, r).toUtf8() + '\x1f');
    if (const TParcela* p = rows.Outline(r))
      for (const TParcPoint& pt : p->LstPoint()) h.addData(QByteArray::number(pt.X, 'g', 17) + QByteArray::number(pt.Y, 'g', 17));
    h.addData("\x1e");
  }
  return h.result();
}

class RenCadDialog : public sctest::SCFixture {
 protected:
  void SetUp() override {
    SCFixture::SetUp();
    acte = Path(QStringLiteral("acte/"));
    ASSERT_TRUE(QDir().mkpath(acte));
  }
  // A description whose land is a square at (x, y) with the data sheet
  // "FD <id>.pdf" holding the id.
  QString Desc(const QString& id, double x, double y) {
    TImobil im;
    im.FIdTeren = id;
    im.FScanFileFisaDate = QStringLiteral("FD %1.pdf").arg(id);
    QFile f(acte + im.FScanFileFisaDate);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(id.toUtf8());
    auto land = wftest::Square(x, y, 10, QStringLiteral("P"));
    land->SetIsTeren(true);
    im.Parcele.Add(land.release());
    return im.SaveToCsvString(u',');
  }
  // Rows 1..3 with identifiers 30, 10, 20 at x = 40, 0, 20.
  void Fill(TWorkRowStore& s) {
    const struct {
      const char* id;
      double x;
    } rows3[] = {{"30", 40}, {"10", 0}, {"20", 20}};
    for (int i = 0; i < 3; ++i) {
      const int r = i + 1;
      const QString id = QString::fromLatin1(rows3[i].id);
      s.SetCell(wcIdTeren, r, id);
      s.SetCell(wcImobil, r, Desc(id, rows3[i].x, 100));
      s.SetOutline(r, wftest::Square(rows3[i].x, 100, 10, QStringLiteral("P")));
    }
  }
  QString SheetOf(const TWorkRowStore& s, int row) {
    TImobil im;
    return im.LoadFromCsvString(s.Cell(wcImobil, row), u',') ? im.FScanFileFisaDate : QStringLiteral("<unread>");
  }
  QByteArray Content(const QString& name) {
    QFile f(acte + name);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
  }
  QString acte;
};

TEST_F(RenCadDialog, TextsValidationFindRotationAndCancel) {
  TMemRowStore table(kSectorColCount, 4);
  Fill(table);
  const QByteArray before = TableHash(table);
  TRenCadSCArgs a;
  a.rows = &table;
  a.background = 0x00FFFFFF;
  a.iniFile = Path(QStringLiteral("Plovit.ini"));
  {
    TFormRenCadSC dlg(a);
    dlg.show();
    QApplication::processEvents();
    EXPECT_EQ(dlg.windowTitle(), QString::fromUtf8("Renumerotare cadastrală imobile"));
    EXPECT_EQ(dlg.ButtonRepozIdTeren->text(), QString::fromUtf8("Repoziţionaţi identificatorii teren mutaţi"));
    EXPECT_EQ(dlg.Model().Count(), 3);
    EXPECT_TRUE(dlg.ButtonFind->isEnabled());
    EXPECT_TRUE(dlg.ButtonRenum->isEnabled());
    EXPECT_FALSE(dlg.ButtonSave->isEnabled());
    EXPECT_TRUE(dlg.ButtonRenum->isDefault());

    QStringList asked;
    QString answer = QStringLiteral("0");
    dlg.InputDialog = [&](const QString& caption, const QString& prompt, QString& value) {
      asked << caption + u'|' + prompt + u'|' + value;
      value = answer;
      return true;
    };
    dlg.ButtonRenumClick();
    ASSERT_FALSE(sink.errors.isEmpty());
    EXPECT_TRUE(sink.errors.last().contains(QString::fromUtf8("Introduceţi o valoare întreagă mai mare ca 0!")));
    EXPECT_FALSE(dlg.ButtonSave->isEnabled());
    answer = QStringLiteral("5");
    dlg.ButtonRenumClick();
    EXPECT_TRUE(dlg.ButtonSave->isEnabled());
    // The second prompt starts empty: the refused text was forgotten.
    ASSERT_EQ(asked.size(), 2);
    EXPECT_EQ(asked[1], QString::fromUtf8("Introduceţi|Număr de la care începe renumerotarea pentru identificatorul teren:|"));

    answer = QStringLiteral("zz");
    dlg.ButtonFindClick();
    EXPECT_TRUE(sink.errors.last().contains(QString::fromUtf8("Nu a fost identificat un imobil cu identificatorul „zz”!")))
        << sink.errors.last().toStdString();

    dlg.SpinEditRealUrot->setValue(200);
    dlg.RotationExit();
    EXPECT_DOUBLE_EQ(dlg.SpinEditRealUrot->value(), -160);
    EXPECT_DOUBLE_EQ(dlg.Model().Rotation(), -160);

    dlg.SpinEditRealLbnd->setValue(250);
    dlg.ComboBoxPdir->setCurrentIndex(1);
    dlg.reject();
  }
  EXPECT_EQ(TableHash(table), before) << "Cancel changed the table";
  EXPECT_EQ(table.UndoStack()->Count(), 0);

  TRenCadSCArgs u = a;
  u.mode = tmUAT;
  TFormRenCadSC again(u);
  EXPECT_EQ(again.windowTitle(), QString::fromUtf8("Renumerotare cadastrală sectoare"));
  EXPECT_EQ(again.ButtonRepozIdTeren->text(), QString::fromUtf8("Repoziţionează numerele sectoarelor mutate"));
  EXPECT_DOUBLE_EQ(again.SpinEditRealLbnd->value(), 250) << "the band width of the last use";
  EXPECT_EQ(again.ComboBoxPdir->currentIndex(), 1);
  again.SpinEditRealLbnd->setValue(100);
  again.ComboBoxPdir->setCurrentIndex(0);
  again.reject();
}

class RenCadWindow : public RenCadDialog {
 protected:
  std::unique_ptr<TFormRidAV> Form() {
    TFileDocCad w(true);
    wftest::FillWork(w, 3);
    Fill(w.Rows());
    // The work kit's handles hold commas, which a rebuilt description does
    // not keep apart.
    for (int r = 1; r <= 3; ++r) w.Rows().SetCell(wcHandle, r, QStringLiteral("H%1").arg(r));
    w.Info().Siruta = 202;
    w.Info().CaleActe = acte;
    TFileHandle h;
    EXPECT_TRUE(w.SaveToXmlFile(Path("S7.SCxml"), false, false, h));
    ReleaseFileLock(h);
    auto f = SCFixture::Form(Path("S7.SCxml"));
    return f;
  }
};

TEST_F(RenCadWindow, SaveSortsRenamesAndOneUndoRestores) {
  auto form = Form();
  TWorkRowStore& rows = form->Editor().Rows();
  form->Editor().RenFilesFise = true;
  const int stepsBefore = rows.UndoStack()->Index();
  form->Rows().Dialogs.RenCadRun = [](TFormRenCadSC& dlg) {
    dlg.InputDialog = [](const QString&, const QString&, QString& v) { return v = QStringLiteral("1"), true; };
    dlg.SpinEditRealLbnd->setValue(1000);
    dlg.ButtonRenumClick();
    dlg.ButtonSaveClick();
    return dlg.result();
  };
  for (int r = 1; r <= 3; ++r) ASSERT_EQ(SheetOf(rows, r), QStringLiteral("FD %1.pdf").arg(rows.Cell(wcIdTeren, r)));
  ASSERT_TRUE(form->Rows().RenumCadImobClick());
  // Left to right: 10 (x 0) → 1, 20 (x 20) → 2, 30 (x 40) → 3, sorted.
  for (int r = 1; r <= 3; ++r) {
    EXPECT_EQ(rows.Cell(wcIdTeren, r), QString::number(r));
    EXPECT_EQ(SheetOf(rows, r), QStringLiteral("FD %1.pdf").arg(r));
    EXPECT_EQ(Content(SheetOf(rows, r)), QByteArray::number(10 * r)) << "row " << r << " lost its own sheet";
  }
  EXPECT_EQ(form->Grid()->Row(), 1);
  EXPECT_EQ(rows.UndoStack()->Index(), stepsBefore + 1) << "the renumbering is one step";

  rows.UndoStack()->Undo();
  QStringList ids;
  for (int r = 1; r <= 3; ++r) {
    ids << rows.Cell(wcIdTeren, r);
    EXPECT_EQ(Content(SheetOf(rows, r)), rows.Cell(wcIdTeren, r).toUtf8()) << "row " << r;
  }
  EXPECT_EQ(ids, QStringList({QStringLiteral("30"), QStringLiteral("10"), QStringLiteral("20")}));
  EXPECT_EQ(QDir(acte).entryList(QDir::Files, QDir::Name),
            QStringList({QStringLiteral("FD 10.pdf"), QStringLiteral("FD 20.pdf"), QStringLiteral("FD 30.pdf")}));
}

TEST_F(RenCadWindow, ACancelledDialogLeavesTheTableAndNoStep) {
  auto form = Form();
  TWorkRowStore& rows = form->Editor().Rows();
  const QByteArray before = TableHash(rows);
  const int steps = rows.UndoStack()->Count();
  form->Rows().Dialogs.RenCadRun = [](TFormRenCadSC& dlg) {
    dlg.InputDialog = [](const QString&, const QString&, QString& v) { return v = QStringLiteral("1"), true; };
    dlg.ButtonRenumClick();
    dlg.reject();
    return dlg.result();
  };
  EXPECT_FALSE(form->Rows().RenumCadImobClick());
  EXPECT_EQ(TableHash(rows), before);
  EXPECT_EQ(rows.UndoStack()->Count(), steps);
}

TEST_F(RenCadWindow, AnEmptyTableGivesMessage30) {
  TFileDocCad w(true);
  w.Info().Siruta = 202;
  TFileHandle h;
  ASSERT_TRUE(w.SaveToXmlFile(Path("E.SCxml"), false, false, h));
  ReleaseFileLock(h);
  TSCStart s;
  s.code = QStringLiteral("/SC");
  s.file = Path("E.SCxml");
  TFormRidAV form(files, s);
  form.show();
  form.FormActivate();
  int shown = 0;
  form.Rows().Dialogs.RenCadRun = [&](TFormRenCadSC&) { return ++shown, 0; };
  EXPECT_FALSE(form.Rows().RenumCadImobClick());
  EXPECT_EQ(shown, 0);
  ASSERT_FALSE(sink.errors.isEmpty());
  EXPECT_TRUE(sink.errors.last().contains(QStringLiteral("Nu sunt introduse imobile!")));
}

}  // namespace
}  // namespace plovit::cadastre::gui
