// The settings file TIniFis: byte-exact write-back, encodings by mark, typed
// values, value grids and check lists, section patterns, window positions,
// and the files it cannot have (held by flock(1), marked read-only).
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <sys/stat.h>

#include "FakeSink.h"
#include "MyIniFis.h"
#include "PlovitTest.h"

using namespace plovit;
using plovit::test::FakeSink;

namespace {

QByteArray ReadAll(const QString& f) {
  QFile file(f);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}
void Write(const QString& f, const QByteArray& b) {
  QFile file(f);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(b);
}
// The UTF-16 LE bytes, with mark, of a text written with CR LF line ends.
QByteArray Utf16File(const char* utf8) {
  QString t = QString::fromUtf8(utf8);
  QByteArray b("\xFF\xFE", 2);
  for (QChar c : t) {
    b.append(char(c.unicode() & 0xFF));
    b.append(char(c.unicode() >> 8));
  }
  return b;
}

struct Grid : TIniGrid {
  int cols, rows, fc, fr;
  QHash<QPair<int, int>, QString> cells;
  Grid(int c, int r, int fixedC, int fixedR) : cols(c), rows(r), fc(fixedC), fr(fixedR) {}
  int ColCount() const override { return cols; }
  int ColWidth(int) const override { return 64; }
  void SetColWidth(int, int) override {}
  int RowCount() const override { return rows; }
  void SetRowCount(int r) override { rows = r; }
  int FixedCols() const override { return fc; }
  int FixedRows() const override { return fr; }
  QString Cell(int c, int r) const override { return cells.value({c, r}); }
  void SetCell(int c, int r, const QString& t) override { cells[{c, r}] = t; }
};

struct CheckList : TIniCheckList {
  QStringList items;
  QList<bool> checked, enabled;
  explicit CheckList(QStringList it) : items(it), checked(it.size(), false), enabled(it.size(), true) {}
  int Count() const override { return int(items.size()); }
  QString Item(int i) const override { return items[i]; }
  bool Checked(int i) const override { return checked[i]; }
  void SetChecked(int i, bool c) override { checked[i] = c; }
  bool Enabled(int i) const override { return enabled[i]; }
};

struct Dpi : TIniDpiProvider {
  int ScreenDpi() override { return 144; }
  int FallbackFormDpi() override { return 120; }
  Dpi() { SetIniDpiProvider(this); }
  ~Dpi() override { SetIniDpiProvider(nullptr); }
};

}  // namespace

TEST(MulDiv, RoundsHalvesAwayAndFlagsFailures) {
  struct {
    int32_t v, n, d, want;
  } cases[] = {{100, 144, 96, 150}, {3, 1, 2, 2},     {-3, 1, 2, -2},  {2, 1, 3, 1},
               {1, 1, 3, 0},        {-5, -1, 2, 3},   {5, 1, 0, -1},   {INT32_MAX, 2, 1, -1},
               {INT32_MAX, 2, 2, INT32_MAX}, {7, 96, -96, -7}};
  for (const auto& c : cases) EXPECT_EQ(MulDiv(c.v, c.n, c.d), c.want) << c.v << "*" << c.n << "/" << c.d;
}

