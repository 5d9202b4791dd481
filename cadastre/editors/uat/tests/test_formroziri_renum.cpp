// The UAT editor's renumbering and finding over a fixture UAT, offscreen: the
// sector files renamed after a number text and back by one Undo (each row
// keeps its own file), a held file stopping it with nothing renamed, the land
// identifiers of every sector file with a bad start asked again, find-all
// counting the texts, the land-identifier and title searches.
#include <QToolButton>
#include <QTreeWidgetItemIterator>
#include <QApplication>
#include <QTimer>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTreeWidget>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include "FctStr.h"
#include "FormCheckTabSC.h"
#include "FileDocCad.h"
#include "FrmRenCadSC.h"
#include "FrmRozIRI.h"
#include "RozIRIRenum.h"
#include "GenValueOptVUD.h"
#include "OptWorkVUD.h"
#include "VudGlobals.h"
#include "MsgSink.h"
#include "PlovitTest.h"
#include "ProcessFlag.h"
#include "SirutaVUD.h"
#include "UATRenum.h"
#include "WorkGridStore.h"
#include "WorkTestKit.h"
#include "WorkUndo.h"
#include "XStringGrid.h"

using namespace plovit;
using namespace plovit::cadastre;
using namespace plovit::cadastre::gui;
using namespace plovit::cadastre::wftest;

namespace {

struct TRecSink : TMsgSink {
  QStringList Shown, Info;
  void ShowErrMsg(const QString& text, bool, bool, bool) override { Shown << text; }
  void ShowInfoMsg(const QString& text, bool, bool, bool) override { Info << text; }
  void ShowAtentMsg(const QString& text, bool, bool) override { Shown << text; }
};

class FormRozIRIRenum : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(Tmp.isValid());
    SetMsgSink(&Sink);
    Files.iniFile = Tmp.filePath("Plovit.ini");
    Files.optFile = Tmp.filePath("VUD.ini");
    ResetVocabRegisters();
  }
  void TearDown() override {
    SetMsgSink(nullptr);
    ResetVocabRegisters();
  }
  QString Sector(const QString& name, const QString& nr, const QStringList& ids, const QStringList& titles = {}) {
    TFileDocCad w(true);
    TMemRowStore r(kSectorColCount, int(ids.size()) + 1);
    for (int i = 0; i < ids.size(); ++i) {
      r.SetCell(wcIdTeren, i + 1, ids[i]);
      r.SetCell(wcNrTitlu, i + 1, titles.value(i));
      r.SetOutline(i + 1, Square(500000 + 10 * i, 600000, 10, QStringLiteral("P"), 4 * i + 1));
    }
    w.Rows().TakeRows(r);
    w.Info().SectNr = nr;
    TFileHandle h;
    EXPECT_TRUE(w.SaveToXmlFile(Tmp.filePath(name), false, false, h));
    return Tmp.filePath(name);
  }
  QString MakeWork(const QStringList& sectorFiles) {
    TMemRowStore s(kUATSectorColCount, int(sectorFiles.size()) + 1);
    for (int r = 1; r <= sectorFiles.size(); ++r) {
      s.SetCell(kUATColSectNr, r, QString::number(r));
      s.SetCell(kUATColFile, r, sectorFiles[r - 1]);
    }
    TFileUAT u;
    u.Sectors().TakeRows(s);
    u.Info().PersAut.Nume = "Pop";
    u.Info().LucrNr = "1";
    TFileHandle h;
    const QString f = Tmp.filePath("Sat.UATxml");
    EXPECT_TRUE(u.SaveToXmlFile(f, false, false, h));
    return f;
  }
  std::unique_ptr<TFormRozIRI> Form(const QString& file) {
    TUATStart s;
    s.code = "/UA";
    s.file = file;
    // The editor reads its options from the file when it is made.
    QString why;
    EXPECT_TRUE(SaveOptVUDRecords(Files.optFile, GenValueOptVUD, TOptFoaiaCol(), 704, &why)) << why.toStdString();
    auto f = std::make_unique<TFormRozIRI>(Files, s);
    f->show();
    f->FirstActivation();
    QApplication::processEvents();
    return f;
  }
  static QString SectNrOf(const QString& file) {
    TFileDocCad w(true);
    int32_t ver = 0;
    if (!w.LoadFromSCxmlFileToStrArray(file, false, ver)) return QStringLiteral("(unreadable)");
    return w.Info().SectNr;
  }
  static QStringList TopLines(TFormRozIRI& f) {
    QStringList out;
    QTreeWidget* t = f.FormCheck()->Tree();
    for (int i = 0; i < t->topLevelItemCount(); ++i) {
      out << t->topLevelItem(i)->text(0);
      for (int k = 0; k < t->topLevelItem(i)->childCount(); ++k) out << t->topLevelItem(i)->child(k)->text(0);
    }
    return out;
  }
  QStringList SectorNames() const {
    return QDir(Tmp.path()).entryList({QStringLiteral("*.SCxml"), QStringLiteral("*.tmp")},
                                      QDir::Files | QDir::Hidden, QDir::Name);
  }
  TRecSink Sink;
  TUATEditorFiles Files;
  QTemporaryDir Tmp;
};

