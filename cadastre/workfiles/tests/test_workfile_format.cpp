// The sector and multiple-cadastre work files: kinds by extension, byte-for-
// byte round trips (plain and zipped, every column, empty rows, labels with
// ",", rounding on and off), the XSD of the format checked by xmllint, the
// zipped entry read by python3, other layouts of the same document, the
// version gate, the operation type kept apart from its shared two-letter
// code, and damaged or foreign files that leave the work unchanged.
#include <gtest/gtest.h>

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <sys/file.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <functional>
#include <memory>
#include <numbers>
#include <random>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "MsgSink.h"
#include "PlovitTest.h"
#include "MsgVUD.h"
#include "WorkReadShow.h"
#include "WorkTestKit.h"
#include "SafeSave.h"
#include "SaveFaults.h"
#include "ZipArchive.h"
#include "TestDataDir.h"

#if defined(__SANITIZE_ADDRESS__)
// The sanitizer run-time's allocator interface (the compiler ships no header
// for it).
extern "C" {
int __sanitizer_install_malloc_and_free_hooks(void (*malloc_hook)(const volatile void*, size_t),
                                              void (*free_hook)(const volatile void*));
size_t __sanitizer_get_allocated_size(const volatile void* p);
}
#endif

using namespace plovit;
using namespace plovit::cadastre;
using namespace plovit::cadastre;
using namespace plovit::cadastre::wftest;

namespace {

// How much more memory a process took at its peak since Start(), in KiB.
// The resident peak, except under the address sanitizer, whose shadow memory
// and quarantine of freed blocks grow it whatever the code does: there the
// peak of the live heap blocks, counted by the allocator's own hooks. Used
// in a forked child (one thread, one meter).
class TPeakMeter {
 public:
  void Start() {
#if defined(__SANITIZE_ADDRESS__)
    Live = Peak = 0;
    __sanitizer_install_malloc_and_free_hooks(&OnMalloc, &OnFree);
#else
    ::getrusage(RUSAGE_SELF, &FBefore);
#endif
  }
  long GrownKiB() const {
#if defined(__SANITIZE_ADDRESS__)
    return long(Peak / 1024);
#else
    rusage after{};
    ::getrusage(RUSAGE_SELF, &after);
    return after.ru_maxrss - FBefore.ru_maxrss;
#endif
  }

 private:
#if defined(__SANITIZE_ADDRESS__)
  // Blocks allocated before Start() and freed after it count as negative.
  static inline long long Live = 0, Peak = 0;
  static void OnMalloc(const volatile void*, size_t size) {
    Live += (long long)size;
    Peak = std::max(Peak, Live);
  }
  static void OnFree(const volatile void* p) {
    Live -= (long long)__sanitizer_get_allocated_size(p);
  }
#else
  rusage FBefore{};
#endif
};

// Records what the file routines show instead of showing it.
struct TRecordingSink : TMsgSink {
  QStringList Shown;
  void ShowErrMsg(const QString& text, bool, bool, bool) override { Shown << text; }
  void ShowAtentMsg(const QString& text, bool, bool) override { Shown << text; }
};

class WorkFileFormat : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(Tmp.isValid());
    SetMsgSink(&Sink);
  }
  void TearDown() override { SetMsgSink(nullptr); }
  QString Path(const QString& name) const { return Tmp.filePath(name); }
  QTemporaryDir Tmp;
  TRecordingSink Sink;
  TGlobalsGuard Globals;
};

QString XsdPath() { return test::TestDataDir() + "/data/workfiles.xsd"; }

TEST_F(WorkFileFormat, KindsByExtension) {
  const struct {
    const char* name;
    int kind;
    const char* kindName;
  } cases[] = {{"a.scXmZ", 6, "SCxmz"}, {"a.xml", 0, ""},      {"b.CP", 1, "CP"},   {"b.CPxml", 2, "CPxml"},
               {"c.cmxml", 3, "CMxml"}, {"c.CMXMZ", 4, "CMxmz"}, {"d.SCxml", 5, "SCxml"}, {"e.UATxml", 7, "UATxml"},
               {"e.uatxmz", 8, "UATxmz"}, {"dir.SCxml/f", 0, ""}, {"noext", 0, ""}};
  for (const auto& c : cases) {
    EXPECT_EQ(GetWorkFileKind(c.name), c.kind) << c.name;
    EXPECT_EQ(GetWorkFileKindName(c.name), QString(c.kindName)) << c.name;
  }
}

// Save, load into a new object, save again: the same bytes, the same state;
// the zipped form holds exactly one entry "doc.xml" with the plain file's bytes.
TEST_F(WorkFileFormat, RoundTripsByteForByte) {
  for (bool sector : {true, false})
    for (bool round : {true, false}) {
      SCOPED_TRACE(std::string(sector ? "SC" : "CM") + (round ? " rounded" : " general"));
      cadastre::RoundCoo = round;
      NrZecCoo = 3;
      TFileDocCad w(sector);
      FillWork(w, 6);
      const QString ext = sector ? "SC" : "CM";
      const QString plain = Path("w1." + ext + "xml"), zipped = Path("w1." + ext + "xmz");
      TFileHandle h;
      QString why;
      ASSERT_TRUE(w.SaveToXmlFile(plain, false, false, h, &why)) << why.toStdString();
      ASSERT_TRUE(w.SaveToXmlFile(zipped, false, false, h, &why)) << why.toStdString();
      for (const QString& f : {plain, zipped}) {
        TFileDocCad back(sector);
        int32_t ver = 0;
        const TReadResult rr = back.LoadFromXmlFile(f, ver);
        ASSERT_TRUE(rr) << rr.reason.toStdString();
        EXPECT_EQ(ver, 17300);
        EXPECT_EQ(rr.msgNo, 0);
        const QString again = Path("w2." + ext + "xml");
        ASSERT_TRUE(back.SaveToXmlFile(again, false, false, h, &why));
        EXPECT_EQ(ReadBytes(again), ReadBytes(plain)) << "a loaded work saves back identical";
        EXPECT_EQ(RowsState(back.Rows()).size() > 0, true);
        EXPECT_EQ(back.Rows().RowCount(), 7);
        EXPECT_TRUE(back.Rows().RowIsEmpty(3)) << "an empty row stays at its place";
        EXPECT_EQ(back.Rows().Cell(5, 2), w.Rows().Cell(5, 2));
        ASSERT_TRUE(back.Rows().Outline(1));
        EXPECT_EQ(back.Rows().Outline(1)->GetPoint(0).FNoPt, QString("A,1"));
        EXPECT_EQ(back.Info().OperType, w.Info().OperType);
        EXPECT_EQ(back.Info().AcceptGoluri, true);
        EXPECT_EQ(back.Info().MentTeren, w.Info().MentTeren);
        EXPECT_TRUE(back.InfoSuplLucrPP().IsEqualWith(w.InfoSuplLucrPP()));
        EXPECT_EQ(back.InfoSuplLucrPP().VecNord, "DE 12 <drum>");
      }
      const QByteArray doc = ReadBytes(plain);
      EXPECT_TRUE(doc.contains(round ? "\"A,1\",0.000,600000.500," : "\"A,1\",0.0,600000.5,")) << doc.left(2000).constData();
      EXPECT_TRUE(doc.contains("<Străzi"));
      EXPECT_EQ(doc.contains("<Numar>"), sector);
      EXPECT_EQ(doc.contains("<Sector>"), sector);
      EXPECT_EQ(doc.contains("<TipOperCad>"), !sector);
      EXPECT_EQ(doc.contains("<BazaDwgPIT>"), !sector);
      EXPECT_FALSE(doc.contains("<Col0>")) << "the fixed column is not stored";
      // The zipped form, read by an independent reader.
      PLOVIT_REQUIRE_TOOL("python3");
      const auto r = test::Run("python3", {"-c",
                                           "import sys,zipfile\n"
                                           "z=zipfile.ZipFile(sys.argv[1])\n"
                                           "n=z.namelist()\n"
                                           "assert n==['doc.xml'],n\n"
                                           "assert z.getinfo('doc.xml').compress_type==zipfile.ZIP_DEFLATED\n"
                                           "sys.stdout.buffer.write(z.read('doc.xml'))",
                                           zipped});
      ASSERT_EQ(r.exitCode, 0) << r.err.constData();
      EXPECT_EQ(r.out, doc);
    }
}

TEST_F(WorkFileFormat, SavedFilesValidateAgainstTheSchema) {
  PLOVIT_REQUIRE_TOOL("xmllint");
  // Rounded, coordinates have their fixed decimals; unrounded, the general
  // form (a whole number without a decimal point).
  for (bool round : {true, false}) {
  cadastre::RoundCoo = round;
  TFileDocCad sc(true), cm(false);
  FillWork(sc, 5);
  FillWork(cm, 4);
  TFileUAT uat;
  {
    TMemRowStore rows(kUATSectorColCount, 3);
    rows.SetCell(2, 1, "1");
    rows.SetCell(4, 1, "s1.SCxml");
    rows.SetCellTag(kUATColFile, 1, -1700000000);
    rows.SetOutline(1, Square(500000, 600000, 100, "U"));
    uat.Sectors().TakeRows(rows);
  }
  TFileHandle h;
  QString why;
  ASSERT_TRUE(sc.SaveToXmlFile(Path("a.SCxml"), false, false, h, &why));
  ASSERT_TRUE(cm.SaveToXmlFile(Path("a.CMxml"), false, false, h, &why));
  ASSERT_TRUE(uat.SaveToXmlFile(Path("a.UATxml"), false, false, h, &why));
  for (const char* f : {"a.SCxml", "a.CMxml", "a.UATxml"}) {
    const auto r = test::Run("xmllint", {"--noout", "--schema", XsdPath(), Path(f)});
    EXPECT_EQ(r.exitCode, 0) << f << (round ? " rounded: " : " unrounded: ") << r.err.constData();
  }
  if (!round) {
    EXPECT_TRUE(ReadBytes(Path("a.UATxml")).contains(",500000,")) << "a whole coordinate";
  }
  }
}