TEST(IniFis, ReadsByMarkAndWritesBackUtf16ByteExact) {
  FakeSink sink;
  QTemporaryDir tmp;
  const QString f = tmp.path() + "/p.ini";
  struct {
    QByteArray bytes;
  } inputs[] = {
      {QByteArray("; comment\r\n[General setting]\r\n  Left = 10 \r\nbare line\r\n\r\n[Gol]\r\n")},
      {QByteArray("\xEF\xBB\xBF; comment\n[General setting]\nLeft=10\nbare line\n[Gol]\n")},
      {Utf16File("; comment\r\n[General setting]\r\nLeft=10\r\nbare line\r\n[Gol]\r\n")},
  };
  const QByteArray want = Utf16File("[General setting]\r\nLeft=10\r\nbare line\r\n\r\n[Gol]\r\n\r\n");
  for (const auto& in : inputs) {
    Write(f, in.bytes);
    {
      TIniFis ini(f, false);
      EXPECT_EQ(ini.ReadInteger("general SETTING", "LEFT", 0), 10);
      EXPECT_EQ(ini.ReadString("General setting", "bare line", "def"), "def");
      EXPECT_TRUE(ini.SectionExists("gol"));
    }
    EXPECT_EQ(ReadAll(f), want);
  }
  // ANSI (Windows-1250) without a mark, then UTF-16 after one open and close.
  Write(f, "[S]\r\nCity=Ia\xBAi\r\n");
  {
    TIniFis ro(f, true);
    EXPECT_EQ(ro.ReadString("S", "City", ""), QString::fromUtf8("Iaşi"));
  }
  EXPECT_EQ(ReadAll(f), QByteArray("[S]\r\nCity=Ia\xBAi\r\n"));  // read-only: untouched
  { TIniFis ini(f, false); }
  EXPECT_EQ(ReadAll(f), Utf16File("[S]\r\nCity=Iaşi\r\n\r\n"));
  // A missing file is made at write-back; new sections and keys go at the end.
  const QString g = tmp.path() + "/new.ini";
  {
    TIniFis ini(g, false);
    ini.WriteString("B", "k", "1");
    ini.WriteString("A", "x", "y");
    ini.WriteString("b", "K", "2");
    ini.WriteInt64("A", "big", 5000000000LL);
  }
  EXPECT_EQ(ReadAll(g), Utf16File("[B]\r\nk=2\r\n\r\n[A]\r\nx=y\r\nbig=5000000000\r\n\r\n"));
  EXPECT_TRUE(sink.errors.isEmpty()) << sink.errors.join("|").toStdString();
}

TEST(IniFis, DuplicateSectionsAndKeysLoseNothing) {
  FakeSink sink;
  QTemporaryDir tmp;
  const QString f = tmp.path() + "/d.ini";
  Write(f, "[A]\r\nk=1\r\nk=2\r\n[B]\r\nz=0\r\n[a]\r\nk=3\r\nj=4\r\n");
  {
    TIniFis ini(f, false);
    EXPECT_EQ(ini.ReadString("A", "k", ""), "1");
    EXPECT_EQ(ini.ReadString("A", "j", "none"), "none");  // the first section of a name is read
    ini.WriteString("A", "K", "9");                      // the first key is changed
    QStringList names;
    ini.ReadSections(names);
    EXPECT_EQ(names, QStringList({"A", "B"}));
  }
  // The later section "a" is written back as it stood.
  EXPECT_EQ(ReadAll(f), Utf16File("[A]\r\nk=9\r\nk=2\r\n\r\n[B]\r\nz=0\r\n\r\n[a]\r\nk=3\r\nj=4\r\n\r\n"));
}

