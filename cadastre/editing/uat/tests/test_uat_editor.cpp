// The UAT editor's core: open, edit, save and reopen with every column, the
// stamp's sign and the outlines (the saved file read by python3's
// ElementTree, the zipped form by zipfile); a damaged, foreign or newer file
// that leaves the open work, its name, its lock (a python3 flock probe) and
// its file as they were; the caption and "*"; 3012 asked before 301; the
// whole-work-file hand-over through a private file that never stays; the
// hand-over in sections; the paths of the sector files.
#include <gtest/gtest.h>

#include <QDir>
#include <functional>
#include <QTemporaryDir>

#include "FileDocCad.h"
#include "GenUATEditor.h"
#include "MsgSink.h"
#include "MsgVUD.h"
#include "Parcela.h"
#include "PlovitTest.h"
#include "WorkPathsVUD.h"
#include "WorkTestKit.h"

using namespace plovit;
using namespace plovit::cadastre;
using namespace plovit::cadastre::editing;
using namespace plovit::cadastre::wftest;

namespace {

struct TRecSink : TMsgSink {
  QStringList Shown, Asked;
  QList<int> Answers;
  void ShowErrMsg(const QString& text, bool, bool, bool) override { Shown << text; }
  int ShowConfirmMsg(const QString& text, bool, bool, bool, bool) override {
    Asked << text;
    return Answers.isEmpty() ? mrNo : Answers.takeFirst();
  }
};

QByteArray Bytes(const QString& f) {
  QFile q(f);
  return q.open(QIODevice::ReadOnly) ? q.readAll() : QByteArray();
}

// The cells, tags and outlines of every data row, as one text.
QString Dump(const TWorkRowStore& s) {
  QString d;
  for (int r = s.FixedRows(); r < s.RowCount(); ++r) {
    for (int c = 1; c < s.ColCount(); ++c) d += s.Cell(c, r) + u'|';
    d += QString::number(s.CellTag(kUATColFile, r)) + u'|';
    if (const TParcela* o = s.Outline(r))
      for (int i = 0; i < o->CountPoint(); ++i)
        d += QString("%1:%2,%3;").arg(o->GetPoint(i).FNoPt).arg(o->GetPoint(i).X, 0, 'f', 6).arg(o->GetPoint(i).Y, 0, 'f', 6);
    d += u'\n';
  }
  return d;
}

class UATEditor : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(Tmp.isValid());
    qputenv("PLOVIT_RUNTIME_DIR", Tmp.filePath("run").toLocal8Bit());
    QDir().mkpath(Tmp.filePath("run"));
    QFile::setPermissions(Tmp.filePath("run"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    SetMsgSink(&Sink);
    RoundCoo = false;
  }
  void TearDown() override {
    SetMsgSink(nullptr);
    qunsetenv("PLOVIT_RUNTIME_DIR");
  }
  QString Path(const QString& n) const { return Tmp.filePath(n); }
  // A work of ten sectors (row 4 empty), a negative stamp on row 1.
  void MakeWork(const QString& file) {
    TMemRowStore s(kUATSectorColCount, 11), l(kUATLimitColCount, 1);
    for (int r = 1; r <= 10; ++r) {
      if (r == 4) continue;
      for (int c = 1; c < kUATSectorColCount; ++c) s.SetCell(c, r, QString("s%1c%2 ăş <&> \"q\"").arg(r).arg(c));
      s.SetCell(kUATColFile, r, QString("sect/S%1.SCxml").arg(r));
      s.SetCellTag(kUATColFile, r, r == 1 ? -1734567890 : 1734567000 + r);
      s.SetOutline(r, Square(500000 + r * 100, 600000.125, 100, "P", r * 4));
    }
    TFileUAT u;
    u.Sectors().TakeRows(s);
    u.Info().Siruta = 54975;
    u.Info().PersAut.Nume = "Pop";
    u.Info().PersAut.Prenume = "Ion";
    u.Info().PersAut.SerAut = "B";
    u.Info().PersAut.NrAut = "12";
    TFileHandle h;
    ASSERT_TRUE(u.SaveToXmlFile(file, false, false, h));
  }
  QString Py(const QString& script, const QStringList& args) {
    const auto r = test::Run("python3", QStringList{"-c", script} + args);
    EXPECT_EQ(r.exitCode, 0) << r.err.constData();
    return QString::fromUtf8(r.out).trimmed();
  }
  QTemporaryDir Tmp;
  TRecSink Sink;
  TGlobalsGuard Globals;
  TUATEditorFiles Files{QString(), QString(), QString(), "Plovit", {}, {}};
};

const char* kPyLocked = R"(
import fcntl, sys
f = open(sys.argv[1], 'rb')
try:
    fcntl.flock(f, fcntl.LOCK_EX | fcntl.LOCK_NB); print('free')
except OSError:
    print('locked'))";

// The sector elements of two files compared child by child (and their
// attributes); prints the differences as "index:name".
const char* kPyDiff = R"(
import sys, zipfile, xml.etree.ElementTree as ET
def load(p):
    if p.lower().endswith('.uatxmz'):
        z = zipfile.ZipFile(p); assert z.namelist() == ['doc.xml'], z.namelist(); return ET.fromstring(z.read('doc.xml'))
    return ET.parse(p).getroot()
def fields(e):
    d = {'@' + k: v for k, v in e.attrib.items()}
    for c in e:
        d[c.tag] = (c.text or '', ET.tostring(c))
    return d
a, b = load(sys.argv[1]), load(sys.argv[2])
sa, sb = list(a.iter('Sector')), list(b.iter('Sector'))
assert len(sa) == len(sb) == 10, (len(sa), len(sb))
out = []
for i, (x, y) in enumerate(zip(sa, sb)):
    fx, fy = fields(x), fields(y)
    for k in sorted(set(fx) | set(fy)):
        if fx.get(k) != fy.get(k): out.append('%d:%s' % (i, k))