// The same document indented otherwise, with comments, and with the older
// "AccZoneNeacop" loads to the same state.
TEST_F(WorkFileFormat, OtherLayoutsLoadToTheSameState) {
  const QByteArray doc =
      "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<!-- a work -->\n"
      "<SectorCadastral Format=\"other\" version=\"17.3\"><InfoLucrare><Numar>5</Numar></InfoLucrare>"
      "<InfoSector><Sector>9</Sector><AccZoneNeacop>Yes</AccZoneNeacop></InfoSector>"
      "<Imobile><Imobil><!-- c --><Col2>11</Col2><EntPoly points_contain=\"name,E,N,code\" "
      "system_name=\"Stereo'70\" length_units=\"m\" scale_to_meter=\"1\"><pnt>1,500000.1234,600000,</pnt>"
      "<pnt>bad</pnt><pnt>2,500001,600000,</pnt></EntPoly></Imobil><Other/><Imobil>\n\n  <Col5>Str. A</Col5>\n</Imobil>"
      "</Imobile></SectorCadastral>";
  ASSERT_TRUE(WriteBytes(Path("x.SCxml"), doc));
  cadastre::RoundCoo = true;
  NrZecCoo = 3;
  TFileDocCad w(true);
  int32_t ver = 0;
  ASSERT_TRUE(w.LoadFromXmlFile(Path("x.SCxml"), ver));
  EXPECT_EQ(w.Info().SectNr, "9");
  EXPECT_EQ(w.Info().LucrNr, "5");
  EXPECT_TRUE(w.Info().AcceptGoluri);
  EXPECT_EQ(w.Info().FixNrZecCoo, 3) << "absent: the coordinate decimals when rounding";
  ASSERT_EQ(w.Rows().RowCount(), 4);
  EXPECT_EQ(w.Rows().Cell(2, 1), "11");
  ASSERT_TRUE(w.Rows().Outline(1));
  EXPECT_EQ(w.Rows().Outline(1)->CountPoint(), 2) << "an unreadable point is skipped";
  EXPECT_DOUBLE_EQ(w.Rows().Outline(1)->GetPoint(0).X, 500000.123);
  EXPECT_TRUE(w.Rows().RowIsEmpty(2)) << "a child of another name keeps its row, empty";
  EXPECT_EQ(w.Rows().Cell(5, 3), "Str. A");
}

// Version gate: table of versions and kinds; a refused file changes nothing.
TEST_F(WorkFileFormat, VersionGate) {
  const struct {
    bool sector;
    const char* version;
    bool loads;
    int err;
  } cases[] = {{true, "17.3", true, 0},    {true, "17.31", false, 2901}, {true, "12.9", false, 290},
               {false, "12.9", true, 0},   {false, "18.0", false, 2901}, {true, "0", false, 0},
               {true, nullptr, false, 0},  {true, "abc", false, 0},      {true, "13", true, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.sector ? "SC " : "CM ") + (c.version ? c.version : "(none)"));
    const QByteArray root = c.sector ? "SectorCadastral" : "CadastreMultiple";
    QByteArray doc = "<" + root + (c.version ? QByteArray(" version=\"") + c.version + "\"" : QByteArray()) +
                     "><Imobile><Imobil><Col2>77</Col2></Imobil></Imobile></" + root + ">";
    const QString f = Path(c.sector ? "v.SCxml" : "v.CMxml");
    ASSERT_TRUE(WriteBytes(f, doc));
    TFileDocCad w(c.sector);
    FillWork(w, 3);
    const QByteArray before = WorkState(w);
    int32_t ver = -1;
    const TReadResult rr = w.LoadFromXmlFile(f, ver);
    const QString why = rr.reason;
    EXPECT_EQ(rr.Ok(), c.loads);
    EXPECT_EQ(rr.msgNo, c.loads ? 0 : c.err ? c.err : kMsgWorkRefused);
    if (c.loads) {
      EXPECT_EQ(w.Rows().Cell(2, 1), "77");
    } else {
      EXPECT_FALSE(why.isEmpty()) << "a refusal gives its reason";
      EXPECT_EQ(WorkState(w), before) << "a refused file changes nothing";
    }
  }
}

// The operation types that share a two-letter code reopen as themselves.
TEST_F(WorkFileFormat, OperationTypeKeepsItsOwnKind) {
  for (uint8_t t : {uint8_t(0), uint8_t(3), uint8_t(255)}) {
    TFileDocCad w(false);
    w.Info().OperType = t;
    TFileHandle h;
    ASSERT_TRUE(w.SaveToXmlFile(Path("t.CMxml"), false, false, h));
    TFileDocCad back(false);
    int32_t ver = 0;
    ASSERT_TRUE(back.LoadFromXmlFile(Path("t.CMxml"), ver));
    EXPECT_EQ(back.Info().OperType, t);
  }
  // A file of the older form (the two-letter code alone) still reads.
  ASSERT_TRUE(WriteBytes(Path("o.CMxml"), "<CadastreMultiple version=\"17.3\"><InfoImobile><TipOperCad>AD"
                                          "</TipOperCad></InfoImobile></CadastreMultiple>"));
  TFileDocCad old(false);
  int32_t ver = 0;
  ASSERT_TRUE(old.LoadFromXmlFile(Path("o.CMxml"), ver));
  EXPECT_EQ(old.Info().OperType, 0);
}