TEST(IniFis, TypedValues) {
  FakeSink sink;
  QTemporaryDir tmp;
  const QString f = tmp.path() + "/t.ini";
  Write(f, "[T]\r\nhex=0x1F\r\ndollar=$10\r\nbad=12abc\r\nbig=99\r\ncomma=1,5\r\nempty=\r\n"
           "neg=-7\r\nb=2\r\nbb=yes\r\n");
  {
    TIniFis ini(f, false);
    EXPECT_EQ(ini.ReadInteger("T", "hex", 0), 31);
    EXPECT_EQ(ini.ReadInteger("T", "dollar", 0), 16);
    EXPECT_EQ(ini.ReadInteger("T", "bad", -1), -1);
    EXPECT_EQ(ini.ReadIntegerI("T", "big", 5, 0, 50), 5);
    EXPECT_EQ(ini.ReadIntegerI("T", "neg", 5, -10, 50), -7);
    EXPECT_EQ(ini.ReadIntegerI("T", "missing", 500, 0, 50), 500);  // the default is not checked
    EXPECT_EQ(ini.ReadExtended("T", "comma", 2.5), 2.5);
    EXPECT_EQ(ini.ReadExtended("T", "empty", 2.5), 2.5);
    EXPECT_TRUE(ini.ReadBool("T", "b", false));
    EXPECT_TRUE(ini.ReadBool("T", "bb", true));  // not an integer: the default
    EXPECT_EQ(ini.ReadChar("T", "empty", 'x'), QChar(0));
    EXPECT_EQ(ini.ReadChar("T", "missing", QChar(0)), QChar(0));
    EXPECT_EQ(ini.ReadChar("T", "missing", 'q'), QChar('q'));
    EXPECT_EQ(ini.ReadIntegerScaled("T", "missing", 100, 144, 96), 150);
    QList<int32_t> widths{100, 40};
    ini.WriteInteger("W", "Col1", 80);
    ini.ReadIntItems("W", "Col", 144, 96, widths);
    EXPECT_EQ(widths, QList<int32_t>({150, 120}));
    ini.WriteExtended("V", "r", 1234.5);
    ini.WriteExtended("V", "s", 1e-5);
    ini.WriteString("V", "plain", " a b ");
    ini.WriteStringGhili("V", "quoted", " a b ");
    ini.WriteStringReplaceCtrlChar("V", "ctrl", "a\tb\r\nc");
    ini.WriteChar("V", "nul", QChar(0));
    ini.WriteChar("V", "ch", QChar(0x15F));
    ini.WriteVariant("V", "i64", QVariant::fromValue(qlonglong(-6000000000LL)));
    ini.WriteVariant("V", "u32", QVariant::fromValue(uint(4000000000U)));
    ini.WriteVariant("V", "bool", true);
    ini.WriteVariant("V", "dbl", 0.1);
    ini.WriteVariant("V", "date", QDate(2024, 12, 25));
    ini.WriteVariant("V", "list", QStringList{"x"});  // not a simple type: nothing
    ini.WriteInteger("V", "scaled", 100);
    ini.ChangeIntegerScale("V", "scaled", 3, 2);
  }
  EXPECT_EQ(ReadAll(f).mid(ReadAll(f).indexOf(Utf16File("[V]").mid(2))),
            Utf16File("[V]\r\nr=1234.5\r\ns=1E-5\r\nplain= a b \r\nquoted=\" a b \"\r\n"
                      "ctrl=a\\tb\\r\\nc\r\nnul=\r\nch=ş\r\ni64=-6000000000\r\nu32=4000000000\r\n"
                      "bool=1\r\ndbl=0.1\r\ndate=25.12.2024\r\nscaled=150\r\n\r\n")
                .mid(2));
  TIniFis ini(f, true);
  EXPECT_EQ(ini.ReadString("V", "plain", ""), "a b");
  EXPECT_EQ(ini.ReadStringGhili("V", "quoted", ""), " a b ");
  EXPECT_EQ(ini.ReadStringRestoreCtrlChar("V", "ctrl", ""), "a\tb\r\nc");
  EXPECT_EQ(ini.ReadChar("V", "ch", 'x'), QChar(0x15F));
  EXPECT_EQ(ini.ReadVariant("V", "i64", QVariant::fromValue(qlonglong(0))).toLongLong(), -6000000000LL);
  EXPECT_EQ(ini.ReadVariant("V", "u32", QVariant::fromValue(uint(0))).toUInt(), 4000000000U);
  EXPECT_EQ(ini.ReadVariant("V", "dbl", 0.0).toDouble(), 0.1);
  EXPECT_EQ(ini.ReadVariant("V", "date", QDate()).toDate(), QDate(2024, 12, 25));
  EXPECT_EQ(ini.ReadVariant("V", "bool", false).toBool(), true);
  EXPECT_EQ(ini.ReadVariant("Nope", "bool", false).toBool(), false);
  EXPECT_EQ(IniReadValue(f, "V", "r", 0.0).toDouble(), 1234.5);
}