print(' '.join(out)))";

// The editor opens and saves its window's document: the work information
// and the limits the other windows of the work read from the document are
// the file's, the modified mark is the document's, a save through the
// document writes the bytes the editor's save wrote, and a save under
// another name moves the document's lock.
TEST_F(UATEditor, TheEditorOpensAndSavesTheDocumentItsWindowsShare) {
  const QString file = Path("Doc.UATxml");
  MakeWork(file);
  TWorkDocument doc(TWorkKind::UAT);
  TUATEditor ed(Files, doc);
  ASSERT_TRUE(ed.LoadFromFileUAT(file)) << ed.LastError().toStdString();
  EXPECT_EQ(doc.FileName(), QFileInfo(file).absoluteFilePath());
  EXPECT_TRUE(doc.Locked());
  EXPECT_EQ(doc.WorkUAT()->Info().Siruta, 54975);
  EXPECT_EQ(doc.Rows().RowCount(), 11);
  ASSERT_TRUE(ed.SaveToFileUAT(file)) << ed.LastError().toStdString();
  const QByteArray saved = Bytes(file);
  doc.Rows().SetCellRecorded(kUATColObs, 2, "nou");
  EXPECT_TRUE(doc.Modified());
  EXPECT_TRUE(ed.Modified());
  ASSERT_TRUE(doc.Undo());
  EXPECT_FALSE(doc.Modified());
  EXPECT_FALSE(ed.Modified());
  ASSERT_TRUE(doc.Save());
  EXPECT_EQ(Bytes(file), saved);
  const QString as = Path("Doc-as.UATxml");
  ASSERT_TRUE(ed.SaveToFileUAT(as)) << ed.LastError().toStdString();
  EXPECT_EQ(doc.FileName(), QFileInfo(as).absoluteFilePath());
  EXPECT_EQ(QFileInfo(doc.Lock().Name), QFileInfo(as));
  EXPECT_EQ(Py(kPyLocked, {file}), "free");
  EXPECT_EQ(Py(kPyLocked, {as}), "locked");
  // Closed, the file is let go; the undo of the close brings the name back.
  ed.CloseFileUAT();
  EXPECT_FALSE(doc.Locked());
  EXPECT_TRUE(doc.FileName().isEmpty());
  EXPECT_EQ(Py(kPyLocked, {as}), "free");
  ASSERT_TRUE(doc.Undo());
  EXPECT_EQ(ed.FileNameUAT(), QFileInfo(as).absoluteFilePath());
}

// The work information changed in place through the work object (the
// panel's values, the person, the geometry's validity): the work is modified
// whatever is undone, until it is saved, read again or put back as saved;
// an open and a start from the drawing are no change, nor is the panel's
// taking of its values again (SetInfoDerived).
TEST_F(UATEditor, TheWorkInformationChangedInPlaceIsSeenUntilSaved) {
  struct TCase {
    const char* name;
    std::function<void(TInfoUAT&)> change, back;
  };
  const std::vector<TCase> cases{
      {"the work number", [](TInfoUAT& i) { i.LucrNr = "77"; }, [](TInfoUAT& i) { i.LucrNr.clear(); }},
      {"the work date", [](TInfoUAT& i) { i.LucrData = "02.01.2027"; }, [](TInfoUAT& i) { i.LucrData.clear(); }},
      {"the unit", [](TInfoUAT& i) { i.Siruta = 54976; }, [](TInfoUAT& i) { i.Siruta = 54975; }},
      {"the authorised person", [](TInfoUAT& i) { i.PersAut.NrAut = "13"; }, [](TInfoUAT& i) { i.PersAut.NrAut = "12"; }},
      {"the valid geometry", [](TInfoUAT& i) { i.HasValidGeom = true; }, [](TInfoUAT& i) { i.HasValidGeom = false; }},
      {"the sector folder", [](TInfoUAT& i) { i.CaleFisSC = "sect/"; }, [](TInfoUAT& i) { i.CaleFisSC.clear(); }},
  };
  const QString file = Path("Info.UATxml");
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.name);
    MakeWork(file);
    TWorkDocument doc(TWorkKind::UAT);
    TUATEditor ed(Files, doc);
    ASSERT_TRUE(ed.LoadFromFileUAT(file)) << ed.LastError().toStdString();
    EXPECT_FALSE(ed.Modified()) << "an open is no change";
    doc.Rows().SetCellRecorded(kUATColObs, 2, "nou");
    c.change(ed.FileUAT().Info());
    EXPECT_TRUE(doc.Modified());
    ASSERT_TRUE(doc.Undo());
    EXPECT_TRUE(ed.Modified()) << "no step keeps the change: undone, it is still unsaved";
    Sink.Asked.clear();
    Sink.Answers = {mrCancel};
    EXPECT_EQ(ed.AskSaveModif({}), mrCancel);
    EXPECT_EQ(Sink.Asked, QStringList{GetQuestionVUD(kQuestUATSave)});
    c.back(ed.FileUAT().Info());
    EXPECT_FALSE(ed.Modified()) << "put back as saved";
    c.change(ed.FileUAT().Info());
    ASSERT_TRUE(ed.LoadFromFileUAT(file));
    EXPECT_FALSE(ed.Modified()) << "read again";
    c.change(ed.FileUAT().Info());
    ASSERT_TRUE(ed.SaveToFileUAT(file)) << ed.LastError().toStdString();
    EXPECT_FALSE(ed.Modified()) << "saved";
    ASSERT_TRUE(ed.LoadFromFileUAT(file));
    EXPECT_FALSE(ed.Modified());
    c.back(ed.FileUAT().Info());
    EXPECT_TRUE(ed.Modified()) << "the saved change is the work's now";
  }
  // The start from the drawing (its header) is no change; the panel's taking
  // leaves clean clean and a change in place a change.
  QStringList h(36);
  h[0] = "PLOVIT_UAT";
  h[1] = "17.3";
  h[13] = "54975";
  TWorkDocument doc(TWorkKind::UAT);
  TUATEditor ed(Files, doc);
  ASSERT_TRUE(ed.LoadFromTmpData(h));
  EXPECT_EQ(ed.FileUAT().Info().Siruta, 54975);
  EXPECT_FALSE(ed.Modified());
  TInfoUAT panel = ed.FileUAT().Info();
  panel.LucrData = "01.01.2027";
  panel.CaleFisSC = "sect/";
  doc.SetInfoDerived(panel);
  EXPECT_FALSE(ed.Modified());
  EXPECT_EQ(ed.FileUAT().Info().CaleFisSC, "sect/");
  ed.FileUAT().Info().HasValidGeom = true;
  EXPECT_TRUE(ed.Modified());
  panel.LucrNr = "8";
  doc.SetInfoDerived(panel);
  EXPECT_TRUE(ed.Modified()) << "the taking does not hide a change made before it";
}