TEST_F(FormRozIRIRenum, FilesRenamedAndOneUndoGivesEachRowItsOwnFileBack) {
  // Row 1 holds the file named S2 (sector 1), row 2 none, row 3 the file named S1 (sector 3).
  Sector("S2.SCxml", "1", {"1"});
  Sector("S1.SCxml", "3", {"2"});
  auto f = Form(MakeWork({"S2.SCxml", "", "S1.SCxml"}));
  TXStringGrid* g = f->Grid();
  const auto rowFile = [&](int r) { return f->Editor().GetFileSC(r); };
  QStringList asked;
  f->Renum().AskText = [&](const QString& prompt, QString& v) {
    asked << prompt + "|" + v;
    v = "S1";
    return true;
  };
  ASSERT_TRUE(f->Renum().RenumFilesClick());
  EXPECT_EQ(asked.size(), 1);
  EXPECT_TRUE(asked[0].endsWith("|S1")) << asked[0].toStdString();
  EXPECT_EQ(g->Cells(kUATColFile, 1), "S1.SCxml");
  EXPECT_EQ(g->Cells(kUATColFile, 2), "");
  EXPECT_EQ(g->Cells(kUATColFile, 3), "S3.SCxml");
  EXPECT_EQ(SectorNames(), (QStringList{"S1.SCxml", "S3.SCxml"}));
  EXPECT_EQ(SectNrOf(rowFile(1)), "1");
  EXPECT_EQ(SectNrOf(rowFile(3)), "3");
  // Undo: the names and the rows' files back as they were.
  TWorkUndoStack* u = f->Editor().Rows().UndoStack();
  ASSERT_NE(u, nullptr);
  u->Undo();
  EXPECT_EQ(g->Cells(kUATColFile, 1), "S2.SCxml");
  EXPECT_EQ(g->Cells(kUATColFile, 3), "S1.SCxml");
  EXPECT_EQ(SectorNames(), (QStringList{"S1.SCxml", "S2.SCxml"}));
  EXPECT_EQ(SectNrOf(rowFile(1)), "1");
  EXPECT_EQ(SectNrOf(rowFile(3)), "3");
  u->Redo();
  EXPECT_EQ(SectNrOf(rowFile(1)), "1");
  EXPECT_EQ(g->Cells(kUATColFile, 3), "S3.SCxml");
  EXPECT_EQ(SectNrOf(rowFile(3)), "3");
  EXPECT_TRUE(Sink.Shown.isEmpty()) << Sink.Shown.join('\n').toStdString();
  // A start naming another folder renames nothing and says why.
  f->Renum().AskText = [](const QString&, QString& v) {
    v = "../S1";
    return true;
  };
  EXPECT_FALSE(f->Renum().RenumFilesClick());
  EXPECT_EQ(SectorNames(), (QStringList{"S1.SCxml", "S3.SCxml"}));
  ASSERT_EQ(Sink.Shown.size(), 1);
  EXPECT_TRUE(Sink.Shown[0].contains("../S1")) << Sink.Shown[0].toStdString();
}

