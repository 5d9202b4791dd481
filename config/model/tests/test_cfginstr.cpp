// The Instrument page's table without widgets: the list's edits and toolbar,
// the 17-line clipboard block, the "Format date" characters, the serial port
// kept by name, and the table written at OK (read back by python3) or given
// back at Cancel.
#include <QCryptographicHash>
#include <QFile>
#include <QTemporaryDir>

#include "CfgInstr.h"
#include "CfgWork.h"
#include "PlovitTest.h"

using namespace plovit;
using namespace plovit::config;

namespace {

InstrRec Named(const QString& n) {
  InstrRec r;
  r.Nume = n;
  return r;
}

QStringList Names(const QList<InstrRec>& l) {
  QStringList n;
  for (const InstrRec& r : l) n << r.Nume;
  return n;
}

QByteArray Hash(const QString& file) {
  QFile f(file);
  if (!f.open(QIODevice::ReadOnly)) return "missing";
  return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256).toHex();
}

}  // namespace

// Delete, move and the toolbar's states, from the selections the page meets.
TEST(CfgInstrTable, DeleteMoveAndToolbar) {
  struct Case {
    QStringList start;
    int sel;
    char op;  // 'd' delete, 'u' up, 'v' down
    QStringList after;
    int selAfter;
  };
  const Case cases[] = {
      {{"A"}, 0, 'd', {}, -1},                          // the only one: nothing selected
      {{"A", "B", "C"}, 2, 'd', {"A", "B"}, 1},         // the last: the new last
      {{"A", "B", "C"}, 0, 'd', {"B", "C"}, 0},         // the first: the former second
      {{"A", "B", "C"}, 1, 'u', {"B", "A", "C"}, 0},
      {{"A", "B", "C"}, 0, 'u', {"A", "B", "C"}, 0},    // not above the first
      {{"A", "B", "C"}, 1, 'v', {"A", "C", "B"}, 2},
      {{"A", "B", "C"}, 2, 'v', {"A", "B", "C"}, 2},    // not below the last
      {{"A", "B"}, -1, 'd', {"A", "B"}, -1},            // nothing selected: nothing done
  };
  for (const Case& c : cases) {
    QList<InstrRec> list;
    QStringList ports;
    for (const QString& n : c.start) {
      list << Named(n);
      ports << QStringLiteral("/dev/tty") + n;
    }
    TInstrTable t(list, c.sel, &ports);
    if (c.op == 'd') t.Delete();
    if (c.op == 'u') t.MoveUp();
    if (c.op == 'v') t.MoveDown();
    SCOPED_TRACE(c.start.join(',').toStdString() + " " + c.op + " at " + std::to_string(c.sel));
    EXPECT_EQ(Names(list), c.after);
    EXPECT_EQ(t.Selected(), c.selAfter);
    // The port names follow their instruments.
    ASSERT_EQ(ports.size(), list.size());
    for (int i = 0; i < list.size(); ++i) EXPECT_EQ(ports[i], QStringLiteral("/dev/tty") + list[i].Nume);
    EXPECT_EQ(t.CanDelete(), c.selAfter >= 0);
    EXPECT_EQ(t.CanMoveUp(), c.selAfter > 0);
    EXPECT_EQ(t.CanMoveDown(), c.selAfter >= 0 && c.selAfter < list.size() - 1);
  }
  // An empty list shows a new instrument's values.
  QList<InstrRec> none;
  TInstrTable t(none, 0);
  EXPECT_EQ(t.Selected(), -1);
  EXPECT_EQ(t.Shown().Nume, QStringLiteral("New Instrument"));
  EXPECT_EQ(t.Shown().Ext, QStringLiteral(".dat"));
  EXPECT_EQ(t.Add(), 0);
  EXPECT_EQ(none[0].Baudrate, 6);
  EXPECT_EQ(none[0].StopBits, 2);
}