TEST_F(UATEditor, OpenEditSaveReopenRoundTrips) {
  PLOVIT_REQUIRE_PY_MODULE("xml.etree.ElementTree");
  const QString file = Path("Sat.UATxml");
  MakeWork(file);
  const QByteArray original = Bytes(file);
  TWorkDocument rowsDoc(TWorkKind::UAT);
  TMemRowStore& rows = rowsDoc.Rows();
  rows.SetRowCount(1);
  TUATEditor ed(Files, rowsDoc);
  QStringList captions;
  ed.CaptionChanged = [&](const QString& c) { captions << c; };
  ASSERT_TRUE(ed.LoadFromFileUAT(file)) << ed.LastError().toStdString();
  EXPECT_EQ(ed.Caption(), "Plovit - Cadastru UAT [Sat.UATxml] - [Autorizat: Pop Ion, B 12]");
  EXPECT_EQ(rows.RowCount(), 11);
  EXPECT_EQ(rows.CellTag(kUATColFile, 1), -1734567890);
  EXPECT_EQ(Py(kPyLocked, {file}), "locked");
  const QString loaded = Dump(rows);

  rows.SetCell(kUATColObs, 2, "nou");
  ed.MarkModified();
  EXPECT_TRUE(ed.Caption().endsWith('*'));
  ed.SelSiruta = 1;  // another UAT chosen in the panel counts as a change
  EXPECT_TRUE(ed.Modified());
  ed.SelSiruta = ed.FileSiruta;

  ASSERT_TRUE(ed.SaveToFileUAT(file)) << ed.LastError().toStdString();
  EXPECT_FALSE(ed.Modified());
  EXPECT_FALSE(ed.Caption().endsWith('*'));
  EXPECT_EQ(Py(kPyLocked, {file}), "locked");  // the lock handed on to the new file
  QFile::rename(file.left(file.size() - 6) + "UATbak", Path("before.UATxml"));
  EXPECT_EQ(Py(kPyDiff, {Path("before.UATxml"), file}), "1:Col11");
  // Save as the zipped form: one entry doc.xml, every sector as written.
  ASSERT_TRUE(ed.SaveToFileUAT(Path("Sat.UATxmz")));
  EXPECT_EQ(Py(kPyDiff, {file, Path("Sat.UATxmz")}), "");
  EXPECT_EQ(ed.FileNameUAT(), QFileInfo(Path("Sat.UATxmz")).absoluteFilePath());
  EXPECT_EQ(Py(kPyLocked, {file}), "free");

  TWorkDocument againDoc(TWorkKind::UAT);
  TMemRowStore& again = againDoc.Rows();
  again.SetRowCount(1);
  TUATEditor ed2(Files, againDoc);
  ed.CloseFileUAT();
  ASSERT_TRUE(ed2.LoadFromFileUAT(Path("Sat.UATxmz")));
  QString expected = loaded;
  expected.replace("s2c11 ăş <&> \"q\"", "nou");
  EXPECT_EQ(Dump(again), expected);
  (void)original;
}

// A work that cannot be written (the file, or its folder) is opened for
// reading: its rows shown, the caption saying so, no lock taken; saving over
// it is refused with the reason and leaves its bytes; saved into another
// file it is that file's work, saved as usual.
TEST_F(UATEditor, AReadOnlyWorkIsShownAndNeverSavedOver) {
  for (const bool folder : {false, true}) {
    const QString dir = Path(folder ? "rodir" : "rofile");
    QDir().mkpath(dir);
    const QString file = dir + "/Sat.UATxml";
    MakeWork(file);
    const QByteArray before = Bytes(file);
    TUnwritable ro(folder ? dir : file);
    ASSERT_FALSE(QFileInfo(file).isWritable() && QFileInfo(dir).isWritable()) << "could not make it read-only";
    TWorkDocument rowsDoc(TWorkKind::UAT);
    TMemRowStore& rows = rowsDoc.Rows();
    rows.SetRowCount(1);
    TUATEditor ed(Files, rowsDoc);
    Sink.Shown.clear();
    ASSERT_TRUE(ed.LoadFromFileUAT(file)) << folder << ed.LastError().toStdString();
    EXPECT_TRUE(Sink.Shown.isEmpty()) << Sink.Shown.join('|').toStdString();
    EXPECT_TRUE(ed.IsReadOnly());
    EXPECT_EQ(ed.Caption(),
              QString::fromUtf8("Plovit - Cadastru UAT [Sat.UATxml] - [Autorizat: Pop Ion, B 12] (doar pentru citire)"));
    EXPECT_EQ(rows.RowCount(), 11);
    rows.SetCell(kUATColObs, 2, "nou");
    ed.MarkModified();
    EXPECT_FALSE(ed.SaveToFileUAT(file));
    ASSERT_EQ(Sink.Shown.size(), 1);
    EXPECT_TRUE(Sink.Shown[0].contains(QString::fromUtf8("doar pentru citire"))) << Sink.Shown[0].toStdString();
    EXPECT_TRUE(Sink.Shown[0].contains(QString::fromUtf8("Salvaţi ca"))) << Sink.Shown[0].toStdString();
    EXPECT_EQ(Bytes(file), before);
    EXPECT_TRUE(ed.Modified());
    // Saved into another file: that file's work, no longer read-only.
    const QString copy = Path(folder ? "copy2.UATxml" : "copy1.UATxml");
    ASSERT_TRUE(ed.SaveToFileUAT(copy)) << ed.LastError().toStdString();
    EXPECT_FALSE(ed.IsReadOnly());
    EXPECT_FALSE(ed.Caption().contains(QString::fromUtf8("citire")));
    EXPECT_EQ(Py(kPyLocked, {copy}), "locked");
    EXPECT_EQ(Bytes(file), before);
  }
}