TEST_F(FormRozIRIRenum, AHeldFileStopsTheRenamingBeforeAnything) {
  Sector("A.SCxml", "1", {"1"});
  const QString b = Sector("B.SCxml", "2", {"2"});
  auto f = Form(MakeWork({"A.SCxml", "B.SCxml"}));
  const int fd = ::open(QFile::encodeName(b).constData(), O_RDONLY);
  ASSERT_GE(fd, 0);
  ASSERT_EQ(::flock(fd, LOCK_EX), 0);
  f->Renum().AskText = [](const QString&, QString& v) {
    v = "N1";
    return true;
  };
  EXPECT_FALSE(f->Renum().RenumFilesClick());
  ::close(fd);
  EXPECT_EQ(SectorNames(), (QStringList{"A.SCxml", "B.SCxml"}));
  EXPECT_EQ(f->Grid()->Cells(kUATColFile, 1), "A.SCxml");
  ASSERT_EQ(Sink.Shown.size(), 1);
  EXPECT_TRUE(Sink.Shown[0].contains(b)) << Sink.Shown[0].toStdString();
}

TEST_F(FormRozIRIRenum, TheRenumberingWarningSilencedStaysSilentAtTheNextStart) {
  Sector("A.SCxml", "1", {"7", ""});
  const QString work = MakeWork({"A.SCxml"});
  int warned = 0;
  const auto renumber = [&](bool silenceIt) {
    auto f = Form(work);
    f->Renum().AskRenIdTeren = [&, silenceIt](bool& silence) {
      ++warned;
      silence = silenceIt;
      return true;
    };
    f->Renum().AskText = [](const QString&, QString& v) {
      v = QStringLiteral("100");
      return true;
    };
    EXPECT_TRUE(f->Renum().ToolButtonRenIdTerenClick());
  };
  renumber(false);
  renumber(true);
  EXPECT_EQ(warned, 2);
  const QString kept = test::PyIniSection(Files.optFile, "ShowMsg");
  EXPECT_TRUE(kept.contains(QRegularExpression("(^|\n)ShowMsgAtentRenumIdUAT=(0|false)(\r?\n|$)",
                                               QRegularExpression::CaseInsensitiveOption)))
      << kept.toStdString();
  renumber(false);
  EXPECT_EQ(warned, 2) << "silenced in the options file";
}

TEST_F(FormRozIRIRenum, LandIdentifiersAskAgainForABadStartThenRenumberEveryFile) {
  const QString a = Sector("A.SCxml", "1", {"7", "", "9"});
  const QString b = Sector("B.SCxml", "2", {"", ""});
  const QString c = Sector("C.SCxml", "3", {"12"});
  auto f = Form(MakeWork({"A.SCxml", "B.SCxml", "C.SCxml"}));
  bool warned = false;
  f->Renum().AskRenIdTeren = [&](bool& silence) {
    warned = true;
    silence = false;
    return true;
  };
  QStringList answers{"0", "abc", "100"}, defaults;
  f->Renum().AskText = [&](const QString&, QString& v) {
    defaults << v;
    v = answers.takeFirst();
    return true;
  };
  const QByteArray before = ReadBytes(a);
  ASSERT_TRUE(f->Renum().ToolButtonRenIdTerenClick());
  EXPECT_TRUE(warned);
  // Every rewritten file's row told in the check window, under one heading.
  {
    ASSERT_NE(f->FormCheck(), nullptr);
    QStringList lines;
    for (QTreeWidgetItemIterator it(f->FormCheck()->findChild<QTreeWidget*>()); *it; ++it) lines << (*it)->text(0);
    const QString all = lines.join("\n");
    EXPECT_EQ(lines.count("ACTUALIZARE SECTOARE CADASTRALE"), 1) << all.toStdString();
    EXPECT_EQ(lines.value(0), "ACTUALIZARE SECTOARE CADASTRALE") << all.toStdString();
    EXPECT_EQ(lines.count("- data fişierului a fost modificată"), 3) << all.toStdString();
    EXPECT_TRUE(lines.contains(QString::fromUtf8(
        "- în tabel a fost schimbat numărul de start al identificatorului teren de la „” la „100”")))
        << all.toStdString();
  }
  EXPECT_TRUE(answers.isEmpty()) << "asked three times";
  EXPECT_EQ(Sink.Shown.size(), 2) << "one message per bad start";
  EXPECT_EQ(Sink.Info.size(), 1) << "the undo notice";
  TXStringGrid* g = f->Grid();
  EXPECT_EQ(g->Cells(kUATColIdFirst, 1), "100");
  EXPECT_EQ(g->Cells(kUATColIdLast, 1), "101");
  EXPECT_EQ(g->Cells(kUATColIdFirst, 2), "102");
  EXPECT_EQ(g->Cells(kUATColIdLast, 2), "101");
  EXPECT_EQ(g->Cells(kUATColIdFirst, 3), "102");
  EXPECT_EQ(g->Cells(kUATColIdLast, 3), "102");
  EXPECT_NE(ReadBytes(a), before);
  TFileDocCad w(true);
  int32_t ver = 0;
  ASSERT_TRUE(w.LoadFromSCxmlFileToStrArray(c, true, ver));
  EXPECT_EQ(w.Rows().Cell(wcIdTeren, 1), "102");
  // A second run gives no second notice, and Cancel changes nothing.
  f->Renum().AskText = [](const QString&, QString&) { return false; };
  const QByteArray now = ReadBytes(a);
  EXPECT_FALSE(f->Renum().ToolButtonRenIdTerenClick());
  EXPECT_EQ(ReadBytes(a), now);
  EXPECT_EQ(Sink.Info.size(), 1);
}