TEST(IniFis, ValueGridsCheckListsAndBoolLists) {
  FakeSink sink;
  QTemporaryDir tmp;
  const QString f = tmp.path() + "/g.ini";
  {
    TIniFis ini(f, false);
    Grid g(3, 4, 1, 1);  // 2 non-fixed columns, 3 non-fixed rows
    for (int r = 1; r < 4; ++r)
      for (int c = 1; c < 3; ++c) g.SetCell(c, r, QString("%1%2").arg(r).arg(c));
    ini.WriteValueGrid("G", "Pts", g);
    g.rows = 2;  // rewritten smaller: no stale values stay
    ini.WriteValueGrid("G", "Pts", g);
    TLstBool flags;
    flags.AddBool(true);
    flags.AddBool(false);
    flags.AddBool(true);
    ini.WriteBoolItems("G", "F", flags);
    flags.SetCount(1);
    flags.SetBool(0, false);
    ini.WriteBoolItems("G", "F", flags);
    CheckList cl({"Alpha", "Beta", "Gamma"});
    cl.checked = {true, false, true};
    ini.WriteValueItems("C", "S", true, cl);
    ini.WriteValueItems("C", "I", false, cl);
    cl.checked = {false, true, false};
    ini.WriteValueItems("C", "I", false, cl);
  }
  EXPECT_EQ(ReadAll(f), Utf16File("[G]\r\nPts_Count=2\r\nPts_Value0=11\r\nPts_Value1=12\r\n"
                                  "F_Count=1\r\nF0=0\r\n\r\n"
                                  "[C]\r\nS_Count=2\r\nS_Value0=Alpha\r\nS_Value1=Gamma\r\n"
                                  "I_Count=1\r\nI_Checked0=1\r\n\r\n"));
  TIniFis ini(f, true);
  Grid g(3, 1, 1, 1);
  ini.ReadValueGrid("G", "Pts", g);
  EXPECT_EQ(g.rows, 2);
  EXPECT_EQ(g.Cell(1, 1), "11");
  EXPECT_EQ(g.Cell(2, 1), "12");
  Grid allFixed(2, 1, 2, 1);
  ini.ReadValueGrid("G", "Pts", allFixed);
  EXPECT_EQ(allFixed.rows, 1);
  CheckList cl({"gamma", "alpha", "beta"});
  cl.checked = {false, false, true};
  cl.enabled = {true, true, false};  // a disabled item keeps its state
  ini.ReadValueItems("C", "S", true, cl);
  EXPECT_EQ(cl.checked, QList<bool>({true, true, true}));
  ini.ReadValueItems("C", "I", false, cl);
  EXPECT_EQ(cl.checked, QList<bool>({false, true, true}));
  TLstBool flags;
  flags.SetBool(1, true);
  ini.ReadBoolItems("G", "F", flags);
  EXPECT_EQ(flags.Count(), 1);
  EXPECT_FALSE(flags.GetBool(0));
}

TEST(IniFis, StoredCountsAreCappedBeforeAllocating) {
  FakeSink sink;
  QTemporaryDir tmp;
  const QString f = tmp.path() + "/c.ini";
  Write(f, "[G]\r\nP_Count=2000000000\r\nP_Value0=a\r\nP_Value1=b\r\nB_Count=2147483647\r\n"
           "[L]\r\nN=2147483647\r\n[Sec0]\r\nk=v\r\n");
  TIniFis ini(f, false);
  Grid g(2, 1, 0, 0);
  ini.ReadValueGrid("G", "P", g);
  EXPECT_LE(g.rows, 5);
  EXPECT_EQ(g.Cell(0, 0), "a");
  TLstBool flags;
  ini.ReadBoolItems("G", "B", flags);
  EXPECT_LE(flags.Count(), 5);
  Grid w(2, 1, 0, 0);
  ini.WriteValueGrid("G", "P", w);  // deleting the old values costs the keys there are
  EXPECT_EQ(ini.ReadInteger("G", "P_Count", -1), 2);
  TIniFis other(tmp.path() + "/o.ini", false);
  ini.CopyListSectionsTo(&other, "L", "N", "Sec", true);
  EXPECT_EQ(other.ReadString("Sec0", "k", ""), "v");
  EXPECT_EQ(other.ReadInteger("L", "N", 0), 2147483647);
}