TEST_F(UATEditor, RefusedFileLeavesTheOpenWorkAsItWas) {
  PLOVIT_REQUIRE_TOOL("python3");
  const QString file = Path("Sat.UATxml");
  MakeWork(file);
  QByteArray good = Bytes(file);
  const struct {
    const char* name;
    QByteArray bytes;
  } bad[] = {
      {"damaged.UATxml", good.left(good.size() / 2)},
      {"foreign.UATxml", "<?xml version=\"1.0\"?><Other Version=\"17300\"><x/></Other>"},
      {"newer.UATxml", QByteArray(good).replace("version=\"17.3\"", "version=\"17.4\"")},
      {"sector.SCxml", good},
  };
  TWorkDocument rowsDoc(TWorkKind::UAT);
  TMemRowStore& rows = rowsDoc.Rows();
  rows.SetRowCount(1);
  TUATEditor ed(Files, rowsDoc);
  ASSERT_TRUE(ed.LoadFromFileUAT(file));
  rows.SetCell(kUATColObs, 3, "neschimbat");
  ed.MarkModified();
  const QString before = Dump(rows);
  const QString caption = ed.Caption();
  for (const auto& b : bad) {
    ASSERT_TRUE(WriteBytes(Path(b.name), b.bytes));
    Sink.Shown.clear();
    EXPECT_FALSE(ed.LoadFromFileUAT(Path(b.name))) << b.name;
    EXPECT_FALSE(Sink.Shown.isEmpty()) << b.name << ": no message";
    EXPECT_FALSE(ed.LastError().isEmpty()) << b.name;
    EXPECT_EQ(Dump(rows), before) << b.name;
    EXPECT_EQ(ed.FileNameUAT(), QFileInfo(file).absoluteFilePath()) << b.name;
    EXPECT_EQ(ed.Caption(), caption) << b.name;
    EXPECT_TRUE(ed.Modified()) << b.name;
    EXPECT_EQ(Py(kPyLocked, {file}), "locked") << b.name;
    EXPECT_EQ(Py(kPyLocked, {Path(b.name)}), "free") << b.name;
    EXPECT_EQ(Bytes(file), good) << b.name;
  }
  EXPECT_TRUE(Sink.Shown.join("\n").size() > 0);
  // The following save writes the old work.
  ASSERT_TRUE(ed.SaveToFileUAT(ed.FileNameUAT()));
  TWorkDocument checkDoc(TWorkKind::UAT);
  TMemRowStore& check = checkDoc.Rows();
  check.SetRowCount(1);
  TUATEditor ed2(Files, checkDoc);
  ed.CloseFileUAT();
  ASSERT_TRUE(ed2.LoadFromFileUAT(file));
  EXPECT_EQ(Dump(check), before);
}

TEST_F(UATEditor, AsksTheDrawingBeforeTheFile) {
  TWorkDocument rowsDoc(TWorkKind::UAT);
  TMemRowStore& rows = rowsDoc.Rows();
  rows.SetRowCount(2);
  TUATEditor ed(Files, rowsDoc);
  EXPECT_EQ(ed.AskSaveModif(nullptr), 0);  // nothing changed: nothing asked
  EXPECT_TRUE(Sink.Asked.isEmpty());
  ed.DataIsFromCAD = true;
  ed.MarkModified();
  ASSERT_TRUE(ed.IsModifDataCAD);
  Sink.Answers = {mrNo, mrNo};
  EXPECT_EQ(ed.AskSaveModif(nullptr), mrNo);
  ASSERT_EQ(Sink.Asked.size(), 2);
  EXPECT_EQ(Sink.Asked[0], GetQuestionVUD(kQuestUATSaveCad));
  EXPECT_EQ(Sink.Asked[1], GetQuestionVUD(kQuestUATSave));
  // Cancel at the first question asks nothing more.
  Sink.Asked.clear();
  Sink.Answers = {mrCancel};
  EXPECT_EQ(ed.AskSaveModif(nullptr), mrCancel);
  EXPECT_EQ(Sink.Asked.size(), 1);
  // Yes to the drawing's question saves into the drawing and asks nothing
  // more; a drawing save that does not start is a cancel; with the CAD's
  // window gone only the file's question comes.
  int drawn = 0;
  bool saves = true, cad = true;
  ed.SaveIntoDrawing = [&] { return ++drawn, saves; };
  ed.CadWindowExists = [&] { return cad; };
  Sink.Asked.clear();
  Sink.Answers = {mrYes};
  EXPECT_EQ(ed.AskSaveModif(nullptr), mrYes);
  EXPECT_EQ(drawn, 1);
  EXPECT_EQ(Sink.Asked, QStringList{GetQuestionVUD(kQuestUATSaveCad)});
  saves = false;
  Sink.Answers = {mrYes};
  EXPECT_EQ(ed.AskSaveModif(nullptr), mrCancel);
  EXPECT_EQ(drawn, 2);
  cad = false;
  Sink.Asked.clear();
  Sink.Answers = {mrNo};
  EXPECT_EQ(ed.AskSaveModif(nullptr), mrNo);
  EXPECT_EQ(Sink.Asked, QStringList{GetQuestionVUD(kQuestUATSave)});
  EXPECT_EQ(drawn, 2);
  cad = true;
  // Yes on a work without a file whose save dialog is cancelled: cancel.
  Sink.Answers = {mrNo, mrYes};
  EXPECT_EQ(ed.AskSaveModif([] { return QString(); }), mrCancel);
  // Yes with a file chosen: saved, cleared.
  Sink.Answers = {mrNo, mrYes};
  EXPECT_EQ(ed.AskSaveModif([&] { return Path("n.UATxml"); }), mrYes);
  EXPECT_TRUE(QFileInfo::exists(Path("n.UATxml")));
  EXPECT_FALSE(ed.Modified());
}