TEST(CfgInstrTable, RenameKeepsTheNameForBlanks) {
  QList<InstrRec> list{Named(QStringLiteral("TS06"))};
  TInstrTable t(list, 0);
  EXPECT_FALSE(t.Rename(QStringLiteral("   ")));
  EXPECT_EQ(list[0].Nume, QStringLiteral("TS06"));
  EXPECT_TRUE(t.Rename(QStringLiteral("  TS09 ")));
  EXPECT_EQ(list[0].Nume, QStringLiteral("TS09"));
}

// Copy gives 17 lines ended by CR LF; pasting them adds the same instrument
// at the end; short blocks and other texts are not pasted.
TEST(CfgInstrClipboard, CopyPasteAndRefusedBlocks) {
  InstrRec r;
  r.Nume = QStringLiteral("Stație ş");
  r.Descr = QStringLiteral("d");
  r.Ext = QStringLiteral(".gsi");
  r.Port = 2, r.Baudrate = 12, r.DataBits = 1, r.StopBits = 0, r.Parity = 3, r.FlowCtrl = 2;
  r.AcceptAlphaChar = true;
  r.FormatData = QStringLiteral("P,N,E,Z");
  r.TextMask1 = QStringLiteral("m1");
  r.Supress0 = true;
  r.LinIniTx = QStringLiteral("start");
  r.LinFinTx = QStringLiteral("end");
  const QString text = InstrClipboardText(r);
  EXPECT_EQ(text.count(QStringLiteral("\r\n")), 17);
  EXPECT_TRUE(text.endsWith(QStringLiteral("end\r\n")));
  EXPECT_EQ(text.split(QStringLiteral("\r\n")).mid(4, 7).join(','), QStringLiteral("2,12,1,0,3,2,1"));
  EXPECT_TRUE(IsInstrClipboardText(text));

  QList<InstrRec> list{Named(QStringLiteral("A"))};
  TInstrTable t(list, 0);
  ASSERT_TRUE(t.Paste(text));
  ASSERT_EQ(list.size(), 2);
  EXPECT_EQ(t.Selected(), 1);
  EXPECT_EQ(InstrClipboardText(list[1]), text);

  // A block cut to 16 lines, a text of another kind: nothing added.
  const QString sixteen = text.section(QStringLiteral("\r\n"), 0, 15) + QStringLiteral("\r\n");
  EXPECT_FALSE(t.Paste(sixteen));
  EXPECT_FALSE(t.Paste(QStringLiteral("Instrumen\r\n") + text));
  EXPECT_FALSE(IsInstrClipboardText(QStringLiteral("instrument")));
  EXPECT_EQ(list.size(), 2);
  // Indexes that are not numbers read 0; flags other than "1" are false.
  QStringList l = text.split(QStringLiteral("\r\n"));
  l[4] = QStringLiteral("COM3");
  l[10] = QStringLiteral("yes");
  const std::optional<InstrRec> p = ParseInstrClipboard(l.join(QStringLiteral("\r\n")));
  ASSERT_TRUE(p);
  EXPECT_EQ(p->Port, 0);
  EXPECT_FALSE(p->AcceptAlphaChar);
  EXPECT_EQ(p->Baudrate, 12);
}

TEST(CfgInstrFormatDate, AllowedCharactersAndCleaning) {
  EXPECT_EQ(FormatDateAllowedText(),
            QStringLiteral("[P], [N], [n], [E], [e], [Z], [z], [C], [s], [.], [,], [;], [:], [Space], [^], [/]"));
  for (QChar c : QStringLiteral("PNnEeZzCs.,;: ^/")) EXPECT_TRUE(IsFormatDateChar(c)) << c.toLatin1();
  for (QChar c : QStringLiteral("XpS1-\tă")) EXPECT_FALSE(IsFormatDateChar(c));
  EXPECT_EQ(CleanFormatDate(QStringLiteral("P,X,N;1")), QStringLiteral("P, ,N; "));
}