// Damaged and foreign files: a clear result with a reason, and the work
// (rows, outlines, information) hashed before and after is unchanged.
TEST_F(WorkFileFormat, DamagedOrForeignFilesChangeNothing) {
  TFileDocCad good(true);
  FillWork(good, 20);
  TFileHandle h;
  ASSERT_TRUE(good.SaveToXmlFile(Path("good.SCxml"), false, false, h));
  ASSERT_TRUE(good.SaveToXmlFile(Path("good.SCxmz"), false, false, h));
  const QByteArray plain = ReadBytes(Path("good.SCxml")), zip = ReadBytes(Path("good.SCxmz"));
  QByteArray otherEntry;
  ASSERT_TRUE(ZipBuildOneEntry(plain, "other.xml", otherEntry));
  // An archive whose entry claims 4 GiB: the local and central sizes patched.
  QByteArray huge = zip;
  {
    const int cd = huge.indexOf(QByteArray("PK\x01\x02", 4));
    ASSERT_GT(cd, 0);
    const char big[4] = {'\xff', '\xff', '\xff', '\x7f'};
    huge.replace(22, 4, QByteArray(big, 4));
    huge.replace(cd + 24, 4, QByteArray(big, 4));
  }
  const struct {
    const char* name;
    QByteArray bytes;
  } cases[] = {
      {"empty.SCxml", QByteArray()},
      {"bom.SCxml", QByteArray("\xEF\xBB\xBF")},
      {"cut.SCxml", plain.left(plain.size() / 2)},
      {"text.SCxml", QByteArray("not xml at all\n")},
      {"cut.SCxmz", zip.left(zip.size() - 30)},
      {"noentry.SCxmz", otherEntry},
      {"huge.SCxmz", huge},
      {"plain.SCxmz", plain},
      {"cpxml.SCxml", QByteArray("<?xml version=\"1.0\"?><CP version=\"3\"><Imobil/></CP>")},
      {"cm.SCxml", QByteArray("<CadastreMultiple version=\"17.3\"><Imobile/></CadastreMultiple>")},
      {"childless.SCxml", QByteArray("<SectorCadastral version=\"17.3\"/>")},
      // A letter in the 8-bit code page ("Lungă" written by another program)
      // and a raw control character: never read with the letter replaced.
      {"cp1250.SCxml", QByteArray(plain).replace("</Col1>", "Lung\xE3</Col1>")},
      {"control.SCxml", QByteArray(plain).replace("</Col1>", "a\x01" "b</Col1>")},
      // An entity the parser does not know, which it would keep as text.
      {"entity.SCxml", QByteArray(plain).replace("</Col1>", "&nume;</Col1>")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(WriteBytes(Path(c.name), c.bytes));
    TFileDocCad w(true);
    FillWork(w, 4);
    const QByteArray before = WorkState(w);
    Sink.Shown.clear();
    int32_t ver = -1;
    const TReadResult rr = w.LoadFromXmlFile(Path(c.name), ver);
    EXPECT_FALSE(rr.Ok());
    EXPECT_FALSE(rr.reason.isEmpty());
    EXPECT_EQ(WorkState(w), before);
    EXPECT_TRUE(Sink.Shown.isEmpty()) << "the reader shows nothing";
    if (QByteArray(c.name).startsWith("cp1250")) {
      EXPECT_TRUE(rr.reason.contains("not UTF-8 (byte 0xE3") && rr.reason.contains(", line ")) << qPrintable(rr.reason);
    }
    if (QByteArray(c.name).startsWith("control")) {
      EXPECT_TRUE(rr.reason.contains("(U+0001), line ")) << qPrintable(rr.reason);
    }
    if (QByteArray(c.name).startsWith("entity")) {
      EXPECT_TRUE(rr.reason.contains("entity \"nume\"") && rr.reason.contains(", line ")) << qPrintable(rr.reason);
    }
    // The caller shows message 4 with the name and the reason for a file that
    // cannot be read, message 1 for an empty one, nothing for another kind.
    ShowWorkReadResult(Path(c.name), rr);
    if (rr.msgNo == kErrWorkUnreadable || rr.msgNo == kErrWorkEmpty) {
      ASSERT_EQ(Sink.Shown.size(), 1);
      EXPECT_EQ(Sink.Shown[0], rr.msgNo == kErrWorkEmpty
                                   ? GetMsgVUD(kErrWorkEmpty, c.name)
                                   : GetMsgVUD(kErrWorkUnreadable, Path(c.name), rr.reason, " "));
    } else {
      EXPECT_EQ(rr.msgNo, kMsgWorkRefused);
      EXPECT_TRUE(Sink.Shown.isEmpty());
    }
    // The string-table reader and the column readers refuse it as well.
    TFileDocCad t(true);
    EXPECT_FALSE(t.LoadFromSCxmlFileToStrArray(Path(c.name), true, ver));
    EXPECT_EQ(t.OwnRows().RowCount(), 1);
  }
  // A missing file: refused, no number, nothing shown.
  TFileDocCad w(true);
  int32_t ver = 0;
  Sink.Shown.clear();
  TReadResult rr = w.LoadFromXmlFile(Path("missing.SCxml"), ver);
  EXPECT_EQ(rr.msgNo, kMsgWorkRefused);
  ShowWorkReadResult(Path("missing.SCxml"), rr);
  EXPECT_TRUE(Sink.Shown.isEmpty());
  // The empty file is shown with message 1 and its name.
  Sink.Shown.clear();
  rr = w.LoadFromXmlFile(Path("empty.SCxml"), ver);
  EXPECT_EQ(rr.msgNo, kErrWorkEmpty);
  EXPECT_TRUE(Sink.Shown.isEmpty());
  ShowWorkReadResult(Path("empty.SCxml"), rr);
  ASSERT_EQ(Sink.Shown.size(), 1);
  EXPECT_TRUE(Sink.Shown[0].contains("empty.SCxml"));
}

// The faults of a work's structure that hold no reference are refused by
// the parser as well: a text without a "&" is told "not well-formed" as the
// parse refuses it, whatever the look at its structure would name, and one
// with a reference the parser would keep is still named.
TEST_F(WorkFileFormat, StructureFaultsWithoutAReferenceAreTheParsersRefusal) {
  const QByteArray head = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<SectorCadastral version=\"17.3\">";
  const struct {
    const char* name;
    QByteArray bytes;
  } cases[] = {
      {"end tag of no element", head + "<Imobile></Imobil></Imobile></SectorCadastral>"},
      {"end tag of another", head + "<Imobile><Imobil></Imobile></Imobil></SectorCadastral>"},
      {"ends in markup", head + "<Imobile><Imobil"},
      {"ends in a comment", head + "<Imobile><!-- x"},
      {"ends in an element", head + "<Imobile><Imobil>x</Imobil>"},
      {"< of no markup", head + "<Imobile>a < b</Imobile></SectorCadastral>"},
      {"unquoted value", head + "<Imobile a=1></Imobile></SectorCadastral>"},
      {"doctype never closed", "<?xml version=\"1.0\"?>\n<!DOCTYPE SectorCadastral [ <!ELEMENT x ANY>"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_FALSE(c.bytes.contains('&'));
    EXPECT_TRUE(XmlFindStructFault(c.bytes.constData(), size_t(c.bytes.size())).Found());
    void* copy = std::malloc(size_t(c.bytes.size()));
    ASSERT_NE(copy, nullptr);
    std::memcpy(copy, c.bytes.constData(), size_t(c.bytes.size()));
    TXmlDoc parsed;
    EXPECT_FALSE(XmlLoadOwnedBuffer(parsed, copy, size_t(c.bytes.size()), true)) << "the parser takes it";
    const QString path = Path("fault.SCxml");
    ASSERT_TRUE(WriteBytes(path, c.bytes));
    TXmlDoc doc;
    const TWorkReadResult r = WorkReadDocument(path, false, doc);
    EXPECT_EQ(r.Fault, TWorkReadFault::NotXml);
    EXPECT_EQ(r.Reason, QStringLiteral("The file \"%1\" is not a well-formed XML document.").arg(path));
  }
  // A sound reference beside one the parser would keep: the kept one is named.
  const QByteArray entity = head + "<Imobile><Imobil>a &amp; b &nume;</Imobil></Imobile></SectorCadastral>";
  ASSERT_TRUE(WriteBytes(Path("entity.SCxml"), entity));
  TXmlDoc doc;
  const TWorkReadResult r = WorkReadDocument(Path("entity.SCxml"), false, doc);
  EXPECT_EQ(r.Fault, TWorkReadFault::NotXml);
  EXPECT_TRUE(r.Reason.contains("entity \"nume\"") && r.Reason.contains(", line 2")) << qPrintable(r.Reason);
}

// A work in another encoding, as other programs write it (iconv makes the
// bytes): read letter for letter as its declaration or its form says, and
// saved again as UTF-8 with the same letters; or refused with the place
// named when a byte does not decode.
TEST_F(WorkFileFormat, EncodingsAreReadAsDeclaredOrRefused) {
  PLOVIT_REQUIRE_TOOL("iconv");
  TFileDocCad good(true);
  FillWork(good, 4);
  good.Info().MentTeren = QString::fromUtf8("menţiune <x>");  // letters the 8-bit code pages hold
  TFileHandle h;
  ASSERT_TRUE(good.SaveToXmlFile(Path("good.SCxml"), false, false, h));
  const QByteArray plain = ReadBytes(Path("good.SCxml"));
  const qsizetype declEnd = plain.indexOf("?>");
  ASSERT_GT(declEnd, 0);
  const QByteArray rest = plain.mid(declEnd + 2);
  const auto declared = [&](const char* enc) {
    return QByteArray("<?xml version=\"1.0\" encoding=\"") + enc + "\"?>" + rest;
  };
  const auto iconv = [](const QByteArray& utf8, const char* to) {
    const test::ProcResult r = test::Run("iconv", {"-f", "UTF-8", "-t", to}, utf8);
    EXPECT_EQ(r.exitCode, 0) << to << ": " << r.err.constData();
    return r.out;
  };
  QByteArray undefined = iconv(declared("windows-1250"), "CP1250");
  undefined.replace("</Col1>", "\x81</Col1>");
  QByteArray control = iconv(QByteArray(declared("UTF-16")).replace("</Col1>", "a\x01" "b</Col1>"), "UTF-16LE");
  control.prepend("\xFF\xFE");
  QByteArray lone = iconv(declared("UTF-16"), "UTF-16LE");
  lone.prepend("\xFF\xFE");
  {
    const qsizetype at = lone.indexOf(QByteArray("<\0/\0C\0o\0l\0001\0", 12));
    ASSERT_GT(at, 0);
    lone.insert(at, QByteArray("\x00\xD8", 2));
  }
  const int col1Line = int(plain.left(plain.indexOf("</Col1>")).count('\n')) + 1;
  TFileDocCad ref(true);
  int32_t refVer = -1;
  ASSERT_TRUE(ref.LoadFromXmlFile(Path("good.SCxml"), refVer).Ok());
  const struct {
    const char* name;
    QByteArray bytes;
    const char* reason;  // nullptr: read exactly
  } cases[] = {
      {"windows-1250", iconv(declared("windows-1250"), "CP1250"), nullptr},
      {"ISO-8859-2", iconv(declared("ISO-8859-2"), "ISO-8859-2"), nullptr},
      {"UTF-16 with its mark", iconv(declared("UTF-16"), "UTF-16"), nullptr},
      {"UTF-16 BE without a mark", iconv(declared("UTF-16"), "UTF-16BE"), nullptr},
      {"an encoding no reader here knows", declared("KOI8-R"), "\"koi8-r\""},
      {"a byte windows-1250 has no letter for", undefined, "0x81"},
      {"UTF-16 with a raw control character", control, "(U+0001)"},
      {"UTF-16 with a lone surrogate", lone, "surrogate"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(WriteBytes(Path("enc.SCxml"), c.bytes));
    TFileDocCad w(true);
    int32_t ver = -1;
    const TReadResult rr = w.LoadFromXmlFile(Path("enc.SCxml"), ver);
    EXPECT_EQ(ReadBytes(Path("enc.SCxml")), c.bytes) << "reading changes no byte";
    if (c.reason) {
      EXPECT_FALSE(rr.Ok());
      EXPECT_TRUE(rr.reason.contains(QLatin1String(c.reason))) << qPrintable(rr.reason);
      if (QByteArray(c.reason) != "\"koi8-r\"") {
        EXPECT_TRUE(rr.reason.contains(QStringLiteral("line %1").arg(col1Line))) << qPrintable(rr.reason);
      }
      continue;
    }
    ASSERT_TRUE(rr.Ok()) << qPrintable(rr.reason);
    EXPECT_EQ(WorkState(w), WorkState(ref)) << "every letter as the UTF-8 work holds it";
    ASSERT_TRUE(w.SaveToXmlFile(Path("again.SCxml"), false, false, h));
    ASSERT_TRUE(ref.SaveToXmlFile(Path("ref.SCxml"), false, false, h));
    EXPECT_EQ(ReadBytes(Path("again.SCxml")), ReadBytes(Path("ref.SCxml"))) << "saved again as UTF-8, the same";
  }
}

TEST_F(WorkFileFormat, SavingOnlyTheMarkedRows) {
  TFileDocCad w(true);
  FillWork(w, 5);  // rows 2 and 4 marked
  TFileHandle h;
  ASSERT_TRUE(w.SaveToXmlFile(Path("m.SCxml"), true, false, h));
  TFileDocCad back(true);
  int32_t ver = 0;
  ASSERT_TRUE(back.LoadFromXmlFile(Path("m.SCxml"), ver));
  ASSERT_EQ(back.Rows().RowCount(), 3);
  EXPECT_EQ(back.Rows().Cell(2, 1), w.Rows().Cell(2, 2));
  EXPECT_EQ(back.Rows().Cell(2, 2), w.Rows().Cell(2, 4));
}

// The save writes its rows as a stream: on a table of works (both kinds,
// both coordinate forms, none, one, and more rows than one part holds) the
// file holds the bytes the whole document made before
// gives, plain and packed (the packed entry read by python3's zipfile).
TEST_F(WorkFileFormat, TheStreamedSaveWritesTheWholeDocumentsBytes) {
  PLOVIT_REQUIRE_TOOL("python3");
  for (bool sector : {true, false})
    for (bool round : {true, false})
      for (int rows : {0, 1, 6, 700}) {
        SCOPED_TRACE(std::string(sector ? "SC" : "CM") + (round ? " rounded " : " general ") + std::to_string(rows));
        cadastre::RoundCoo = round;
        NrZecCoo = 3;
        TFileDocCad w(sector);
        w.OptSectCad().SaveFileBak = false;
        w.OptCadMulti().SaveFileBak = false;
        FillWork(w, rows);
        const QString ext = sector ? "SC" : "CM";
        const QString plain = Path("s." + ext + "xml"), zipped = Path("s." + ext + "xmz");
        TFileHandle h;
        QString why;
        ASSERT_TRUE(w.SaveToXmlFile(plain, false, false, h, &why)) << why.toStdString();
        ASSERT_TRUE(w.SaveToXmlFile(zipped, false, false, h, &why)) << why.toStdString();
        const QByteArray whole = w.SaveToXmlBytes(plain);
        EXPECT_EQ(ReadBytes(plain), whole);
        const auto r = test::Run("python3", {"-c",
                                             "import sys,zipfile\n"
                                             "sys.stdout.buffer.write(zipfile.ZipFile(sys.argv[1]).read('doc.xml'))",
                                             zipped});
        ASSERT_EQ(r.exitCode, 0) << r.err.constData();
        EXPECT_EQ(r.out, w.SaveToXmlBytes(zipped));
      }
}

// A work of the longest name a folder takes (255 bytes, with Romanian
// letters) saves and reopens, its backup kept beside it.
TEST_F(WorkFileFormat, AWorkOfTheLongestNameSaves) {
  QString name;
  while (QFile::encodeName(name).size() + 4 <= 255 - 6) name += QString::fromUtf8("Lucrare ăşţîâ ");
  while (QFile::encodeName(name).size() > 255 - 6) name.chop(1);
  while (QFile::encodeName(name + ".SCxml").size() < 255) name += u'x';
  name += ".SCxml";
  ASSERT_EQ(QFile::encodeName(name).size(), 255);
  TFileDocCad w(true);
  w.OptSectCad().SaveFileBak = true;
  FillWork(w, 3);
  TFileHandle h;
  QString why;
  ASSERT_TRUE(w.SaveToXmlFile(Path(name), false, false, h, &why)) << why.toStdString();
  const QByteArray first = ReadBytes(Path(name));
  ASSERT_TRUE(w.SaveToXmlFile(Path(name), false, false, h, &why)) << why.toStdString();
  EXPECT_EQ(ReadBytes(WorkBackupName(Path(name), ".SCbak")), first);
  TFileDocCad back(true);
  int32_t ver = 0;
  ASSERT_TRUE(back.LoadFromXmlFile(Path(name), ver));
  EXPECT_EQ(back.Rows().Cell(2, 2), w.Rows().Cell(2, 2));
  EXPECT_EQ(plovit::test::FaultLeftovers(Tmp.path()), QStringList());
}

// Mutated fixtures (flipped bytes, cuts, repeated pieces; plain and zipped):
// each either loads or fails leaving the work as it was. Run under the
// sanitizers by the ASan build.
TEST_F(WorkFileFormat, MutatedFixturesLoadOrChangeNothing) {
  TFileDocCad good(true);
  FillWork(good, 12);
  TFileHandle h;
  ASSERT_TRUE(good.SaveToXmlFile(Path("f.SCxml"), false, false, h));
  ASSERT_TRUE(good.SaveToXmlFile(Path("f.SCxmz"), false, false, h));
  QRandomGenerator rng(4711);
  for (const char* name : {"f.SCxml", "f.SCxmz"}) {
    const QByteArray orig = ReadBytes(Path(name));
    const QString target = Path(QString("m_") + name);
    int loaded = 0, refused = 0;
    for (int i = 0; i < 300; ++i) {
      QByteArray b = orig;
      const int kind = int(rng.bounded(4));
      const int at = int(rng.bounded(b.size()));
      if (kind == 0) {
        for (int k = 0; k < 1 + int(rng.bounded(8)); ++k) b[int(rng.bounded(b.size()))] = char(rng.bounded(256));
      } else if (kind == 1) {
        b.truncate(at);
      } else if (kind == 2) {
        b.insert(at, b.mid(int(rng.bounded(b.size())), int(rng.bounded(200))));
      } else {
        b.remove(at, int(rng.bounded(300)));
      }
      ASSERT_TRUE(WriteBytes(target, b));
      TFileDocCad w(true);
      FillWork(w, 3);
      const QByteArray before = WorkState(w);
      int32_t ver = 0;
      const TReadResult rr = w.LoadFromXmlFile(target, ver);
      const QString why = rr.reason;
      if (rr) {
        ++loaded;
      } else {
        ++refused;
        EXPECT_EQ(WorkState(w), before) << name << " mutation " << i;
        EXPECT_FALSE(why.isEmpty());
      }
    }
    EXPECT_GT(refused, 0) << name;
    RecordProperty(std::string(name) + "_loaded", loaded);
  }
}

// A work handed over by the CAD side goes through a file of its own in the
// private folder: removed after a load, kept and named after a failure.
TEST_F(WorkFileFormat, HandedOverWorkHasAFileOfItsOwn) {
  qputenv("PLOVIT_RUNTIME_DIR", QFile::encodeName(Path("run")));
  TFileDocCad src(true);
  FillWork(src, 2);
  TFileHandle h;
  ASSERT_TRUE(src.SaveToXmlFile(Path("h.SCxml"), false, false, h));
  QString used, why;
  TFileDocCad w(true);
  auto load = [&](const QString& f, QString* r) {
    used = f;
    int32_t ver = 0;
    const TReadResult rr = w.LoadFromXmlFile(f, ver);
    if (r) *r = rr.reason;
    return rr.Ok();
  };
  ASSERT_TRUE(WorkLoadHandedOver(ReadBytes(Path("h.SCxml")), wfkSCxml, load, &why)) << why.toStdString();
  EXPECT_TRUE(used.contains("PLV_temp-"));
  EXPECT_TRUE(used.endsWith(".SCxml"));
  EXPECT_FALSE(QFile::exists(used)) << "removed after the load";
  EXPECT_EQ(w.Rows().Cell(2, 2), src.Rows().Cell(2, 2));
  const QString first = used;
  EXPECT_FALSE(WorkLoadHandedOver("<SectorCadastral version=\"99\"/>", wfkSCxml, load, &why));
  EXPECT_TRUE(QFile::exists(used)) << "kept after a failed load";
  EXPECT_TRUE(why.contains(used));
  EXPECT_NE(used, first);
  qunsetenv("PLOVIT_RUNTIME_DIR");
}

// A work moved with its deeds folder finds the folder at its new place.
TEST_F(WorkFileFormat, FoldersMoveWithTheWork) {
  ASSERT_TRUE(QDir().mkpath(Path("w/acte")));
  TFileDocCad w(true);
  w.Info().CaleActe = Path("w/acte/");
  w.Info().CaleDocs = "/elsewhere/docs/";
  TFileHandle h;
  ASSERT_TRUE(w.SaveToXmlFile(Path("w/a.SCxml"), false, false, h));
  const QByteArray doc = ReadBytes(Path("w/a.SCxml"));
  EXPECT_TRUE(doc.contains("<CaleActeRel>acte/</CaleActeRel>")) << doc.constData();
  EXPECT_FALSE(doc.contains("CaleDocsRel")) << "a folder outside the work's has no relative form";
  ASSERT_TRUE(QDir().rename(Path("w"), Path("moved")));
  TFileDocCad back(true);
  int32_t ver = 0;
  ASSERT_TRUE(back.LoadFromXmlFile(Path("moved/a.SCxml"), ver));
  EXPECT_EQ(QDir::cleanPath(back.Info().CaleActe), QDir::cleanPath(Path("moved/acte")));
  EXPECT_EQ(back.Info().CaleDocs, "/elsewhere/docs/");
}

// A large damaged work costs about its own size before it is refused: the
// text is parsed where it was read (no second copy) and the parse stops at
// the first structural error, early or late in the file. Measured in a
// forked child by its peak resident size.
TEST_F(WorkFileFormat, ADamagedLargeWorkCostsAboutItsOwnSize) {
  QTemporaryDir d;
  const qint64 size = qint64(96) << 20;
  struct TCase {
    const char* name;
    QByteArray head;  // then filler up to the size, and no end
  };
  const TCase cases[] = {
      {"late.SCxml", "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Plovit><Rows><Row><Col0>"},
      {"early.SCxml", "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Plovit><Rows></Row><Col0>"}};
  for (const TCase& c : cases) {
    const QString path = d.filePath(c.name);
    {
      QFile f(path);
      ASSERT_TRUE(f.open(QIODevice::WriteOnly));
      f.write(c.head);
      const QByteArray block(1 << 20, 'x');
      while (f.size() < size) f.write(block.left(int(std::min<qint64>(block.size(), size - f.size()))));
    }
    std::fflush(nullptr);
    const pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      rusage before{}, after{};
      ::getrusage(RUSAGE_SELF, &before);
      TXmlDoc doc;
      const TWorkReadResult r = WorkReadDocument(path, false, doc);
      ::getrusage(RUSAGE_SELF, &after);
      if (r.Fault != TWorkReadFault::NotXml) ::_exit(2);
      const double grewMiB = double(after.ru_maxrss - before.ru_maxrss) / 1024.0;
      std::fprintf(stderr, "%s: peak grew by %.0f MiB for a file of %lld MiB\n", c.name, grewMiB,
                   static_cast<long long>(size >> 20));
      ::_exit(grewMiB < 1.3 * double(size >> 20) ? 0 : 1);
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    ASSERT_TRUE(WIFEXITED(status)) << c.name;
    EXPECT_EQ(WEXITSTATUS(status), 0) << c.name << ": 1 it cost more than 1.3 times its size, 2 not refused as XML";
  }

  // A zipped work whose entry declares 1000 bytes and inflates to 48 MiB is
  // refused where the declared size ends, not at the reader's limit.
  const QString zipped = d.filePath("lie.SCxmz");
  ASSERT_TRUE(ZipAddStream("<Plovit>" + QByteArray(48 << 20, 'x'), "doc.xml", zipped));
  QByteArray z = ReadBytes(zipped);
  const qsizetype local = z.indexOf("PK\x03\x04"), central = z.indexOf("PK\x01\x02");
  ASSERT_TRUE(local >= 0 && central > local);
  for (qsizetype at : {local + 22, central + 24}) {
    const uint32_t v = 1000;
    std::memcpy(z.data() + at, &v, 4);
  }
  ASSERT_TRUE(test::FaultWriteFile(zipped, z));
  std::fflush(nullptr);
  const pid_t pid = ::fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    TPeakMeter meter;
    meter.Start();
    TXmlDoc doc;
    const TWorkReadResult r = WorkReadDocument(zipped, true, doc);
    const long grew = meter.GrownKiB();
    if (r.Ok()) ::_exit(2);
    std::fprintf(stderr, "lie.SCxmz: peak grew by %.1f MiB\n", double(grew) / 1024.0);
    // Inflated whole, the entry takes 48 MiB; refused where its declared
    // size ends, a few.
    ::_exit(grew < 16 * 1024 ? 0 : 1);
  }
  int status = 0;
  ::waitpid(pid, &status, 0);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0) << "1: inflated past the declared size, 2: read as a work";
}

// Refusing a damaged work costs at most 200 MiB whatever its size: a
// 300 MiB sector file damaged at its very end (the text cut inside an
// element, an end tag of another element, a control character, a byte that
// is no UTF-8, an attribute without quotes, a "<" before a blank, an
// undefined entity) or at its head (a document type never closed) is refused with the damage and its line named, without being
// read whole. Measured in a forked child by its peak resident size. A sound
// file of that size is still read.
TEST_F(WorkFileFormat, RefusingALargeDamagedWorkCostsAtMost200MiB) {
  QTemporaryDir d;
  const QString path = d.filePath(QStringLiteral("big.SCxml"));
  QByteArray body = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Plovit version=\"17.3\"><Rows>\n";
  const QByteArray row = "<Row><Col0 a=\"\xc8\x99\">Lung\xc4\x83 &amp; <![CDATA[<x>]]></Col0><!-- r --></Row>\n";
  qint64 lines = 3;  // of the first row
  {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    QByteArray block;
    int perBlock = 0;
    while (block.size() < (1 << 20)) block += row, ++perBlock;
    f.write(body);
    for (int i = 0; i < 300; ++i) f.write(block), lines += perBlock;
  }
  const qint64 base = QFileInfo(path).size();
  const QByteArray declaration = body.left(body.indexOf('\n'));
  struct TCase {
    const char* name;
    QByteArray tail;
    const char* what;  // nullptr: a sound file
    QByteArray head;   // in place of the declaration (as long), damage on line 2
  } cases[] = {
      {"cut in an element", "<Row><Col0>x", "ends inside the element <Col0>", {}},
      {"another end tag", "</Row></Rows></Plovit>", "</Row> where </Rows> was expected", {}},
      {"control character", "<Row>\x01</Row></Rows></Plovit>", "U+0001", {}},
      {"not UTF-8", "<Row>\xff</Row></Rows></Plovit>", "not UTF-8", {}},
      {"unquoted attribute", "<Row><Col1 a=b></Col1></Row></Rows></Plovit>", "without quotes in <Col1>", {}},
      {"'<' before a blank", "<Row>a < b</Row></Rows></Plovit>", "begins no markup", {}},
      {"undefined entity at the end", "<Row>&nume;</Row></Rows></Plovit>", "entity \"nume\"", {}},
      {"document type cut short", "</Rows></Plovit>\n", "not closed",
       QByteArray("<!DOCTYPE Plovit [<!ENTITY e \"x\">").leftJustified(declaration.size(), ' ')},
      {"sound", "</Rows></Plovit>\n", nullptr, {}},
  };
  for (const TCase& c : cases) {
    {
      QFile f(path);
      ASSERT_TRUE(f.open(QIODevice::ReadWrite));
      ASSERT_TRUE(f.resize(base));
      ASSERT_TRUE(f.seek(0));
      f.write(c.head.isEmpty() ? declaration : c.head);
      ASSERT_TRUE(f.seek(base));
      f.write(c.tail);
    }
    std::fflush(nullptr);
    int pipeFd[2];
    ASSERT_EQ(::pipe(pipeFd), 0);
    const pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      ::close(pipeFd[0]);
      rusage before{}, after{};
      ::getrusage(RUSAGE_SELF, &before);
      TXmlDoc doc;
      const TWorkReadResult r = WorkReadDocument(path, false, doc);
      ::getrusage(RUSAGE_SELF, &after);
      const QByteArray said = (QByteArray::number(qint64(after.ru_maxrss - before.ru_maxrss) / 1024) + ' ' +
                               QByteArray::number(int(r.Fault)) + ' ' + r.Reason.toUtf8());
      [[maybe_unused]] const ssize_t n = ::write(pipeFd[1], said.constData(), size_t(said.size()));
      ::_exit(0);
    }
    ::close(pipeFd[1]);
    QByteArray said;
    char buf[4096];
    for (ssize_t n; (n = ::read(pipeFd[0], buf, sizeof buf)) > 0;) said.append(buf, qsizetype(n));
    ::close(pipeFd[0]);
    int status = 0;
    ::waitpid(pid, &status, 0);
    ASSERT_TRUE(WIFEXITED(status)) << c.name;
    const QList<QByteArray> parts = said.split(' ');
    ASSERT_GE(parts.size(), 2) << c.name;
    const qint64 grewMiB = parts[0].toLongLong();
    const QString reason = QString::fromUtf8(said.mid(parts[0].size() + parts[1].size() + 2));
    if (!c.what) {
      EXPECT_EQ(parts[1].toInt(), int(TWorkReadFault::None)) << reason.toStdString();
      continue;
    }
    EXPECT_EQ(parts[1].toInt(), int(TWorkReadFault::NotXml)) << c.name << ": " << reason.toStdString();
    EXPECT_TRUE(reason.contains(QString::fromUtf8(c.what))) << c.name << ": " << reason.toStdString();
    EXPECT_TRUE(reason.contains(QStringLiteral("line %1").arg(c.head.isEmpty() ? lines : 2)))
        << c.name << ": " << reason.toStdString();
    EXPECT_LE(grewMiB, 200) << c.name << ": refusing a file of 300 MiB";
  }
  QFile::remove(path);
}