TEST_F(FormRozIRIRenum, FindAllCountsEveryTextAndPropertySearchesMatchWholeValues) {
  Sector("A.SCxml", "1", {"5", "6", "40"}, {"123", "1234", "A;123"});
  Sector("B.SCxml", "2", {"7"}, {"9"});
  auto f = Form(MakeWork({"A.SCxml", "B.SCxml"}));
  TXStringGrid* g = f->Grid();
  g->SetCells(kUATColObs, 1, "ABAB");
  g->SetCells(kUATColObs, 2, "xab");
  // The rows' land identifier ranges, as read from their files.
  g->SetCells(kUATColIdFirst, 1, "5");
  g->SetCells(kUATColIdLast, 1, "40");
  g->SetCells(kUATColIdFirst, 2, "7");
  g->SetCells(kUATColIdLast, 2, "7");
  EXPECT_TRUE(f->Renum().FindAllInGrid("ab", false, false, false));
  QStringList lines = TopLines(*f);
  EXPECT_TRUE(lines.contains(QString::fromUtf8("Număr texte găsite: 3"))) << lines.join('\n').toStdString();
  EXPECT_TRUE(lines.contains(" Rândul: 1, Coloana: 11"));
  EXPECT_TRUE(lines.contains("ABAB"));
  // By land identifier: 5-7 finds three properties in two sectors.
  f->Renum().AskText = [](const QString&, QString& v) {
    v = "5-7;";
    return true;
  };
  f->Renum().FindPropertiesUAT(false);
  EXPECT_EQ(f->Renum().LastFindCount, 3) << TopLines(*f).join('\n').toStdString();
  lines = TopLines(*f);
  EXPECT_TRUE(lines.contains(QString::fromUtf8("     Identificatorii teren căutaţi: 5,6,7")));
  // Answers without a positive value: message 1681, no search.
  f->Renum().AskText = [](const QString&, QString& v) {
    v = "0 -3";
    return true;
  };
  Sink.Shown.clear();
  f->Renum().LastFindCount = -2;
  f->Renum().FindPropertiesUAT(false);
  EXPECT_EQ(f->Renum().LastFindCount, -2);
  ASSERT_EQ(Sink.Shown.size(), 1);
  EXPECT_TRUE(Sink.Shown[0].contains(QString::fromUtf8("mai mari ca 0"))) << Sink.Shown[0].toStdString();
  // By title: 123 is one of the titles of "123" and "A;123", not of "1234".
  f->Renum().AskText = [](const QString&, QString& v) {
    v = "123";
    return true;
  };
  f->Renum().FindPropertiesUAT(true);
  EXPECT_EQ(f->Renum().LastFindCount, 2) << TopLines(*f).join('\n').toStdString();
  EXPECT_FALSE(ProcessRunning);
}