// The port is found by its name on this machine's list; a name not present
// is shown as missing, never as the port at the stored index.
TEST(CfgInstrPorts, NameWinsOverIndex) {
  const QStringList here = {QStringLiteral("/dev/ttyS0"), QStringLiteral("/dev/ttyUSB0")};
  struct Case {
    int index;
    const char* name;
    int shown;
    const char* missing;
  };
  const Case cases[] = {
      {0, "/dev/ttyUSB0", 1, ""},     // the name moved in the list
      {1, "/dev/ttyACM0", -1, "/dev/ttyACM0"},  // not on this machine
      {1, "", 1, ""},                 // an old table without names
      {5, "", -1, ""},
  };
  for (const Case& c : cases) {
    const TInstrPortShown s = ResolveInstrPort(c.index, QString::fromUtf8(c.name), here);
    EXPECT_EQ(s.Index, c.shown) << c.name;
    EXPECT_EQ(s.Missing, QString::fromUtf8(c.missing));
  }
  QTemporaryDir dir;
  const QString file = InstrPortsFileName(dir.filePath(QStringLiteral("Instrument.def")));
  EXPECT_EQ(file, dir.filePath(QStringLiteral("Instrument.ports")));
  ASSERT_TRUE(WriteInstrPorts(file, {QStringLiteral("/dev/ttyS0"), QString(), QStringLiteral("/dev/ttyUSB1")}));
  EXPECT_EQ(ReadInstrPorts(file, 4),
            (QStringList{QStringLiteral("/dev/ttyS0"), QString(), QStringLiteral("/dev/ttyUSB1"), QString()}));
  EXPECT_EQ(ReadInstrPorts(dir.filePath(QStringLiteral("none")), 2), (QStringList{QString(), QString()}));
}

// OK writes "Instrument.def" as the page left the table; python3 reads its
// blocks back. Cancel leaves the file and the table in memory as they were.
TEST(CfgInstrFile, WrittenAtOkAndGivenBackAtCancel) {
  PLOVIT_REQUIRE_TOOL("python3");
  QTemporaryDir dir;
  const QString prog = dir.path() + QLatin1Char('/');
  InstrumentDefFileName() = prog + QStringLiteral("Instrument.def");
  InstrList() = {Named(QStringLiteral("A")), Named(QStringLiteral("B"))};
  ASSERT_TRUE(SaveInstrumentDefFile());
  const QByteArray before = Hash(InstrumentDefFileName());
  const auto reader = [&] {
    const char* py =
        "import sys\n"
        "lines = open(sys.argv[1], encoding='utf-16', newline='').read().split('\\r\\n')\n"
        "i = 0\n"
        "while i + 16 < len(lines):\n"
        "    if lines[i] == 'Instrument':\n"
        "        print(lines[i+1] + '|' + lines[i+3] + '|' + lines[i+5] + '|' + lines[i+11]); i += 17\n"
        "    else: i += 1\n";
    const test::ProcResult r = test::Run(QStringLiteral("python3"), {QStringLiteral("-c"), QString::fromLatin1(py),
                                                                      InstrumentDefFileName()});
    EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
    return QString::fromUtf8(r.out).trimmed();
  };
  {
    TCfgWork w(prog, QString());
    w.Create(false);
    TInstrTable t(InstrList(), 0);
    t.Delete();
    t.Add();
    t.Rename(QStringLiteral("Nou"));
    InstrRec shown = t.Shown();
    shown.FormatData = CleanFormatDate(QStringLiteral("P,X,N"));
    t.Store(shown);
    ASSERT_TRUE(w.Commit(false).Ok);
  }
  EXPECT_EQ(reader(), QStringLiteral("B|.dat|6|\nNou|.dat|6|P, ,N"));
  const QByteArray written = Hash(InstrumentDefFileName());
  EXPECT_NE(written, before);
  {
    TCfgWork w(prog, QString());
    w.Create(false);
    TInstrTable t(InstrList(), 0);
    t.Delete();
    t.Add();
    w.Restore();
  }
  EXPECT_EQ(Hash(InstrumentDefFileName()), written);
  EXPECT_EQ(Names(InstrList()), (QStringList{QStringLiteral("B"), QStringLiteral("Nou")}));
}