TEST_F(WorkFileFormat, APackedWorkThatUnpacksToABombIsRefusedBeforeInflating) {
  // Some 80 kB holding 80 MiB: refused on the sizes the archive declares,
  // with the file named, and without the memory the entry would take.
  QTemporaryDir d;
  const QString bomb = d.filePath("bomb.SCxmz");
  ASSERT_TRUE(ZipAddStream("<Plovit>" + QByteArray(80 << 20, 'x'), "doc.xml", bomb));
  ASSERT_LT(QFileInfo(bomb).size(), 1 << 20);
  std::fflush(nullptr);
  const pid_t pid = ::fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    TPeakMeter meter;
    meter.Start();
    TXmlDoc doc;
    const TWorkReadResult r = WorkReadDocument(bomb, true, doc);
    const long grew = meter.GrownKiB();
    if (r.Fault != TWorkReadFault::TooLarge || !r.Reason.contains("bomb.SCxmz")) ::_exit(2);
    std::fprintf(stderr, "bomb.SCxmz: peak grew by %.1f MiB\n", double(grew) / 1024.0);
    ::_exit(grew < 8 * 1024 ? 0 : 1);
  }
  int status = 0;
  ::waitpid(pid, &status, 0);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0) << "1: inflated before refusing, 2: not refused as too large with its name";

  // A real work packs far less tightly and is read as before.
  const QString work = d.filePath("work.SCxmz");
  QByteArray xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Plovit>";
  QRandomGenerator rnd(7);
  while (xml.size() < (1 << 20)) xml += "<R>" + QByteArray::number(rnd.generate()) + "</R>";
  xml += "</Plovit>";
  ASSERT_TRUE(ZipAddStream(xml, "doc.xml", work));
  TXmlDoc doc;
  EXPECT_TRUE(WorkReadDocument(work, true, doc).Ok());
}