// A property search over many sectors offers Stop in the check window while
// it runs; Stop ends it without its final lines.
TEST_F(FormRozIRIRenum, StopInTheCheckWindowEndsAPropertySearch) {
  QStringList files;
  for (int i = 1; i <= 250; ++i) files << QStringLiteral("S%1.SCxml").arg(i);
  auto f = Form(MakeWork(files));
  f->Renum().AskText = [](const QString&, QString& v) {
    v = "5";
    return true;
  };
  bool offered = false;
  QTimer watch;
  watch.setInterval(0);
  QObject::connect(&watch, &QTimer::timeout, [&] {
    if (!f->FormCheck() || !f->FormCheck()->StopButton()->isEnabled()) return;
    watch.stop();
    offered = true;
    f->FormCheck()->StopButton()->click();
  });
  watch.start();
  f->Renum().FindPropertiesUAT(false);
  watch.stop();
  EXPECT_TRUE(offered);
  EXPECT_EQ(f->Renum().LastFindCount, -1) << "stopped";
  EXPECT_FALSE(TopLines(*f).contains(QString::fromUtf8("Indicatori finali"))) << TopLines(*f).join('\n').toStdString();
  EXPECT_FALSE(f->FormCheck()->StopButton()->isEnabled());
  EXPECT_FALSE(ProcessRunning);
}

TEST_F(FormRozIRIRenum, SectorsRenumberedInTheDialogReachTheirFilesAndUndoTogether) {
  const QString a = Sector("A.SCxml", "1", {"1"}), b = Sector("B.SCxml", "2", {"2"});
  auto f = Form(MakeWork({"A.SCxml", "B.SCxml"}));
  TXStringGrid* g = f->Grid();
  int shown = 0;
  // The dialog in the unit's mode over column 2, its Save trading the numbers.
  f->Renum().RenCadDialog = [&](const TRenCadSCArgs& args) {
    ++shown;
    EXPECT_EQ(args.mode, tmUAT);
    EXPECT_EQ(args.colId, kUATColSectNr);
    EXPECT_FALSE(args.renFilesFise);
    args.rows->SetCellRecorded(kUATColSectNr, 1, "2");
    args.rows->SetCellRecorded(kUATColSectNr, 2, "1");
    return true;
  };
  ASSERT_TRUE(f->Renum().ToolButtonRenumCadSectClick());
  EXPECT_EQ(shown, 1);
  EXPECT_EQ(SectNrOf(a), "2");
  EXPECT_EQ(SectNrOf(b), "1");
  f->Editor().Rows().UndoStack()->Undo();
  EXPECT_EQ(g->Cells(kUATColSectNr, 1), "1");
  EXPECT_EQ(SectNrOf(a), "1");
  EXPECT_EQ(SectNrOf(b), "2");
  // Closed without Save: no step, nothing written.
  const int steps = f->Editor().Rows().UndoStack()->Index();
  f->Renum().RenCadDialog = [](const TRenCadSCArgs&) { return false; };
  EXPECT_FALSE(f->Renum().ToolButtonRenumCadSectClick());
  EXPECT_EQ(f->Editor().Rows().UndoStack()->Index(), steps);
  EXPECT_EQ(SectNrOf(a), "1");
}

// The new numbers put the rows in their order (9 before 10: text with
// numbers), in the renumbering's own step: one Undo gives back the order,
// the numbers and the files' numbers; each row keeps its own file.
TEST_F(FormRozIRIRenum, SectorsRenumberedAreSortedByTheirNewNumbersInTheSameStep) {
  const QString a = Sector("A.SCxml", "1", {"1"}), b = Sector("B.SCxml", "2", {"2"}), c = Sector("C.SCxml", "3", {"3"});
  auto f = Form(MakeWork({"A.SCxml", "B.SCxml", "C.SCxml"}));
  TXStringGrid* g = f->Grid();
  f->Renum().RenCadDialog = [&](const TRenCadSCArgs& args) {
    args.rows->SetCellRecorded(kUATColSectNr, 1, "10");
    args.rows->SetCellRecorded(kUATColSectNr, 2, "9");
    args.rows->SetCellRecorded(kUATColSectNr, 3, "2");
    return true;
  };
  const int steps = f->Editor().Rows().UndoStack()->Index();
  g->SetCol(kUATColFile);
  g->SetRow(3);
  ASSERT_TRUE(f->Renum().ToolButtonRenumCadSectClick());
  EXPECT_EQ(f->Editor().Rows().UndoStack()->Index(), steps + 1) << "one step";
  const auto rowsNow = [&] {
    QStringList out;
    for (int r = 1; r < g->RowCount(); ++r) out << g->Cells(kUATColSectNr, r) + "=" + g->Cells(kUATColFile, r);
    return out.join(' ');
  };
  EXPECT_EQ(rowsNow(), "2=C.SCxml 9=B.SCxml 10=A.SCxml");
  EXPECT_EQ(g->Col(), kUATColSectNr);
  EXPECT_EQ(g->Row(), 1);
  EXPECT_EQ(SectNrOf(a), "10");
  EXPECT_EQ(SectNrOf(b), "9");
  EXPECT_EQ(SectNrOf(c), "2");
  f->Editor().Rows().UndoStack()->Undo();
  EXPECT_EQ(rowsNow(), "1=A.SCxml 2=B.SCxml 3=C.SCxml");
  EXPECT_EQ(SectNrOf(a), "1");
  EXPECT_EQ(SectNrOf(c), "3");
  f->Editor().Rows().UndoStack()->Redo();
  EXPECT_EQ(rowsNow(), "2=C.SCxml 9=B.SCxml 10=A.SCxml");
  EXPECT_EQ(SectNrOf(a), "10");
}

