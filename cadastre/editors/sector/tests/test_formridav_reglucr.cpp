// The works register menu of the sector editor: its captions (the associated
// file named in the open and show items, "..." again after the association
// is removed, the file kept), message 3029 without a register, and over a
// CSV and an xlsx register a new number allocated into the work-number edit
// and the work recorded under it, read back by python3's csv and openpyxl;
// the export refused without Excel after the number format is set.
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QProcess>
#include <QToolButton>

#include "FileDocCad.h"
#include "FisUtil.h"
#include "FrmRidAV.h"
#include "GridCooFiles.h"
#include "SCWinBatches.h"
#include "MsgVUD.h"
#include "MyIniFis.h"
#include "OptWorkVUD.h"
#include "PlovitTest.h"
#include "RegLucr.h"
#include "SCTestKit.h"
#include "VarMSO.h"
#include "WinFct.h"
#include "WorkTestKit.h"

namespace plovit::cadastre::gui {
namespace {

class RegLucrMenuTest : public sctest::SCFixture {
 protected:
  std::unique_ptr<TFormRidAV> Form() {
    TFileDocCad w(true);
    wftest::FillWork(w, 2);
    for (int r = 1; r <= 2; ++r) w.Rows().SetCell(wcImobil, r, sctest::ImobSubparcels(1));
    w.Info().Siruta = 201;
    w.Info().SectNr = QStringLiteral("7");
    TFileHandle h;
    EXPECT_TRUE(w.SaveToXmlFile(Path("S7.SCxml"), false, false, h));
    ReleaseFileLock(h);
    auto f = SCFixture::Form(Path("S7.SCxml"));
    return f;
  }
  static QAction* Item(TFormRidAV& f, const char* name) {
    auto* menu = f.findChild<QMenu*>(QStringLiteral("PopupMenuRegLucr"));
    return menu ? menu->findChild<QAction*>(QString::fromLatin1(name)) : nullptr;
  }
};

TEST_F(RegLucrMenuTest, CaptionsAssociationAndNoRegister) {
  auto f = Form();
  ASSERT_NE(f->findChild<QToolButton*>(QStringLiteral("ToolButtonMenuRegLucr")), nullptr);
  const std::pair<const char*, const char*> captions[] = {
      {"AlocaNrLucr1", "Alocaţi număr lucrare nouă în registru"},
      {"CreateFisRegLucr1", "Creeaţi fişierul cu registrul de lucrări"},
      {"AsocRegLucr1", "Asociaţi fişierul cu registrul de lucrări"},
      {"DelAsocRegLucr1", "Ştergeţi asocierea cu fişierul asociat"},
      {"SaveLucrInRegLucr1", "Salvaţi lucrarea în registru"},
      {"UseAtSaveLucrInRegLucr1", "Salvează în registru la fiecare salvare SC"},
      {"LucrExpToXL1", "Exportaţi în Excel date pentru registru"},
  };
  for (const auto& [name, text] : captions) {
    QAction* a = Item(*f, name);
    ASSERT_NE(a, nullptr) << name;
    EXPECT_EQ(a->text(), QString::fromUtf8(text));
  }
  EXPECT_TRUE(Item(*f, "UseAtSaveLucrInRegLucr1")->isCheckable());

  // No register: the open item keeps its "..." and the allocation says 3029.
  Item(*f, "DelAsocRegLucr1")->trigger();
  EXPECT_TRUE(Item(*f, "OpenFisRegLucrAsoc1")->text().contains(QString::fromUtf8("„...”")));
  sink.errors.clear();
  EXPECT_FALSE(f->Batches().AlocaNrLucrClick());
  ASSERT_EQ(sink.errors.size(), 1);
  EXPECT_TRUE(sink.errors[0].startsWith(QString::fromUtf8("Nu a fost asociat un fişier pentru registrul de lucrări!")))
      << sink.errors[0].toStdString();

  const QString reg = Path("Registru.csv");
  ASSERT_TRUE(CreateRegLucr(reg, QStringLiteral("2026/001"), TOptRegLucr().RegLucrCols,
                            QStringLiteral("Registru_lucrari"), u';'));
  f->Batches().Dialogs.RegLucrAssoc = [&](const QString&) { return reg; };
  Item(*f, "AsocRegLucr1")->trigger();
  EXPECT_TRUE(Item(*f, "OpenFisRegLucrAsoc1")->text().contains(QString::fromUtf8("„Registru.csv”")))
      << Item(*f, "OpenFisRegLucrAsoc1")->text().toStdString();
  EXPECT_TRUE(Item(*f, "ShowFisAsocInExplorer1")->text().contains(QString::fromUtf8("„Registru.csv”")));
  Item(*f, "DelAsocRegLucr1")->trigger();
  EXPECT_TRUE(Item(*f, "OpenFisRegLucrAsoc1")->text().contains(QString::fromUtf8("„...”")));
  EXPECT_TRUE(QFile::exists(reg)) << "removing the association keeps the file";
}

// The same items in the table's menu ("Registru lucrări", names ending in 2):
// each runs its twin's command, and after every change shows its twin's
// caption and tick.
TEST_F(RegLucrMenuTest, TheTableMenuHoldsTheTwinsOfTheRegisterItems) {
  auto f = Form();
  auto* table = f->findChild<QMenu*>(QStringLiteral("PopupMenuGridParc"));
  ASSERT_NE(table, nullptr);
  auto* sub = table->findChild<QMenu*>(QStringLiteral("MenuRegLucr"));
  ASSERT_NE(sub, nullptr);
  EXPECT_EQ(sub->title(), QString::fromUtf8("Registru lucrări"));
  const auto two = [&](const char* name) { return sub->findChild<QAction*>(QString::fromLatin1(name)); };
  for (const char* stem : {"AlocaNrLucr", "CreateFisRegLucr", "AsocRegLucr", "OpenFisRegLucrAsoc", "ShowFisAsocInExplorer",
                           "DelAsocRegLucr", "SaveLucrInRegLucr", "UseAtSaveLucrInRegLucr", "LucrExpToXL"}) {
    const QByteArray n1 = QByteArray(stem) + '1', n2 = QByteArray(stem) + '2';
    ASSERT_NE(two(n2.constData()), nullptr) << n2.constData();
    EXPECT_EQ(two(n2.constData())->text(), Item(*f, n1.constData())->text()) << n2.constData();
  }
  EXPECT_TRUE(two("UseAtSaveLucrInRegLucr2")->isCheckable());

  const QString reg = Path("Registru.csv");
  ASSERT_TRUE(CreateRegLucr(reg, QStringLiteral("2026/001"), TOptRegLucr().RegLucrCols,
                            QStringLiteral("Registru_lucrari"), u';'));
  f->Batches().Dialogs.RegLucrAssoc = [&](const QString&) { return reg; };
  two("AsocRegLucr2")->trigger();
  for (const char* name : {"OpenFisRegLucrAsoc", "ShowFisAsocInExplorer"}) {
    const QByteArray n1 = QByteArray(name) + '1', n2 = QByteArray(name) + '2';
    EXPECT_TRUE(Item(*f, n1.constData())->text().contains(QString::fromUtf8("„Registru.csv”"))) << n1.constData();
    EXPECT_EQ(two(n2.constData())->text(), Item(*f, n1.constData())->text()) << n2.constData();
  }
  Item(*f, "DelAsocRegLucr1")->trigger();
  EXPECT_TRUE(two("OpenFisRegLucrAsoc2")->text().contains(QString::fromUtf8("„...”")))
      << two("OpenFisRegLucrAsoc2")->text().toStdString();
  EXPECT_TRUE(QFile::exists(reg));

  // The register's commands close the table's find window first.
  f->FindClick();
  ASSERT_TRUE(coordtables::CloseFindDialog());
  f->FindClick();
  f->Batches().Dialogs.RegLucrAssoc = [](const QString&) { return QString(); };
  two("AsocRegLucr2")->trigger();
  EXPECT_FALSE(coordtables::CloseFindDialog()) << "the find window was left open";

  // No register: the twin's allocation says 3029 as its item does.
  sink.errors.clear();
  two("AlocaNrLucr2")->trigger();
  ASSERT_EQ(sink.errors.size(), 1);
  EXPECT_TRUE(sink.errors[0].startsWith(QString::fromUtf8("Nu a fost asociat un fişier pentru registrul de lucrări!")));

  // The tick: inverted from either menu, the other follows.
  const bool was = Item(*f, "UseAtSaveLucrInRegLucr1")->isChecked();
  EXPECT_EQ(two("UseAtSaveLucrInRegLucr2")->isChecked(), was);
  two("UseAtSaveLucrInRegLucr2")->trigger();
  EXPECT_EQ(Item(*f, "UseAtSaveLucrInRegLucr1")->isChecked(), !was);
  EXPECT_EQ(two("UseAtSaveLucrInRegLucr2")->isChecked(), !was);
  Item(*f, "UseAtSaveLucrInRegLucr1")->trigger();
  EXPECT_EQ(two("UseAtSaveLucrInRegLucr2")->isChecked(), was);
}

// The register's row of a number as python3 reads it (its cells joined by
// "|"), or what went wrong.
QString PyRow(const QString& file, const QString& nr) {
  const char* script = R"(
import sys
path, nr = sys.argv[1], sys.argv[2]
if path.endswith('.xlsx'):
    import openpyxl
    rows = [['' if v is None else str(v) for v in r] for r in openpyxl.load_workbook(path)['Registru_lucrari'].iter_rows(min_row=2, values_only=True)]
else:
    import csv
    rows = list(csv.reader(open(path, encoding='utf-16', newline=''), delimiter=';'))[1:]
found = [r for r in rows if r and r[0] == nr]
print(len(rows), '|'.join(found[0]) if found else 'none')
)";
  QProcess py;
  py.start(QStringLiteral("/usr/bin/python3"), {QStringLiteral("-c"), QString::fromUtf8(script), file, nr});
  if (!py.waitForFinished(60000)) return QStringLiteral("python3 did not finish");
  return QString::fromUtf8(py.readAllStandardOutput() + py.readAllStandardError()).trimmed();
}

// The register export without Excel: message 3002, the program's number
// format set first.
TEST_F(RegLucrMenuTest, TheExportWithoutExcelSetsTheNumberFormatAndRefuses) {
  auto f = Form();
  const bool had = documents::ReportSettings().ExcelInstalled;
  documents::ReportSettings().ExcelInstalled = false;
  FormatSettings().DecimalSeparator = u',';
  sink.errors.clear();
  EXPECT_FALSE(f->Batches().LucrExpToXLClick());
  EXPECT_EQ(sink.errors, QStringList{GetMsgVUD(3002)});
  EXPECT_EQ(FormatSettings().DecimalSeparator, u'.');
  documents::ReportSettings().ExcelInstalled = had;
}

TEST_F(RegLucrMenuTest, AllocateThenRecordTheWorkInCsvAndXlsx) {
  PLOVIT_REQUIRE_PY_MODULE("openpyxl");
  for (const char* ext : {"csv", "xlsx"}) {
    auto f = Form();
    const QString reg = Path(QStringLiteral("Registru.%1").arg(QLatin1String(ext)));
    ASSERT_TRUE(CreateRegLucr(reg, QStringLiteral("2026/001"), TOptRegLucr().RegLucrCols,
                              QStringLiteral("Registru_lucrari"), u';'))
        << ext;
    f->Batches().Dialogs.RegLucrAssoc = [&](const QString&) { return reg; };
    Item(*f, "AsocRegLucr1")->trigger();
    // The start row of a new register is the first number handed out.
    auto* nr = f->findChild<QLineEdit*>(QStringLiteral("EditNrLucr"));
    ASSERT_NE(nr, nullptr);
    ASSERT_TRUE(f->Batches().AlocaNrLucrClick()) << ext << sink.errors.join('\n').toStdString();
    EXPECT_EQ(nr->text(), "2026/001") << ext;
    ASSERT_TRUE(f->Batches().AlocaNrLucrClick()) << ext << sink.errors.join('\n').toStdString();
    EXPECT_EQ(nr->text(), "2026/002") << ext;
    const QString added = PyRow(reg, "2026/002");
    EXPECT_TRUE(added.startsWith("2 2026/002")) << ext << ": " << added.toStdString();

    sink.errors.clear();
    EXPECT_GE(f->Batches().SaveLucrInRegLucrClick(), 1) << ext << sink.errors.join('\n').toStdString();
    const QString row = PyRow(reg, "2026/002");
    EXPECT_TRUE(row.startsWith("2 2026/002|")) << ext << ": " << row.toStdString();
    EXPECT_TRUE(row.contains("S7.SCxml")) << "the work's file in its row: " << row.toStdString();
    EXPECT_GT(row.size(), added.size()) << "the row was filled: " << row.toStdString();
    f->close();
    Item(*f, "DelAsocRegLucr1")->trigger();
  }
}

// A work the register cannot take (its table not found, 3033) sends the
// user back to the work number when the entry was asked for.
TEST_F(RegLucrMenuTest, AnEntryTheRegisterRefusesGoesBackToTheWorkNumber) {
  {
    TIniFis opt(files.optFile, false);
    opt.WriteString(QStringLiteral("VUD RE options"), QStringLiteral("NumeTab"), QStringLiteral("Alt_tabel"));
    ASSERT_TRUE(opt.UpdateFile());
  }
  auto f = Form();
  const QString reg = Path(QStringLiteral("Registru.xlsx"));
  ASSERT_TRUE(CreateRegLucr(reg, QStringLiteral("2026/001"), TOptRegLucr().RegLucrCols,
                            QStringLiteral("Registru_lucrari"), u';'));
  f->Batches().Dialogs.RegLucrAssoc = [&](const QString&) { return reg; };
  Item(*f, "AsocRegLucr1")->trigger();
  auto* nr = f->findChild<QLineEdit*>(QStringLiteral("EditNrLucr"));
  ASSERT_NE(nr, nullptr);
  nr->setText(QStringLiteral("2026/001"));
  f->Grid()->setFocus();
  QApplication::processEvents();
  ASSERT_NE(QApplication::focusWidget(), nr);
  sink.errors.clear();
  EXPECT_EQ(f->Batches().SaveLucrInRegLucrClick(), 0);
  ASSERT_EQ(sink.errors.size(), 1) << sink.errors.join('\n').toStdString();
  EXPECT_TRUE(sink.errors[0].contains(QStringLiteral("Alt_tabel"))) << sink.errors[0].toStdString();
  QApplication::processEvents();
  EXPECT_EQ(QApplication::focusWidget(), nr);
  f->close();
}

// Associating again proposes the register in use by its name, in its folder
// or, when that folder is gone, in the nearest one that is left.
TEST_F(RegLucrMenuTest, AssociatingAgainProposesTheRegisterInUse) {
  auto f = Form();
  ASSERT_TRUE(QDir().mkpath(Path("sub")));
  const QString reg = Path("sub/Registru.csv");
  ASSERT_TRUE(CreateRegLucr(reg, QStringLiteral("2026/001"), TOptRegLucr().RegLucrCols,
                            QStringLiteral("Registru_lucrari"), u';'));
  QString proposed;
  f->Batches().Dialogs.RegLucrAssoc = [&](const QString& start) {
    proposed = start;
    return reg;
  };
  Item(*f, "AsocRegLucr1")->trigger();
  Item(*f, "AsocRegLucr1")->trigger();
  EXPECT_EQ(QDir::cleanPath(proposed), QDir::cleanPath(reg));
  ASSERT_TRUE(QDir(Path("sub")).removeRecursively());
  f->Batches().Dialogs.RegLucrAssoc = [&](const QString& start) {
    proposed = start;
    return QString();
  };
  Item(*f, "AsocRegLucr1")->trigger();
  EXPECT_EQ(QDir::cleanPath(proposed), QDir::cleanPath(Path("Registru.csv")));
}

}  // namespace
}  // namespace plovit::cadastre::gui