// Opening a work removes what killed saves left beside it, of this work and of
// the others in its folder, exactly what a clean-up of the whole folder
// removes; a new file still held stays until its holder lets go, and goes at
// the next open after that.
TEST_F(WorkFileFormat, OpeningRemovesWhatAFolderCleanUpRemoves) {
  const QStringList dead = {".w.SCxml.plvsave-2147483000-abcDEF", ".x.SCxml.plvsave-2147483000-abcDEF",
                            ".w.SCxml.zip.a1B2c3"};
  const QStringList held = {".w.SCxml.plvsave-2147483001-qwerty", ".x.SCxml.plvsave-2147483001-qwerty"};
  const QStringList alike = {"w.SCxml.plvsave-1-abcdef", ".w.SCxml.plvsave-12-abc", ".w.SCxml.zip.a1B2c"};
  const QByteArray work = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Plovit></Plovit>";
  // Two like folders: one opened, one cleaned whole.
  const QString opened = Path("opened"), cleaned = Path("cleaned");
  std::vector<int> locks;
  for (const QString& dir : {opened, cleaned}) {
    ASSERT_TRUE(QDir().mkpath(dir));
    ASSERT_TRUE(test::FaultWriteFile(dir + "/w.SCxml", work));
    ASSERT_TRUE(test::FaultWriteFile(dir + "/x.SCxml", work));
    for (const QString& n : dead + held + alike) ASSERT_TRUE(test::FaultWriteFile(dir + u'/' + n, "x"));
    for (const QString& n : dead + alike) {
      QFile f(dir + u'/' + n);
      ASSERT_TRUE(f.open(QIODevice::ReadWrite));
      ASSERT_TRUE(f.setFileTime(QDateTime::currentDateTime().addSecs(-120), QFileDevice::FileModificationTime));
    }
    for (const QString& n : held) {
      const int fd = ::open(QFile::encodeName(dir + u'/' + n).constData(), O_RDONLY);
      ASSERT_GE(fd, 0);
      ASSERT_EQ(::flock(fd, LOCK_EX), 0);
      locks.push_back(fd);
    }
  }
  auto names = [](const QString& dir) {
    return QDir(dir).entryList(QDir::Files | QDir::Hidden, QDir::Name);
  };
  TXmlDoc doc;
  EXPECT_TRUE(WorkReadDocument(opened + "/w.SCxml", false, doc).Ok());
  EXPECT_EQ(RemoveStaleSaveFiles(cleaned), int(dead.size()));
  const QStringList left = names(opened);
  EXPECT_EQ(left, names(cleaned));
  for (const QString& n : dead) EXPECT_FALSE(left.contains(n)) << n.toStdString();
  for (const QString& n : held + alike) EXPECT_TRUE(left.contains(n)) << n.toStdString();

  // Opened again while held, after a killed save left another file, then
  // after the holders let go.
  const QString later = ".x.SCxml.plvsave-2147483000-later1";
  for (const QString& dir : {opened, cleaned}) ASSERT_TRUE(test::FaultWriteFile(dir + u'/' + later, "x"));
  TXmlDoc again;
  EXPECT_TRUE(WorkReadDocument(opened + "/x.SCxml", false, again).Ok());
  EXPECT_EQ(RemoveStaleSaveFiles(cleaned), 1);
  EXPECT_EQ(names(opened), left);
  for (int fd : locks) ::close(fd);
  TXmlDoc last;
  EXPECT_TRUE(WorkReadDocument(opened + "/w.SCxml", false, last).Ok());
  EXPECT_EQ(RemoveStaleSaveFiles(cleaned), int(held.size()));
  EXPECT_EQ(names(opened), names(cleaned));
  for (const QString& n : held) EXPECT_FALSE(names(opened).contains(n)) << n.toStdString();
  for (const QString& n : alike) EXPECT_TRUE(names(opened).contains(n)) << n.toStdString();
}

// A sector work whose one row has the outline P1..P4 with P1's line in the
// file replaced by firstLine (and, when given, the list's attributes by
// listAttrs), as a file's bytes.
QByteArray OutlineFileBytes(const QString& dir, const QByteArray& firstLine, const QByteArray& listAttrs = {}) {
  TFileDocCad w(true);
  w.OptSectCad().SaveFileBak = false;
  TMemRowStore rows(kSectorColCount, 2);
  rows.SetOutline(1, Square(500000, 600000, 10, QStringLiteral("P")));
  rows.SetCell(wcIdTeren, 1, QStringLiteral("101"));
  w.Rows().TakeRows(rows);
  const QByteArray bytes = w.SaveToXmlBytes(dir + "/made.SCxml");
  QByteArray out = bytes;
  const qsizetype b = out.indexOf("<pnt>P1,") + 5, e = out.indexOf("</pnt>", b);
  out.replace(b, e - b, firstLine);
  if (!listAttrs.isEmpty()) {
    const qsizetype lb = out.indexOf("<EntPoly ") + 9, le = out.indexOf(">", lb);
    out.replace(lb, le - lb, listAttrs);
  }
  return out;
}