// The points of every sector outline renumbered from the answer, a corner
// two sectors share keeping one number; the saved UAT file differs from
// the one before only in the points' names (python3 compares the two
// element by element). No points: message 1501 and nothing asked; Cancel
// changes nothing.
TEST_F(FormRozIRIRenum, PointsOfEverySectorRenumberedAndOnlyTheirNamesChangeInTheFile) {
  PLOVIT_REQUIRE_TOOL("python3");
  // Point names are kept only while the unit works with points.
  struct TPtsOn {
    bool Was = GenValueOptVUD.OptUAT.WorkWithPts, WasG = GWorkWithPts;
    TPtsOn() { GenValueOptVUD.OptUAT.WorkWithPts = GWorkWithPts = true; }
    ~TPtsOn() { GenValueOptVUD.OptUAT.WorkWithPts = Was, GWorkWithPts = WasG; }
  } ptsOn;
  TMemRowStore s(kUATSectorColCount, 4);
  for (int r = 1; r <= 3; ++r) s.SetCell(kUATColSectNr, r, QString::number(r));
  s.SetOutline(1, Square(500000, 600000, 100, QStringLiteral("a")));
  s.SetOutline(2, Square(500100, 600000, 100, QStringLiteral("b")));
  // The areas as the rows without a file carry them (a save measures them).
  for (int r = 1; r <= 2; ++r) s.SetCell(kUATColArea, r, RealToStrGen(s.Outline(r)->Area()));
  TFileUAT u;
  u.Sectors().TakeRows(s);
  u.Info().PersAut.Nume = "Pop";
  u.Info().LucrNr = "1";
  TFileHandle h;
  const QString file = Tmp.filePath("Puncte.UATxml");
  ASSERT_TRUE(u.SaveToXmlFile(file, false, false, h));
  ReleaseFileLock(h);
  const QString before = Tmp.filePath("before.UATxml");
  ASSERT_TRUE(QFile::copy(file, before));
  auto f = Form(file);
  QStringList asked;
  f->Renum().AskText = [&](const QString& prompt, QString&) {
    asked << prompt;
    return false;
  };
  EXPECT_FALSE(f->Renum().RenumPointsClick());
  EXPECT_EQ(asked.size(), 1);
  EXPECT_FALSE(f->Editor().Modified());
  f->Renum().AskText = [&](const QString&, QString& v) {
    EXPECT_TRUE(v.isEmpty()) << "no default";
    v = "  P10 ";
    return true;
  };
  ASSERT_TRUE(f->Renum().RenumPointsClick());
  EXPECT_TRUE(f->Editor().Modified());
  const auto names = [&](int row) {
    QStringList out;
    const TParcela* p = f->Editor().Rows().Outline(row);
    for (int i = 0; p && i < p->CountPoint(); ++i) out << p->GetPoint(i).FNoPt;
    return out.join(',');
  };
  EXPECT_EQ(names(1), "P10,P11,P12,P13");
  EXPECT_EQ(names(2), "P11,P14,P15,P12") << "the shared corners keep the first sector's numbers";
  f->SaveClick();
  f.reset();
  const test::ProcResult py = test::Run(
      "python3", {"-c",
                  "import sys, xml.etree.ElementTree as E\n"
                  "a, b = E.parse(sys.argv[1]).getroot(), E.parse(sys.argv[2]).getroot()\n"
                  "diffs = []\n"
                  "def walk(x, y, path):\n"
                  "    if x.tag != y.tag or len(x) != len(y): diffs.append('shape ' + path); return\n"
                  "    if (x.text or '').strip() != (y.text or '').strip(): diffs.append(path + ' ' + (x.text or '').strip() + '>' + (y.text or '').strip())\n"
                  "    for k in sorted(set(x.attrib) | set(y.attrib)):\n"
                  "        if x.get(k) != y.get(k): diffs.append(path + '@' + k + ' ' + str(x.get(k)) + '>' + str(y.get(k)))\n"
                  "    for i, (cx, cy) in enumerate(zip(x, y)): walk(cx, cy, path + '/' + cx.tag)\n"
                  "walk(a.find('Sectoare'), b.find('Sectoare'), 'Sectoare')\n"
                  "print('\\n'.join(diffs))\n",
                  before, file});
  ASSERT_EQ(py.exitCode, 0) << py.err.constData();
  const QStringList diffs = QString::fromUtf8(py.out).split('\n', Qt::SkipEmptyParts);
  EXPECT_EQ(diffs.size(), 8) << py.out.constData();
  // Only the name before the first comma, the coordinates as they were.
  for (const QString& d : diffs)
    EXPECT_TRUE(d.contains(QRegularExpression("/pnt [ab][1-4],(.*)>P1[0-5],\\1$"))) << d.toStdString();

  // A unit whose sectors have no outline.
  auto g = Form(MakeWork({"A.SCxml"}));
  asked.clear();
  g->Renum().AskText = [&](const QString& prompt, QString&) {
    asked << prompt;
    return true;
  };
  EXPECT_FALSE(g->Renum().RenumPointsClick());
  EXPECT_TRUE(asked.isEmpty());
  ASSERT_FALSE(Sink.Shown.isEmpty());
  EXPECT_TRUE(Sink.Shown.last().contains(QString::fromUtf8("nu conţine puncte"))) << Sink.Shown.last().toStdString();
}