TEST_F(UATEditor, WholeWorkHandOverLeavesNoFileAndNoName) {
  const QString file = Path("Sat.UATxml");
  MakeWork(file);
  QStringList lines = QString::fromUtf8(Bytes(file)).split('\n');
  TWorkDocument rowsDoc(TWorkKind::UAT);
  TMemRowStore& rows = rowsDoc.Rows();
  rows.SetRowCount(1);
  TUATEditor ed(Files, rowsDoc);
  ASSERT_TRUE(ed.LoadWholeWorkFromTmp(lines)) << ed.LastError().toStdString();
  EXPECT_EQ(rows.RowCount(), 11);
  EXPECT_TRUE(ed.FileNameUAT().isEmpty());
  EXPECT_TRUE(ed.Modified());
  EXPECT_EQ(ed.Caption(), "Plovit - Cadastru UAT*");
  const auto left = [&] { return QDir(Path("run/uat")).entryList(QDir::Files); };
  EXPECT_TRUE(left().isEmpty()) << left().join(",").toStdString();
  // A damaged one: refused, nothing left behind, the table kept.
  EXPECT_FALSE(ed.LoadWholeWorkFromTmp(lines.mid(0, lines.size() / 2)));
  EXPECT_EQ(rows.RowCount(), 11);
  EXPECT_TRUE(left().isEmpty());
}

TEST_F(UATEditor, HandOverInSectionsAndSectorPaths) {
  QStringList h(36);
  h[0] = "PLOVIT_UAT";
  h[1] = "17.3";
  h[13] = "54975";
  h[19] = Path("Sat.UATxml");
  h[20] = "sect";
  QStringList lines = h;
  lines << QStringList{"IMOB_DATA", "S", "T", "14", "A1", "7", "", "sect\\S7.SCxml", "", "", "", "", "", "", "", "", ""}
        << "0" << "V,17.3" << "1 0 0" << "2 10 0" << "3 10 10" << "END" << "x";
  TWorkDocument rowsDoc(TWorkKind::UAT);
  TMemRowStore& rows = rowsDoc.Rows();
  rows.SetRowCount(1);
  TUATEditor ed(Files, rowsDoc);
  ASSERT_TRUE(ed.LoadFromTmpData(lines));
  EXPECT_TRUE(ed.DataIsFromCAD);
  EXPECT_FALSE(ed.Modified());
  EXPECT_EQ(ed.Caption(), "Plovit - Cadastru UAT");
  EXPECT_EQ(rows.Cell(kUATColSectNr, 1), "7");
  EXPECT_EQ(rows.Cell(kUATColArea, 1), "50");
  EXPECT_EQ(ed.FileUAT().Info().Siruta, 54975);
  // Sectors worked with 3 decimals while the program rounds to 2: warning
  // 591 names 3 and 2.
  RoundCoo = true;
  NrZecCoo = 2;
  QStringList three = lines;
  three[27] = "3";
  Sink.Shown.clear();
  ASSERT_TRUE(ed.LoadFromTmpData(three));
  EXPECT_EQ(Sink.Shown, QStringList{GetWarningVUD(kWarnUATDecimals, "3", "2")});
  RoundCoo = false;
  // A refused header shows its message and takes nothing.
  QStringList newer = h;
  newer[1] = "18";
  Sink.Shown.clear();
  EXPECT_FALSE(ed.LoadFromTmpData(newer));
  EXPECT_EQ(Sink.Shown, QStringList{GetMsgVUD(kMsgUATNewer)});
  EXPECT_EQ(rows.Cell(kUATColSectNr, 1), "7");

  // The sector files: a stored "\" read as "/", a drive letter or a leading
  // "\" as relative to the work's own folder; an absolute path elsewhere
  // leads to no file.
  const QString work = Path("Sat.UATxml");
  MakeWork(work);
  ASSERT_TRUE(ed.LoadFromFileUAT(work));
  const QString dir = DirWithSlash(QFileInfo(work).absolutePath());
  const struct {
    const char* stored;
    QString full;
  } cases[] = {{"sect\\S1.SCxml", dir + "sect/S1.SCxml"}, {"\\S2.SCxml", dir + "S2.SCxml"},
      {"C:\\lucru\\S3.SCxml", dir + "lucru/S3.SCxml"}, {"/abs/S4.SCxml", ""}, {"", ""}};
  for (const auto& c : cases) {
    rows.SetCell(kUATColFile, 1, c.stored);
    EXPECT_EQ(ed.GetFileSC(1), c.full) << c.stored;
  }
  EXPECT_EQ(ed.GetFileSC(0), "");
}