// The bytes a loaded work saves, and those it saves once its outlines are
// made to be formatted again (the texts read let go).
std::pair<QByteArray, QByteArray> SavedBothWays(TFileDocCad& w, const QString& dir) {
  const QByteArray asRead = w.SaveToXmlBytes(dir + "/w.SCxml");
  for (int r = 1; r < w.Rows().RowCount(); ++r) (void)w.Rows().OutlineToChange(r);
  return {asRead, w.SaveToXmlBytes(dir + "/w.SCxml")};
}

// A folder opened again and again with nothing new in it: each open still
// removes what a save killed since left there.
TEST_F(WorkFileFormat, EachOpenOfAQuietFolderRemovesWhatAKilledSaveLeftSince) {
  const QString dir = Path("quiet");
  ASSERT_TRUE(QDir().mkpath(dir));
  const QByteArray work = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Plovit></Plovit>";
  ASSERT_TRUE(test::FaultWriteFile(dir + "/w.SCxml", work));
  TXmlDoc doc;
  for (int i = 0; i < 3; ++i) EXPECT_TRUE(WorkReadDocument(dir + "/w.SCxml", false, doc).Ok());
  for (const char* name : {".w.SCxml.plvsave-2147483000-quiet1", ".w.SCxml.plvsave-2147483000-quiet2"}) {
    const QString left = dir + u'/' + QString::fromLatin1(name);
    ASSERT_TRUE(test::FaultWriteFile(left, "x"));
    {
      QFile f(left);
      ASSERT_TRUE(f.open(QIODevice::ReadWrite));
      ASSERT_TRUE(f.setFileTime(QDateTime::currentDateTime().addSecs(-120), QFileDevice::FileModificationTime));
    }
    EXPECT_TRUE(WorkReadDocument(dir + "/w.SCxml", false, doc).Ok());
    EXPECT_FALSE(QFileInfo::exists(left)) << name;
    EXPECT_TRUE(WorkReadDocument(dir + "/w.SCxml", false, doc).Ok());
  }
  EXPECT_EQ(QDir(dir).entryList(QDir::Files | QDir::Hidden), QStringList{"w.SCxml"});
}

// An outline left as read is saved from its texts only where that gives the
// bytes its points would be formatted to: the texts the writer gives are
// kept (and saved back as read), any other form is formatted again.
TEST_F(WorkFileFormat, OutlinesLeftAsReadSaveAsTheirPointsFormat) {
  cadastre::RoundCoo = true;
  NrZecCoo = 3;
  const QByteArray writerAttrs = "points_contain=\"name,E,N,code\" system_name=\"Stereo'70\" length_units=\"m\" scale_to_meter=\"1\"";
  const struct {
    const char* line;
    QByteArray attrs;
    bool kept;
  } cases[] = {
      {"P1,500000.125,600000.000,", {}, true},
      {"1,500000.125,600000.000,", {}, true},
      {"P1,500000.000,600010.000,", {}, true},   // at the place of the last one, which closes the ring
      {"P1,-12.500,0.000,", {}, true},
      {"P&amp;1,500000.125,600000.000,", {}, true},
      {"P1,123456789012.125,600000.000,", {}, true},
      {"P1,1234567890123.125,600000.000,", {}, false},  // more digits than a real keeps
      {"P1,500000.1255,600000.000,", {}, false},        // rounded on reading
      {"P1,500000.12,600000.000,", {}, false},
      {"P1,0500000.125,600000.000,", {}, false},
      {"P1,-0.000,600000.000,", {}, false},
      {"P1,+5.000,600000.000,", {}, false},
      {"P1,5e5,600000.000,", {}, false},
      {"P1,500000.125,600000.000,C", {}, false},  // the code is not written
      {"P1,500000.125,600000.000", {}, false},
      {" P1,500000.125,600000.000,", {}, false},
      {"P1 ,500000.125,600000.000,", {}, false},
      {"\"P1\",500000.125,600000.000,", {}, false},
      {"P1;500000.125;600000.000;", {}, false},
      {"P\xC4\x82,500000.125,600000.000,", {}, false},
      {"P1,500000.125,600000.000,", "points_contain=\"name,N,E,code\" system_name=\"Stereo'70\" length_units=\"m\" scale_to_meter=\"1\"", false},
      {"P1,500000.125,600000.000,", "points_contain=\"name,E,N,code\" system_name=\"Stereo'70\" length_units=\"cm\" scale_to_meter=\"0.01\"", false},
      {"P1,500000.125,600000.000,", "points_contain=\"name,E,N,code\" system_name=\"Stereo'70\"", false},
      {"P1,500000.125,600000.000,", writerAttrs + " extra=\"1\"", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.line) + " " + c.attrs.toStdString());
    const QByteArray file = OutlineFileBytes(Tmp.path(), c.line, c.attrs);
    ASSERT_TRUE(WriteBytes(Path("in.SCxml"), file));
    TFileDocCad w(true);
    int32_t ver = 0;
    ASSERT_TRUE(w.LoadFromXmlFile(Path("in.SCxml"), ver));
    ASSERT_TRUE(w.Rows().Outline(1));
    EXPECT_EQ(w.Rows().OutlineRead(1) != nullptr, c.kept);
    const auto [asRead, formatted] = SavedBothWays(w, Tmp.path());
    EXPECT_EQ(asRead, formatted);
    if (c.kept) { EXPECT_EQ(asRead, file); }
  }
}