TEST(IniFis, SectionPatternsCopiesAndWindowPositions) {
  FakeSink sink;
  Dpi dpi;
  QTemporaryDir tmp;
  const QString f = tmp.path() + "/s.ini";
  Write(f, "[Model0]\r\n[Model1]\r\n[Model3]\r\n[PrintSetting]\r\n[VUDa]\r\nx=1\r\n[VUDb]\r\n"
           "[Win]\r\nDPI=96\r\nLeft=10\r\nTop=20\r\nRight=110\r\nBottom=220\r\nWindowState=2\r\n");
  TIniFis ini(f, false);
  EXPECT_EQ(ini.FormDPI(), 144);
  QStringList l;
  ini.GetSectionsLike("Model#", l);
  EXPECT_EQ(l, QStringList({"Model0", "Model1"}));
  ini.GetSectionsLike("*Setting", l);
  EXPECT_EQ(l, QStringList{"PrintSetting"});
  ini.GetSectionsLike("VUD*", l);
  EXPECT_EQ(l, QStringList({"VUDa", "VUDb"}));
  ini.GetSectionsLike("*", l);
  EXPECT_EQ(l.size(), 7);
  ini.GetSectionsLike("Nope", l);
  EXPECT_TRUE(l.isEmpty());

  TIniRect r;
  int32_t state = -1;
  ini.ReadFormBounds("Win", r, state);
  EXPECT_EQ(r, (TIniRect{10, 20, 110, 220}));
  EXPECT_EQ(state, 2);
  EXPECT_EQ(ini.FormDPI(), 96);
  ini.ReadFormBounds("Missing", r, state);
  EXPECT_EQ(r, TIniRect{});
  EXPECT_EQ(state, 0);
  EXPECT_EQ(ini.FormDPI(), 120);  // the main form's resolution
  ini.ReadFormBoundsDef("Missing", true, 1, TIniRect{1, 2, 3, 4}, 10, r, state);
  EXPECT_EQ(r, (TIniRect{11, 12, 13, 14}));
  EXPECT_EQ(ini.FormDPI(), 96);
  ini.WriteFormBounds("New", 144, TIniRect{1, 2, 3, 4}, 0);
  QStringList lines;
  ini.ReadSectionValues("New", lines);
  EXPECT_EQ(lines, QStringList({"DPI=144", "WindowState=0", "Left=1", "Right=3", "Top=2", "Bottom=4"}));

  ini.CopySection("VUDa", "VUDb", false);
  EXPECT_EQ(ini.ReadString("VUDb", "x", ""), "1");
  QStringList vals;
  ini.ReadValuesWithPrefix("Win", "B", false, vals);
  EXPECT_EQ(vals, QStringList{"220"});
  EXPECT_TRUE(ini.AnySectionHasKey({"Nope", "Win"}, "WindowState"));
  EXPECT_FALSE(ini.AnySectionHasKey({"Win"}, "Left2"));
}

TEST(IniFis, HeldByFlockWaitsThenReportsAndGivesDefaults) {
  PLOVIT_REQUIRE_TOOL("flock");
  FakeSink sink;
  QTemporaryDir tmp;
  const QString f = tmp.path() + "/held.ini";
  const QByteArray before("[S]\r\nk=7\r\n");
  Write(f, before);
  {
    plovit::test::FlockHolder holder(f);
    ASSERT_TRUE(holder.ok());
    {
      TIniFis ini(f, false);
      EXPECT_EQ(sink.sleptMs, 20 * 250);  // waited 5 s for the file
      ASSERT_EQ(sink.errors.size(), 1);
      EXPECT_EQ(sink.errors[0], QString::fromUtf8("Cannot open file „") + f + QString::fromUtf8("”!"));
      EXPECT_TRUE(ini.MemoryOnly());
      EXPECT_EQ(ini.ReadInteger("S", "k", -1), -1);  // defaults
      ini.WriteInteger("S", "k", 8);
    }
    EXPECT_EQ(sink.sleptMs, 30 * 250);  // and at most 2.5 s more at the end
    EXPECT_TRUE(sink.questions.isEmpty());
  }
  EXPECT_EQ(ReadAll(f), before);  // never written back
  IniWriteValue(f, "S", "k", 9);
  EXPECT_EQ(IniReadValue(f, "S", "k", 0).toInt(), 9);
}

TEST(IniFis, ReadOnlyFileIsStillReadAndNotReplaced) {
  FakeSink sink;
  QTemporaryDir tmp;
  const QString f = tmp.path() + "/ro.ini";
  const QByteArray before("[S]\r\nk=7\r\n");
  Write(f, before);
  ASSERT_EQ(::chmod(QFile::encodeName(f).constData(), 0444), 0);
  {
    TIniFis ini(f, false);
    EXPECT_FALSE(ini.MemoryOnly());
    EXPECT_TRUE(ini.NotWritable());
    EXPECT_EQ(ini.ReadInteger("S", "k", -1), 7);  // the user's settings, not defaults
  }
  EXPECT_TRUE(sink.errors.isEmpty());  // nothing changed: nothing to tell
  EXPECT_EQ(sink.sleptMs, 0);
  {
    TIniFis ini(f, false);
    ini.WriteInteger("S", "k", 8);
  }
  ASSERT_EQ(sink.errors.size(), 1);
  EXPECT_TRUE(sink.errors[0].startsWith(QString::fromUtf8("Unable to save the file „ro.ini”")));
  EXPECT_EQ(ReadAll(f), before);
}