// The rows' file times follow the renumbered files inside the renumbering's
// step, and its Undo gives them back; a save then reads the rewritten files
// again, as one step, before it writes the work.
TEST_F(FormRozIRIRenum, FileTimesGoBackAndForthWithTheRenumbering) {
  const QStringList sectors{Sector("A.SCxml", "1", {"7", "", "9"}), Sector("B.SCxml", "2", {"", ""})};
  // Files older than the renumbering: their rewrite gives them another time.
  for (const QString& s : sectors) {
    QFile file(s);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    ASSERT_TRUE(file.setFileTime(QDateTime::currentDateTime().addSecs(-7200), QFileDevice::FileModificationTime));
  }
  const QString work = MakeWork({"A.SCxml", "B.SCxml"});
  auto f = Form(work);
  f->Renum().AskRenIdTeren = [](bool& silence) {
    silence = false;
    return true;
  };
  f->Renum().AskText = [](const QString&, QString& v) {
    v = QStringLiteral("100");
    return true;
  };
  TWorkRowStore& rows = f->Editor().Rows();
  ASSERT_TRUE(f->Editor().SaveToFileUAT(work));
  const QByteArray before = ReadBytes(work);
  const int64_t stamp = rows.CellTag(kUATColFile, 1);
  ASSERT_TRUE(f->Renum().ToolButtonRenIdTerenClick());
  EXPECT_NE(rows.CellTag(kUATColFile, 1), stamp) << "the rewritten file's time kept with its row";
  ASSERT_TRUE(f->Editor().SaveToFileUAT(work));
  const QByteArray after = ReadBytes(work);
  ASSERT_NE(after, before);
  // The undo gives the rows their times back; the sector files keep the new
  // identifiers, newer than those times, so the save reads them again first
  // (one step before the writing): the rows hold what the files hold.
  rows.UndoStack()->Undo();
  EXPECT_EQ(rows.CellTag(kUATColFile, 1), stamp);
  EXPECT_EQ(rows.Cell(9, 1), QStringLiteral("7"));
  ASSERT_TRUE(f->Editor().SaveToFileUAT(work));
  EXPECT_EQ(rows.Cell(9, 1), QStringLiteral("100"));
  // The save's reading is a step of its own, undone past the save.
  rows.UndoStack()->Undo();
  EXPECT_EQ(rows.Cell(9, 1), QStringLiteral("7"));
  EXPECT_TRUE(f->Editor().Modified());
}

}  // namespace