// Whatever changes an outline after the load, or the form it is written in,
// the save writes the outline as it now is.
TEST_F(WorkFileFormat, OutlinesChangedAfterTheLoadSaveAsChanged) {
  cadastre::RoundCoo = true;
  NrZecCoo = 3;
  const QByteArray file = OutlineFileBytes(Tmp.path(), "P1,500000.125,600000.000,");
  ASSERT_TRUE(WriteBytes(Path("in.SCxml"), file));
  const struct {
    const char* what;
    std::function<void(TFileDocCad&)> change;
    const char* want;  // a text the save must hold
  } cases[] = {
      {"changed in place",
       [](TFileDocCad& w) {
         TParcela* p = w.Rows().OutlineToChange(1);
         TParcPoint pt = p->GetPoint(0);
         pt.X = 7;
         p->SetPoint(0, pt);
       },
       "<pnt>P1,7.000,"},
      // A change no store road sees still shows in the points.
      {"changed behind the store",
       [](TFileDocCad& w) { const_cast<TParcPoint&>(w.Rows().Outline(1)->LstPoint()[0]).X = 8; }, "<pnt>P1,8.000,"},
      {"renamed behind the store",
       [](TFileDocCad& w) { const_cast<TParcPoint&>(w.Rows().Outline(1)->LstPoint()[1]).SetNoPt("Q2"); }, "<pnt>Q2,"},
      {"a point added behind the store",
       [](TFileDocCad& w) {
         TParcPoint pt;
         pt.SetNoPt("Z9");
         pt.X = 500001;
         pt.Y = 600001;
         const_cast<TLstParcPoint&>(w.Rows().Outline(1)->LstPoint()).append(pt);
       },
       "<pnt>Z9,500001.000,600001.000,"},
      {"the last point dropped behind the store",
       [](TFileDocCad& w) { const_cast<TLstParcPoint&>(w.Rows().Outline(1)->LstPoint()).removeLast(); },
       "<pnt>P1,500000.125,"},
      {"replaced", [](TFileDocCad& w) { w.Rows().SetOutlineRecorded(1, Square(1, 2, 1, "R")); }, "<pnt>R1,1.000,2.000,"},
      {"fewer decimals", [](TFileDocCad&) { NrZecCoo = 2; }, "<pnt>P1,500000.13,600000.00,"},
      {"general form", [](TFileDocCad&) { cadastre::RoundCoo = false; }, "<pnt>P1,500000.125,600000,"},
      {"points by their place", [](TFileDocCad&) { cadastre::GWorkWithPts = false; }, "<pnt>1,500000.125,"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    cadastre::RoundCoo = true;
    NrZecCoo = 3;
    cadastre::GWorkWithPts = true;
    TFileDocCad w(true);
    int32_t ver = 0;
    ASSERT_TRUE(w.LoadFromXmlFile(Path("in.SCxml"), ver));
    ASSERT_EQ(w.SaveToXmlBytes(Path("w.SCxml")), file);
    c.change(w);
    const QByteArray saved = w.SaveToXmlBytes(Path("w.SCxml"));
    EXPECT_TRUE(saved.contains(c.want)) << saved.constData();
    EXPECT_NE(saved, file);
  }
  // Undone back to the outline read: saved as the file was.
  cadastre::RoundCoo = true;
  NrZecCoo = 3;
  cadastre::GWorkWithPts = true;
  TFileDocCad w(true);
  int32_t ver = 0;
  ASSERT_TRUE(w.LoadFromXmlFile(Path("in.SCxml"), ver));
  w.Rows().SetOutlineRecorded(1, Square(1, 2, 1, "R"));
  ASSERT_TRUE(w.Rows().UndoStack() && w.Rows().UndoStack()->CanUndo());
  w.Rows().UndoStack()->Undo();
  EXPECT_EQ(w.SaveToXmlBytes(Path("w.SCxml")), file);
}

// A sector work of n rows as the writer writes it: row r has a square outline
// of points named "P..." at (500000 + r * 10.125, 600000 - r), every fifth
// row none.
QByteArray KeptOutlinesFile(const QString& dir, int n) {
  TFileDocCad w(true);
  TMemRowStore rows(kSectorColCount, n + 1);
  for (int r = 1; r <= n; ++r) {
    if (r % 5 != 0) rows.SetOutline(r, Square(500000 + r * 10.125, 600000 - r, 7.5, QStringLiteral("P"), r * 4));
    rows.SetCell(wcIdTeren, r, QString::number(100 + r));
  }
  w.Rows().TakeRows(rows);
  return w.SaveToXmlBytes(dir + "/made.SCxml");
}

// The outline of the file's row as the list's reader reads it at once.
std::unique_ptr<TParcela> ReadAtOnce(const QByteArray& file, int row, int decimals) {
  TXmlDoc doc;
  if (!doc.load_buffer(file.constData(), size_t(file.size()))) return nullptr;
  TXmlNode c = doc.document_element().child("Imobile").first_child();
  for (int r = 1; c && r < row; ++r) c = c.next_sibling();
  return c ? WorkReadOutline(c, decimals) : nullptr;
}

// Points, names and centre of two outlines alike, bit for bit.
::testing::AssertionResult SameOutline(const TParcela* a, const TParcela* b) {
  if (!a || !b) return a == b ? ::testing::AssertionSuccess() : ::testing::AssertionFailure() << "one outline is missing";
  if (a->CountPoint() != b->CountPoint()) return ::testing::AssertionFailure() << "point counts differ";
  for (int i = 0; i < a->CountPoint(); ++i) {
    const TParcPoint &p = a->LstPoint()[i], &q = b->LstPoint()[i];
    if (p.FNoPt != q.FNoPt || std::memcmp(&p.X, &q.X, sizeof p.X) != 0 || std::memcmp(&p.Y, &q.Y, sizeof p.Y) != 0)
      return ::testing::AssertionFailure() << "point " << i << " differs: " << p.FNoPt.toStdString() << " " << p.X
                                           << " " << p.Y << " / " << q.FNoPt.toStdString() << " " << q.X << " " << q.Y;
  }
  if (std::memcmp(&a->FXcen, &b->FXcen, sizeof a->FXcen) != 0 || std::memcmp(&a->FYcen, &b->FYcen, sizeof a->FYcen) != 0)
    return ::testing::AssertionFailure() << "centres differ";
  return ::testing::AssertionSuccess();
}

// An outline kept as read is made, when first asked for, into the very
// outline the list's reader gives; a save that leaves it untouched does not
// make it.
TEST_F(WorkFileFormat, OutlinesKeptAsReadAreMadeAsTheReaderReadsThem) {
  cadastre::RoundCoo = true;
  NrZecCoo = 3;
  for (const char* line : {"P1,500000.125,600000.000,", "P1,-12.500,0.000,", "P1,0.285,1.005,", "P&amp;1,0.001,-0.001,",
                           "P1,123456789012.125,999999999999.999,", "Q~!,7.000,-600000.995,"}) {
    SCOPED_TRACE(line);
    const QByteArray file = OutlineFileBytes(Tmp.path(), line);
    ASSERT_TRUE(WriteBytes(Path("in.SCxml"), file));
    TFileDocCad w(true);
    int32_t ver = 0;
    ASSERT_TRUE(w.LoadFromXmlFile(Path("in.SCxml"), ver));
    ASSERT_TRUE(w.Rows().OutlinePending(1));
    EXPECT_FALSE(w.Rows().RowIsEmpty(1));
    EXPECT_EQ(w.SaveToXmlBytes(Path("w.SCxml")), file);
    EXPECT_TRUE(w.Rows().OutlinePending(1)) << "the save made the outline";
    const auto want = ReadAtOnce(file, 1, 3);
    ASSERT_TRUE(want);
    EXPECT_TRUE(SameOutline(w.Rows().Outline(1), want.get()));
    EXPECT_FALSE(w.Rows().OutlinePending(1));
    EXPECT_EQ(w.SaveToXmlBytes(Path("w.SCxml")), file);
  }
}

// Every road to a row's outline gives the outline read, whether it was made
// before or is made on the way; the rows' other outlines stay as read.
TEST_F(WorkFileFormat, EveryRoadToAKeptOutlineGivesTheOutlineRead) {
  cadastre::RoundCoo = true;
  NrZecCoo = 3;
  constexpr int kRows = 12;
  const QByteArray file = KeptOutlinesFile(Tmp.path(), kRows);
  ASSERT_TRUE(WriteBytes(Path("in.SCxml"), file));
  using TRoad = std::function<std::unique_ptr<TParcela>(TMemRowStore&, int)>;
  auto copy = [](const TParcela* p) {
    auto out = std::make_unique<TParcela>();
    if (!p) return std::unique_ptr<TParcela>();
    out->CopyFrom(p);
    return out;
  };
  const struct {
    const char* what;
    TRoad road;
  } roads[] = {
      {"outline", [&](TMemRowStore& s, int r) { return copy(s.Outline(r)); }},
      {"to change", [&](TMemRowStore& s, int r) { return copy(s.OutlineToChange(r)); }},
      {"taken", [](TMemRowStore& s, int r) { return s.TakeOutline(r); }},
      {"row taken", [](TMemRowStore& s, int r) { return s.TakeRow(r).Outline; }},
      {"rows handed out", [](TMemRowStore& s, int r) { return std::move(s.Rows()[size_t(r)].Outline); }},
      {"row moved first",
       [&](TMemRowStore& s, int r) {
         s.MoveRow(r, 1);
         return copy(s.Outline(1));
       }},
      {"row put back",
       [&](TMemRowStore& s, int r) {
         s.PutRow(1, s.TakeRow(r));
         return copy(s.Outline(1));
       }},
      {"deleted and undone",
       [&](TMemRowStore& s, int r) {
         s.DeleteRowRecorded(r);
         s.UndoStack()->Undo();
         return copy(s.Outline(r));
       }},
      {"rows after dropped",
       [&](TMemRowStore& s, int r) {
         s.SetRowCount(r + 1);
         return copy(s.Outline(r));
       }},
      {"rows taken over",
       [&](TMemRowStore& s, int r) {
         TMemRowStore other(kSectorColCount, 1);
         other.TakeRows(s);
         return copy(other.Outline(r));
       }},
  };
  for (const auto& road : roads) {
    for (const int r : {1, 5, 7, kRows}) {
      SCOPED_TRACE(std::string(road.what) + " row " + std::to_string(r));
      TMemRowStore store(kSectorColCount, 1);
      TFileDocCad w(true, &store);
      int32_t ver = 0;
      ASSERT_TRUE(w.LoadFromXmlFile(Path("in.SCxml"), ver));
      EXPECT_EQ(store.OutlinePending(r), r % 5 != 0);
      // Another row made before the road.
      (void)store.Outline(3);
      const auto want = ReadAtOnce(file, r, 3);
      EXPECT_TRUE(SameOutline(road.road(store, r).get(), want.get()));
    }
  }
  // The outlines neither made nor changed are saved as read, beside the
  // one made (untouched) and the one changed.
  TMemRowStore store(kSectorColCount, 1);
  TFileDocCad w(true, &store);
  int32_t ver = 0;
  ASSERT_TRUE(w.LoadFromXmlFile(Path("in.SCxml"), ver));
  EXPECT_FALSE(store.IsEmpty());
  EXPECT_TRUE(store.RowIsEmpty(kRows + 1));
  (void)store.Outline(2);
  TParcela* changed = store.OutlineToChange(4);
  ASSERT_TRUE(changed);
  TParcPoint pt = changed->GetPoint(0);
  pt.X = 1;
  changed->SetPoint(0, pt);
  const QByteArray saved = w.SaveToXmlBytes(Path("w.SCxml"));
  EXPECT_TRUE(store.OutlinePending(1) && store.OutlinePending(kRows));
  EXPECT_TRUE(saved.contains("<pnt>P16,1.000,"));
  QByteArray back = saved;
  back.replace("<pnt>P16,1.000,", "<pnt>P16,500040.500,");
  EXPECT_EQ(back, file);
}

// Threads that ask at once for the outlines of a loaded store no one
// changes, or for their areas, get each outline made once, the same for
// all, and the area the outline has.
TEST_F(WorkFileFormat, KeptOutlinesAskedForOnSeveralThreadsAreMadeOnce) {
  cadastre::RoundCoo = true;
  NrZecCoo = 3;
  constexpr int kRows = 3000, kThreads = 6;
  ASSERT_TRUE(WriteBytes(Path("in.SCxml"), KeptOutlinesFile(Tmp.path(), kRows)));
  TMemRowStore store(kSectorColCount, 1);
  TFileDocCad w(true, &store);
  int32_t ver = 0;
  ASSERT_TRUE(w.LoadFromXmlFile(Path("in.SCxml"), ver));
  std::vector<std::vector<const TParcela*>> seen(kThreads, std::vector<const TParcela*>(kRows + 1));
  std::vector<std::vector<double>> measured((kThreads + 2) / 3, std::vector<double>(kRows + 1));
  std::atomic<int> ready{0};
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t)
    threads.emplace_back([&, t] {
      ++ready;
      while (ready < kThreads) std::this_thread::yield();
      // Half the threads from the end, so that they meet in the middle;
      // every third measures the outline first (on its texts while no one
      // made it yet).
      for (int i = 1; i <= kRows; ++i) {
        const int r = t % 2 ? kRows + 1 - i : i;
        if (t % 3 == 0) {
          double a = -1;
          measured[size_t(t / 3)][size_t(r)] = store.OutlineArea(r, a) ? a : -1;
        }
        seen[size_t(t)][size_t(r)] = store.Outline(r);
      }
    });
  for (std::thread& t : threads) t.join();
  for (int r = 1; r <= kRows; ++r) {
    ASSERT_EQ(seen[0][size_t(r)] != nullptr, r % 5 != 0) << r;
    const double want = seen[0][size_t(r)] ? seen[0][size_t(r)]->Area() : -1;
    for (const auto& m : measured) ASSERT_EQ(std::bit_cast<uint64_t>(m[size_t(r)]), std::bit_cast<uint64_t>(want)) << r;
    for (int t = 1; t < kThreads; ++t) ASSERT_EQ(seen[size_t(t)][size_t(r)], seen[0][size_t(r)]) << r;
    ASSERT_EQ(store.Outline(r), seen[0][size_t(r)]);
    ASSERT_FALSE(store.OutlinePending(r));
  }
}