TEST_F(UATEditor, MarkedSectorsOpenInANewEditorOnlyOnceWritten) {
  TUATEditorFiles files = Files;
  files.exchFile = Path("Plovit.$$$");
  const QString work = Path("Sat.UATxml");
  MakeWork(work);
  TWorkDocument rowsDoc(TWorkKind::UAT);
  TMemRowStore& rows = rowsDoc.Rows();
  rows.SetRowCount(1);
  TUATEditor ed(files, rowsDoc);
  ASSERT_TRUE(ed.LoadFromFileUAT(work));
  QList<QStringList> started;
  const auto start = [&](const QStringList& a) {
    started << a;
    return true;
  };
  TUATEditor::TCadStart cad;
  cad.cadWindow = 4711;
  cad.dwgFile = "/w/plan.dwg";
  cad.cadKind = 2;
  cad.cadVersion = 24;
  // Nothing marked: nothing written, nothing started.
  EXPECT_FALSE(ed.OpenSelSectInNewWindow(cad, start));
  EXPECT_TRUE(started.isEmpty());
  rows.SetCellTag(0, 2, 1);
  rows.SetCellTag(0, 5, 1);
  // The exchange file held by another program: a message, nothing started.
  test::Touch(files.exchFile);
  TFileHandle other;
  ASSERT_TRUE(AcquireFileLock(files.exchFile, true, other));
  Sink.Shown.clear();
  EXPECT_FALSE(ed.OpenSelSectInNewWindow(cad, start));
  EXPECT_EQ(Sink.Shown.size(), 1);
  EXPECT_TRUE(started.isEmpty());
  ReleaseFileLock(other);
  ASSERT_TRUE(ed.OpenSelSectInNewWindow(cad, start));
  ASSERT_EQ(started.size(), 1);
  EXPECT_EQ(started[0], (QStringList{"GUA", "4711", " ", "/w/plan.dwg", "2", "24", "0", "T"}));
  // The new editor's road: the exchange file read as a whole work of the two rows.
  TWorkDocument gotDoc(TWorkKind::UAT);
  TMemRowStore& got = gotDoc.Rows();
  got.SetRowCount(1);
  TUATEditor next(files, gotDoc);
  ASSERT_TRUE(next.LoadWholeWorkFromTmp(next.TakeExchangeLines()));
  EXPECT_EQ(QFileInfo(files.exchFile).size(), 0);  // emptied once read
  ASSERT_EQ(got.RowCount(), 3);
  EXPECT_EQ(Dump(got).section('\n', 0, 0), Dump(rows).section('\n', 1, 1));  // diacritics and all
  EXPECT_EQ(got.Cell(kUATColSectNr, 1), rows.Cell(kUATColSectNr, 2));
  EXPECT_EQ(got.Cell(kUATColSectNr, 2), rows.Cell(kUATColSectNr, 5));
  EXPECT_EQ(Py(kPyLocked, {work}), "locked");  // the open file keeps its lock
}

TEST_F(UATEditor, IdentifiedPropertiesOpenInANewSectorEditorOnlyOnceWritten) {
  TUATEditorFiles files = Files;
  files.exchFile = Path("Plovit.$$$");
  {
    TFileDocCad w(true);
    TMemRowStore r(kSectorColCount, 4);
    for (int i = 1; i <= 3; ++i) r.SetCell(wcIdTeren, i, QString::number(100 + i));
    w.Rows().TakeRows(r);
    w.Info().SectNr = "4";
    w.Info().Siruta = 54975;
    TFileHandle h;
    ASSERT_TRUE(w.SaveToXmlFile(Path("S1.SCxml"), false, false, h));
  }
  TWorkDocument rowsDoc(TWorkKind::UAT);
  TMemRowStore& rows = rowsDoc.Rows();
  rows.SetRowCount(1);
  TUATEditor ed(files, rowsDoc);
  QList<QStringList> started;
  const auto start = [&](const QStringList& a) {
    started << a;
    return true;
  };
  TUATEditor::TCadStart cad;
  cad.cadWindow = 9;
  cad.fontDir = "/f";
  EXPECT_FALSE(ed.OpenSelImobInNewWindow(cad, {}, start));
  const std::vector<TFileUAT::TFileRowIdx> props = {{Path("S1.SCxml"), 2}, {Path("S1.SCxml"), 3}};
  test::Touch(files.exchFile);
  TFileHandle other;
  ASSERT_TRUE(AcquireFileLock(files.exchFile, true, other));
  Sink.Shown.clear();
  EXPECT_FALSE(ed.OpenSelImobInNewWindow(cad, props, start));
  EXPECT_EQ(Sink.Shown.size(), 1);
  ReleaseFileLock(other);
  EXPECT_TRUE(started.isEmpty());
  ASSERT_TRUE(ed.OpenSelImobInNewWindow(cad, props, start)) << ed.LastError().toStdString();
  ASSERT_EQ(started.size(), 1);
  EXPECT_EQ(started[0], (QStringList{"GSC", "9", "/f", " ", "4", "0", "0", "T"}));
  TFileDocCad got(true);
  int32_t ver = 0;
  // Read back as the sector file it is.
  ASSERT_TRUE(QFile::copy(files.exchFile, Path("got.SCxml")));
  const TReadResult rr = got.LoadFromSCxmlFileToStrArray(Path("got.SCxml"), true, ver);
  ASSERT_TRUE(rr) << rr.msgNo << " " << rr.reason.toStdString();
  ASSERT_EQ(got.Rows().RowCount(), 3);
  EXPECT_EQ(got.Rows().Cell(wcIdTeren, 1), "102");
  EXPECT_EQ(got.Rows().Cell(wcIdTeren, 2), "103");
}