// Texts that would not give their points one by one are not kept: a point
// at the place of the one before (the outline drops it), a name the outline
// cuts, more decimals than keep two points of different texts apart (they
// may merge). A save then writes the same bytes whether the outline was
// asked for or not.
TEST_F(WorkFileFormat, TextsThatAreNotThePointsOneByOneAreReadAtOnce) {
  cadastre::RoundCoo = true;
  const std::string name50 = "P" + std::string(49, 'x') + ",500000.000,600000.000,";
  const std::string name51 = "P" + std::string(50, 'x') + ",500000.000,600000.000,";
  const struct {
    int decimals;
    std::string line;  // P1's
    bool kept;
  } cases[] = {
      {3, "P1,500010.000,600000.000,", false},  // at P2's place
      {3, name50, true},
      {3, name51, false},
      {7, "P1,500010.0000001,600000.0000000,", true},  // a step of the last place from P2
      {8, "P1,500010.00000001,600000.00000000,", false},
      {9, "P1,500010.000000001,600000.000000000,", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    NrZecCoo = c.decimals;
    const QByteArray file = OutlineFileBytes(Tmp.path(), QByteArray::fromStdString(c.line));
    ASSERT_TRUE(WriteBytes(Path("in.SCxml"), file));
    TFileDocCad w(true);
    int32_t ver = 0;
    ASSERT_TRUE(w.LoadFromXmlFile(Path("in.SCxml"), ver));
    EXPECT_EQ(w.Rows().OutlineRead(1) != nullptr, c.kept);
    const auto [asRead, formatted] = SavedBothWays(w, Tmp.path());
    EXPECT_EQ(asRead, formatted);
    if (c.kept) { EXPECT_EQ(asRead, file); }
    const auto want = ReadAtOnce(file, 1, c.decimals);
    ASSERT_TRUE(want);
    EXPECT_TRUE(SameOutline(w.Rows().Outline(1), want.get()));
  }
}

// A sector work of one row per outline (x0, y0, x1, y1, ... with 3 decimals;
// an empty list: a row without one) as the writer writes it, the points
// named P1, P2, ... (written by their places while points go without names).
QByteArray OutlinesFile(const QString& dir, const std::vector<std::vector<double>>& outlines) {
  TFileDocCad w(true);
  TMemRowStore rows(kSectorColCount, int(outlines.size()) + 1);
  for (size_t r = 0; r < outlines.size(); ++r) {
    rows.SetCell(wcIdTeren, int(r) + 1, QString::number(r + 1));
    if (outlines[r].empty()) continue;
    auto p = std::make_unique<TParcela>();
    for (size_t i = 0; i + 1 < outlines[r].size(); i += 2) {
      TParcPoint pt;
      pt.SetNoPt(QStringLiteral("P%1").arg(i / 2 + 1));
      pt.X = outlines[r][i];
      pt.Y = outlines[r][i + 1];
      p->AddPoint(pt);
    }
    rows.SetOutline(int(r) + 1, std::move(p));
  }
  w.Rows().TakeRows(rows);
  return w.SaveToXmlBytes(dir + "/made.SCxml");
}

// Outlines of every shape the area meets: rings either way round, a hole
// reached by a bridge, a closed ring, a crossing one, collinear and short
// lists, odd decimals, large and negative coordinates, and seeded random
// rings at national coordinates.
std::vector<std::vector<double>> AreaOutlines() {
  std::vector<std::vector<double>> o = {
      {500000, 600000, 500010, 600000, 500010, 600010, 500000, 600010},
      {500000, 600010, 500010, 600010, 500010, 600000, 500000, 600000},
      {0, 0, 100, 0, 100, 100, 0, 100, 0, 0, 40, 40, 40, 60, 60, 60, 60, 40, 40, 40},
      {500000.285, 600001.005, 500012.335, 600000.115, 500020.005, 600017.995, 500003.105, 600019.285, 500000.285,
       600001.005},
      {0, 0, 10, 10, 10, 0, 0, 10},
      {1, 1, 2, 2, 3, 3},
      {500000, 600000, 500010.5, 600000},
      {500000, 600000},
      {},
      {-12.5, -0.001, 0.001, -7.25, 3.125, 4.5},
      {123456789012.125, 999999999999.999, 123456789112.125, 999999999999.999, 123456789062.125, 999999999899.001},
  };
  std::mt19937 gen(7);
  std::uniform_real_distribution<double> u(0, 1);
  for (int k = 0; k < 60; ++k) {
    std::vector<double> ring;
    const int n = 3 + k % 14;
    const double cx = 300000 + u(gen) * 500000, cy = 300000 + u(gen) * 500000;
    for (int i = 0; i < n; ++i) {
      const double a = 2 * std::numbers::pi * i / n, d = 5 + u(gen) * 300;
      ring.push_back(std::round((cx + d * std::cos(a)) * 1000) / 1000);
      ring.push_back(std::round((cy + d * std::sin(a)) * 1000) / 1000);
    }
    o.push_back(std::move(ring));
  }
  return o;
}

bool SameBits(double a, double b) { return std::bit_cast<uint64_t>(a) == std::bit_cast<uint64_t>(b); }

// An outline kept as read is measured on its texts, without being made, to
// the last bit of the area the outline made of them has, and of the one the
// list's reader gives at once; whether points carry names or not.
TEST_F(WorkFileFormat, KeptOutlinesAreMeasuredAsTheirOutlinesWithoutBeingMade) {
  cadastre::RoundCoo = true;
  NrZecCoo = 3;
  const auto outlines = AreaOutlines();
  for (const bool named : {true, false}) {
    SCOPED_TRACE(named ? "points named" : "points by their place");
    cadastre::GWorkWithPts = named;
    const QByteArray file = OutlinesFile(Tmp.path(), outlines);
    ASSERT_TRUE(WriteBytes(Path("in.SCxml"), file));
    TMemRowStore store(kSectorColCount, 1);
    TFileDocCad w(true, &store);
    int32_t ver = 0;
    ASSERT_TRUE(w.LoadFromXmlFile(Path("in.SCxml"), ver));
    ASSERT_EQ(store.RowCount(), int(outlines.size()) + 1);
    std::vector<double> measured(outlines.size() + 1);
    for (int r = 1; r < store.RowCount(); ++r) {
      SCOPED_TRACE(r);
      const bool has = !outlines[size_t(r - 1)].empty();
      ASSERT_EQ(store.OutlinePending(r), has);
      double a = -1;
      ASSERT_EQ(store.OutlineArea(r, a), has);
      EXPECT_EQ(store.OutlinePending(r), has) << "the outline was made to be measured";
      if (!has) continue;
      measured[size_t(r)] = a;
      const auto want = ReadAtOnce(file, r, 3);
      ASSERT_TRUE(want);
      EXPECT_TRUE(SameBits(a, want->Area())) << a << " / " << want->Area();
    }
    EXPECT_TRUE(SameBits(measured[3], 9600)) << measured[3];
    EXPECT_TRUE(SameBits(measured[5], 0) && SameBits(measured[6], 0) && SameBits(measured[7], 0));
    // Made now: the outlines the reader gives, of the areas measured; an
    // outline made is measured on itself.
    for (int r = 1; r < store.RowCount(); ++r) {
      if (outlines[size_t(r - 1)].empty()) continue;
      ASSERT_TRUE(store.Outline(r));
      EXPECT_TRUE(SameOutline(store.Outline(r), ReadAtOnce(file, r, 3).get())) << r;
      EXPECT_TRUE(SameBits(store.Outline(r)->Area(), measured[size_t(r)])) << r;
      double a = -1;
      EXPECT_TRUE(store.OutlineArea(r, a) && SameBits(a, measured[size_t(r)])) << r;
    }
  }
  // An outline that was not kept (its first point at the place of the one
  // after it) is measured on the outline read.
  cadastre::GWorkWithPts = true;
  const QByteArray file = OutlineFileBytes(Tmp.path(), "P1,500010.000,600000.000,");
  ASSERT_TRUE(WriteBytes(Path("in.SCxml"), file));
  TFileDocCad w(true);
  int32_t ver = 0;
  ASSERT_TRUE(w.LoadFromXmlFile(Path("in.SCxml"), ver));
  ASSERT_FALSE(w.Rows().OutlineRead(1));
  double a = -1;
  EXPECT_TRUE(w.Rows().OutlineArea(1, a) && SameBits(a, ReadAtOnce(file, 1, 3)->Area()));
  EXPECT_DOUBLE_EQ(a, 50);
}

// Outlines are kept as read whether points carry names or go by their
// place, at the load and at the save: a save writes the texts where they
// give what the points would be written as (the outline still not made),
// and the points formatted where they do not.
TEST_F(WorkFileFormat, OutlinesKeptAsReadWhetherPointsCarryNamesOrNot) {
  cadastre::RoundCoo = true;
  NrZecCoo = 3;
  const struct {
    bool writtenNamed, readNamed, savedNamed;
  } cases[] = {
      {true, true, true},   {true, false, false}, {true, false, true}, {true, true, false},
      {false, false, false}, {false, true, true}, {false, false, true}, {false, true, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << "written " << c.writtenNamed << " read " << c.readNamed << " saved "
                                      << c.savedNamed);
    cadastre::GWorkWithPts = c.writtenNamed;
    const QByteArray file = KeptOutlinesFile(Tmp.path(), 6);
    ASSERT_EQ(file.contains("<pnt>P"), c.writtenNamed);
    ASSERT_TRUE(WriteBytes(Path("in.SCxml"), file));
    cadastre::GWorkWithPts = c.readNamed;
    TMemRowStore store(kSectorColCount, 1);
    TFileDocCad w(true, &store);
    int32_t ver = 0;
    ASSERT_TRUE(w.LoadFromXmlFile(Path("in.SCxml"), ver));
    for (int r = 1; r <= 6; ++r) EXPECT_EQ(store.OutlinePending(r), r % 5 != 0) << r;
    EXPECT_TRUE(SameOutline(store.Outline(2), ReadAtOnce(file, 2, 3).get()));
    cadastre::GWorkWithPts = c.savedNamed;
    // The texts serve while the names they give are those written.
    const bool serve = c.savedNamed || !c.writtenNamed;
    const QByteArray asRead = w.SaveToXmlBytes(Path("w.SCxml"));
    EXPECT_EQ(store.OutlinePending(1), serve) << "made only where the texts do not serve";
    EXPECT_EQ(asRead == file, serve);
    EXPECT_EQ(asRead.contains("<pnt>P"), c.writtenNamed && c.savedNamed);
    // The bytes of the same rows formatted again.
    for (int r = 1; r <= 6; ++r) (void)store.OutlineToChange(r);
    EXPECT_EQ(w.SaveToXmlBytes(Path("w.SCxml")), asRead);
  }
  // While points go by their place, a name given since changes nothing of
  // the outline written; a point moved does.
  cadastre::GWorkWithPts = false;
  const QByteArray file = KeptOutlinesFile(Tmp.path(), 2);
  ASSERT_TRUE(WriteBytes(Path("in.SCxml"), file));
  TFileDocCad w(true);
  int32_t ver = 0;
  ASSERT_TRUE(w.LoadFromXmlFile(Path("in.SCxml"), ver));
  const_cast<TParcPoint&>(w.Rows().Outline(1)->LstPoint()[0]).SetNoPt("Q9");
  EXPECT_EQ(w.SaveToXmlBytes(Path("w.SCxml")), file);
  const_cast<TParcPoint&>(w.Rows().Outline(1)->LstPoint()[0]).X = 7;
  EXPECT_TRUE(w.SaveToXmlBytes(Path("w.SCxml")).contains("<pnt>1,7.000,"));
}

}  // namespace