TEST_F(UATEditor, SectorFilesCheckedRowByRow) {
  const auto sector = [&](const QString& name, const QString& nr, int siruta, int props) {
    TFileDocCad w(true);
    TMemRowStore r(kSectorColCount, props + 1);
    for (int i = 1; i <= props; ++i) r.SetCell(wcIdTeren, i, QString::number(100 + i));
    w.Rows().TakeRows(r);
    w.Info().SectNr = nr;
    w.Info().Siruta = siruta;
    TFileHandle h;
    ASSERT_TRUE(w.SaveToXmlFile(Path(name), false, false, h));
  };
  sector("A.SCxml", "1", 54975, 3);
  sector("B.SCxml", "2", 54975, 4);
  sector("NoNr.SCxml", " ", 54975, 1);
  sector("NoUat.SCxml", "4", 0, 1);
  const QString work = Path("Sat.UATxml");
  MakeWork(work);
  TWorkDocument rowsDoc(TWorkKind::UAT);
  TMemRowStore& rows = rowsDoc.Rows();
  rows.SetRowCount(1);
  TUATEditor ed(Files, rowsDoc);
  ASSERT_TRUE(ed.LoadFromFileUAT(work));
  TMemRowStore two(kUATSectorColCount, 3);
  two.SetCell(kUATColFile, 1, "A.SCxml");
  two.SetCell(kUATColFile, 2, "B.SCxml");
  rows.TakeRows(two);
  int count = 0;
  EXPECT_TRUE(ed.CheckSectFiles(&count));
  EXPECT_EQ(count, 7);
  // An empty row between the sectors is no sector.
  TMemRowStore gap(kUATSectorColCount, 4);
  gap.SetCell(kUATColFile, 1, "A.SCxml");
  gap.SetCell(kUATColFile, 3, "B.SCxml");
  rows.TakeRows(gap);
  EXPECT_TRUE(ed.CheckSectFiles(&count));
  EXPECT_EQ(count, 7);
  TMemRowStore again(kUATSectorColCount, 3);
  again.SetCell(kUATColFile, 1, "A.SCxml");
  again.SetCell(kUATColFile, 2, "B.SCxml");
  rows.TakeRows(again);
  const struct {
    const char* file;
    QString msg;
  } cases[] = {{"missing.SCxml", GetMsgVUD(100, Path("missing.SCxml"))},
               {"NoNr.SCxml", GetMsgVUD(281, "NoNr.SCxml")},
               {"NoUat.SCxml", GetMsgVUD(282, "NoUat.SCxml")}};
  for (const auto& c : cases) {
    rows.SetCell(kUATColFile, 2, c.file);
    Sink.Shown.clear();
    EXPECT_FALSE(ed.CheckSectFiles(&count)) << c.file;
    EXPECT_EQ(Sink.Shown, QStringList{c.msg}) << c.file;
  }
  // An empty table: false without a message.
  TMemRowStore none(kUATSectorColCount, 2);
  rows.TakeRows(none);
  Sink.Shown.clear();
  EXPECT_FALSE(ed.CheckSectFiles());
  EXPECT_TRUE(Sink.Shown.isEmpty());
}

TEST_F(UATEditor, AcceptedMessagesFilteredInTheirRows) {
  TWorkDocument rowsDoc(TWorkKind::UAT);
  TMemRowStore& rows = rowsDoc.Rows();
  rows.SetRowCount(4);
  rows.SetCell(kUATColMsgAccept, 1, "501, 499,520-522");
  rows.SetCell(kUATColMsgAccept, 2, "530");
  rows.SetCell(kUATColMsgAccept, 3, "9");
  TUATEditor ed(Files, rowsDoc);
  EXPECT_EQ(ed.FilterMsgAcceptRows(1, 3), 2);
  EXPECT_EQ(rows.Cell(kUATColMsgAccept, 1), "501,520,521,522");
  EXPECT_EQ(rows.Cell(kUATColMsgAccept, 2), "530");
  EXPECT_EQ(rows.Cell(kUATColMsgAccept, 3), "");
  EXPECT_TRUE(ed.Modified());
}

// The CAD side played by python3: an exchange file with a header, a sector
// block in each layout and a limit, written in the CAD's CR LF lines; the
// table read from it as a golden dump.
TEST_F(UATEditor, HandOverWrittenByAnotherProgram) {
  PLOVIT_REQUIRE_TOOL("python3");
  TUATEditorFiles files = Files;
  files.exchFile = Path("Plovit.$$$");
  const char* writer = R"(
import sys
L = ['PLOVIT_UAT', '16.999', 'PF', 'Pop', 'Ion', '', 'B', '12', 'x', '', '7', '01.02.2026', '', '54975'] + [''] * 22
def sq(x):
    return ['1 %.4f 600000.0049' % x, '2 %.4f 600000' % (x + 10), '3 %.4f 600010' % (x + 10), '1 %.4f 600000.0049' % x, 'END', '-']
L += ['IMOB_DATA', 'S', 'T', '14'] + ['c%d ş' % k for k in range(1, 14)] + ['-1734567890', 'V,17.3'] + sq(0)
L += ['IMOB_DATA', 'S', 'T', '18'] + ['o%d' % k for k in range(1, 18)] + ['-', 'V,15'] + sq(100)
L += ['IMOB_DATA', 'S', 'T', '17'] + ['p%d' % k for k in range(1, 17)] + sq(200)
L += ['IMOB_DATA', 'S', 'F', '2B', '-', '-'] + sq(300)
open(sys.argv[1], 'wb').write('\r\n'.join(L).encode('utf-8'))
)";
  ASSERT_EQ(test::Run("python3", {"-c", writer, files.exchFile}).exitCode, 0);
  RoundCoo = true;
  NrZecCoo = 2;
  TWorkDocument rowsDoc(TWorkKind::UAT);
  TMemRowStore& rows = rowsDoc.Rows();
  rows.SetRowCount(1);
  TUATEditor ed(files, rowsDoc);
  ASSERT_TRUE(ed.LoadFromTmpData(ed.TakeExchangeLines()));
  EXPECT_EQ(ed.FileUAT().Info().Siruta, 54975);
  const QString golden =
      "c1 ş|c2 ş|50|c4 ş|c5 ş|c6 ş|c7 ş|c8 ş|c9 ş|c10 ş|c11 ş|c12 ş|-1734567890|1:0.000000,600000.000000;2:10.000000,600000.000000;3:10.000000,600010.000000;\n"
      "o1|o2|50||||||||o16|o17|0|1:100.000000,600000.000000;2:110.000000,600000.000000;3:110.000000,600010.000000;\n"
      "p1|p2|50||||||||p15|p16|0|1:200.000000,600000.000000;2:210.000000,600000.000000;3:210.000000,600010.000000;\n"
      "2B||50||||||||||0|1:300.000000,600000.000000;2:310.000000,600000.000000;3:310.000000,600010.000000;\n";
  EXPECT_EQ(Dump(rows), golden);
}

// Every form of a sector path that leaves the work's folder leads to no file:
// the load names its row and where it leads, the sector files outside are
// neither read (their properties not counted) nor written (their bytes stay),
// and the paths inside, an absolute one among them, are read as before.
TEST_F(UATEditor, SectorPathsStayInsideTheWorksFolder) {
  const QString work = Path("W/Sat.UATxml");
  QDir().mkpath(Path("W/sect"));
  QDir().mkpath(Path("outside"));
  const auto sector = [](const QString& file, int n) {
    TFileDocCad w(true);
    TMemRowStore rows(kSectorColCount, n + 1);
    for (int r = 1; r <= n; ++r) rows.SetCell(wcIdTeren, r, QString::number(r));
    w.Rows().TakeRows(rows);
    w.Info().SectNr = QStringLiteral("1");
    w.Info().Siruta = 54975;
    TFileHandle h;
    ASSERT_TRUE(w.SaveToXmlFile(file, false, false, h));
  };
  sector(Path("W/sect/s0.SCxml"), 1);
  sector(Path("W/s5.SCxml"), 2);
  sector(Path("outside/s1.SCxml"), 10);
  sector(Path("outside/s2.SCxml"), 10);
  const QString outside = QDir::cleanPath(Path("outside"));
  const struct {
    QString stored;
    QString leadsTo;  // empty: the file inside the work's folder is read
    QString inside;
  } cases[] = {
      {"sect/s0.SCxml", "", QDir::cleanPath(Path("W/sect/s0.SCxml"))},
      {"../outside/s1.SCxml", outside + "/s1.SCxml", ""},
      {"..\\outside\\s2.SCxml", outside + "/s2.SCxml", ""},
      {outside + "/s1.SCxml", outside + "/s1.SCxml", ""},
      {"\\..\\outside\\s2.SCxml", outside + "/s2.SCxml", ""},
      {"sect/../../outside/s1.SCxml", outside + "/s1.SCxml", ""},
      {QDir::cleanPath(Path("W/s5.SCxml")), "", QDir::cleanPath(Path("W/s5.SCxml"))},
  };
  const int n = int(std::size(cases));
  {
    TMemRowStore s(kUATSectorColCount, n + 1);
    for (int r = 1; r <= n; ++r) {
      s.SetCell(kUATColSectNr, r, QString::number(r));
      s.SetCell(kUATColFile, r, cases[r - 1].stored);
    }
    TFileUAT u;
    u.Sectors().TakeRows(s);
    TFileHandle h;
    ASSERT_TRUE(u.SaveToXmlFile(work, false, false, h));
  }
  const QByteArray out1 = Bytes(Path("outside/s1.SCxml")), out2 = Bytes(Path("outside/s2.SCxml"));
  TWorkDocument rowsDoc(TWorkKind::UAT);
  TMemRowStore& rows = rowsDoc.Rows();
  rows.SetRowCount(1);
  TUATEditor ed(Files, rowsDoc);
  Sink.Shown.clear();
  ASSERT_TRUE(ed.LoadFromFileUAT(work)) << ed.LastError().toStdString();
  ASSERT_EQ(Sink.Shown.size(), 1) << "one message names every row that leaves";
  const QString shown = Sink.Shown[0];
  for (int r = 1; r <= n; ++r) {
    const auto& c = cases[r - 1];
    SCOPED_TRACE(c.stored.toStdString());
    EXPECT_EQ(ed.GetFileSC(r), c.inside);
    EXPECT_EQ(shown.contains(QString("Row %1: ").arg(r)), !c.leadsTo.isEmpty()) << shown.toStdString();
    if (!c.leadsTo.isEmpty()) {
      EXPECT_TRUE(shown.contains(c.stored)) << shown.toStdString();
      EXPECT_TRUE(shown.contains(c.leadsTo)) << shown.toStdString();
    }
  }
  // The check of the sector files names the first row that leaves.
  Sink.Shown.clear();
  EXPECT_FALSE(ed.CheckSectFiles());
  ASSERT_FALSE(Sink.Shown.isEmpty());
  EXPECT_TRUE(Sink.Shown.last().startsWith("Row 2: ")) << Sink.Shown.last().toStdString();
  // Read through the work file: only the two files inside are counted.
  TFileUAT u;
  int32_t ver = 0;
  ASSERT_TRUE(u.LoadFromXmlFile(work, ver));
  EXPECT_EQ(u.ImobCount(), 1 + 2);
  // Saved again, the work writes none of the files outside.
  ed.MarkModified();
  ASSERT_TRUE(ed.SaveToFileUAT(work)) << ed.LastError().toStdString();
  EXPECT_EQ(Bytes(Path("outside/s1.SCxml")), out1);
  EXPECT_EQ(Bytes(Path("outside/s2.SCxml")), out2);
}

}  // namespace
