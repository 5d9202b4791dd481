// The instrument link without widgets: the port's name and settings text,
// the "Com setting" section, the line assembly of what is received, the
// rename rule before sending, and — over a socat pty pair with the
// instrument simulator on the far end — receiving recorded jobs and sending
// points through each kind of line template.
#include <gtest/gtest.h>

#include "ComSetup.h"
#include "FisInstr.h"
#include "InstrSim.h"
#include "MyIniFis.h"
#include "PlovitTest.h"
#include "RecComDoc.h"
#include "SendData.h"
#include "SerialLink.h"

#include <QFile>
#include <QTemporaryDir>

using namespace plovit;
using namespace plovit::survey;
namespace test = plovit::test;

namespace {

// Installs a port list for one test.
struct ScopedPorts {
  TSerialPortLister old;
  explicit ScopedPorts(QStringList names) {
    old = SetSerialPortLister([names] { return names; });
  }
  ~ScopedPorts() { SetSerialPortLister(std::move(old)); }
};

TRecCoo Pt(const char* name, double n, double e, double z, const char* code) {
  TRecCoo r;
  r.dp = QString::fromUtf8(name);
  r.x = n;
  r.y = e;
  r.z = z;
  r.cod1 = QString::fromUtf8(code);
  return r;
}

QList<TRecCoo> TwoPoints() { return {Pt("12", 4500.5, 3200.25, 98.1, "GARD"), Pt("7", -1.5, 1000, 0.125, "V")}; }

InstrRec Instr(const char* format, const char* ini, const char* fin, bool alpha) {
  InstrRec r;
  r.Nume = QStringLiteral("Statie");
  r.Ext = QStringLiteral(".gsi");
  r.FormatData = QString::fromUtf8(format);
  r.LinIniTx = QString::fromUtf8(ini);
  r.LinFinTx = QString::fromUtf8(fin);
  r.AcceptAlphaChar = alpha;
  return r;
}

// Runs a sending job to its end, the events delivered meanwhile.
// The job run on its thread and waited for to its end.
bool RunJob(TSendData& job, int timeoutMs = 30000) {
  job.start();
  return job.wait(timeoutMs);
}

}  // namespace

TEST(ComSetup, PortNamesSettingsTextAndTheStoredName) {
  ScopedPorts ports({"ttyUSB10", "ttyS0"});
  EXPECT_EQ(GetComPortName(0), QStringLiteral("ttyS0"));
  EXPECT_EQ(GetComPortName(1), QStringLiteral("ttyUSB10"));
  EXPECT_EQ(GetComPortName(2), QString()) << "beyond the list: no port, never the first";
  // The full name, however long.
  EXPECT_EQ(GetComSettingsText(1, 6, 3, 0, 0, 0), QStringLiteral("ttyUSB10, 9600, 8, 1, None, None"));
  EXPECT_EQ(GetComSettingsText(0, 12, 2, 2, 3, 1), QStringLiteral("ttyS0, 115200, 7, 2, Mark, RTS/CTS"));

  struct Case {
    int port;
    const char* stored;
    const char* want;  // nullptr: refused
    const char* named;  // what the refusal names
  } cases[] = {
      {1, "", "ttyUSB10", nullptr},
      {0, "ttyUSB10", "ttyUSB10", nullptr},  // the name wins over a shifted index
      {0, "ttyACM3", nullptr, "ttyACM3"},    // gone: refused, not replaced
      {5, "", nullptr, "6"},                 // beyond the list: refused
  };
  for (const Case& c : cases) {
    TComSettings s;
    s.Port = c.port;
    s.PortName = QString::fromUtf8(c.stored);
    QString name, error;
    const bool ok = ResolveComPort(s, name, error);
    SCOPED_TRACE(c.port);
    if (c.want) {
      EXPECT_TRUE(ok);
      EXPECT_EQ(name, QString::fromUtf8(c.want));
    } else {
      EXPECT_FALSE(ok);
      EXPECT_TRUE(name.isEmpty());
      EXPECT_TRUE(error.contains(QString::fromUtf8(c.named))) << error.toStdString();
    }
  }
  ScopedPorts none({});
  QString name, error;
  EXPECT_FALSE(ResolveComPort(TComSettings{}, name, error));
  EXPECT_FALSE(error.isEmpty());
}

TEST(ComSetup, ComSettingRoundTripsThroughAnIniReader) {
  PLOVIT_REQUIRE_TOOL("python3");
  QTemporaryDir dir;
  const QString file = dir.filePath(QStringLiteral("Plovit.ini"));
  {
    TIniFis ini(file, false);
    // Out of range and missing values read as their defaults (two stop bits).
    ini.WriteInteger(QStringLiteral("Com setting"), QStringLiteral("BaudRate"), 99);
    const TComSettings d = ReadComSetting(ini);
    EXPECT_EQ(d, (TComSettings{0, 6, 3, 2, 0, 0, QString()}));
    WriteComSetting(ini, TComSettings{2, 12, 1, 0, 4, 2, QStringLiteral("ttyUSB0")});
    ASSERT_TRUE(ini.UpdateFile());
  }
  const QString section = test::PyIniSection(file, QStringLiteral("Com setting"));
  for (const char* kv : {"Port=2", "BaudRate=12", "DataBits=1", "StopBits=0", "Parity=4", "FlowCtrl=2", "PortName=ttyUSB0"})
    EXPECT_TRUE(section.contains(QString::fromUtf8(kv))) << kv << " in " << section.toStdString();
  TIniFis again(file, true);
  EXPECT_EQ(ReadComSetting(again), (TComSettings{2, 12, 1, 0, 4, 2, QStringLiteral("ttyUSB0")}));
}

TEST(RecComDoc, LinesEndAtLineFeedsWithoutTheirCarriageReturns) {
  struct Case {
    QList<QByteArray> reads;
    QList<QByteArray> lines;
    QByteArray pending;
  } cases[] = {
      {{"AB\r\n"}, {"AB"}, ""},
      {{"A\rB\n"}, {"AB"}, ""},
      {{"\n\n"}, {"", ""}, ""},
      {{"A", "B", "C\n"}, {"ABC"}, ""},  // split reads, or a stop and a new start between them
      {{"12\r", "\n34"}, {"12"}, "34"},  // CR and LF in two reads; the rest waits for its LF
  };
  for (const Case& c : cases) {
    TRxLineAssembler a;
    QList<QByteArray> got;
    for (const QByteArray& r : c.reads) got += a.Add(r);
    EXPECT_EQ(got, c.lines);
    EXPECT_EQ(a.Pending(), c.pending);
  }
}

TEST(RecComDoc, EveryByteValueIsSavedAsItCame) {
  QByteArray sent;
  for (int b = 0; b < 256; ++b) {
    if (b == '\n' || b == '\r') continue;
    sent.append(char(b));
    if (b % 32 == 31) sent.append("\r\n");
  }
  sent.append("\r\n");
  TRecComDoc doc;
  QStringList shown;
  for (qsizetype i = 0; i < sent.size(); i += 7) shown += doc.Receive(sent.mid(i, 7));
  EXPECT_EQ(doc.SaveBytes(shown), sent);
  // An edited line is written in cp1250; the others keep their bytes.
  shown[1] = QStringLiteral("ăşţ");
  const QByteArray saved = doc.SaveBytes(shown);
  EXPECT_TRUE(saved.contains("\r\n\xE3\xBA\xFE\r\n"));
  EXPECT_TRUE(saved.startsWith(sent.left(sent.indexOf('\n') + 1)));
}

TEST(SendData, RenameRuleAsksOnlyForNamesThatAreNotIntegers) {
  // The data mask has four "P": answers of more than four digits are refused.
  const InstrRec four = Instr("PPPP NNNNNNNNnnn/", "", "", false);
  struct Case {
    const char* label;
    InstrRec instr;
    QStringList answers;  // "<cancel>" cancels
    bool proceeds;
    QStringList names;
    int asked;
  } cases[] = {
      {"refused then taken", four, {"12345", "A1x", "12"}, true, {"12", "123456"}, 3},
      {"cancel", four, {"<cancel>"}, false, {}, 1},
      {"the old name again", four, {"A1"}, false, {}, 1},
      {"no P run: no limit", Instr("NNNNNNNNnnn/", "", "", false), {"123456789"}, true, {"123456789", "123456"}, 1},
      {"alphanumeric instrument: nothing asked", Instr("P,N/", "", "", true), {}, true, {"A1", "123456"}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    QList<TRecCoo> pts = {Pt("A1", 1, 2, 3, "X"), Pt("123456", 4, 5, 6, "")};
    int asked = 0;
    QString prompt;
    const bool ok = ApplyRenameRule(pts, c.instr, 3, 2, [&](const QString&, const QString& p, QString& answer) {
      prompt = p;
      EXPECT_EQ(answer, QStringLiteral("A1")) << "the old name is proposed each time";
      const QString a = c.answers.value(asked++);
      if (a == QLatin1String("<cancel>")) return false;
      answer = a;
      return true;
    });
    EXPECT_EQ(ok, c.proceeds);
    EXPECT_EQ(asked, c.asked);
    if (ok) { EXPECT_EQ((QStringList{pts[0].dp, pts[1].dp}), c.names); }
    if (asked) { EXPECT_TRUE(prompt.endsWith(QStringLiteral("A1; 1.000; 2.000; 3.00; X"))) << prompt.toStdString(); }
  }
}

TEST(SendData, OutputNameGetsTheInstrumentExtension) {
  EXPECT_EQ(WithInstrumentExt("/w/job", ".gsi"), QStringLiteral("/w/job.gsi"));
  EXPECT_EQ(WithInstrumentExt("/w/job.", ".gsi"), QStringLiteral("/w/job.gsi"));
  EXPECT_EQ(WithInstrumentExt("/w/job.txt", ".gsi"), QStringLiteral("/w/job.txt"));
  EXPECT_EQ(WithInstrumentExt("/w.d/job", "sdr"), QStringLiteral("/w.d/job.sdr"));
}

TEST(SendData, AFieldTooShortNamesPointAndFieldAndWritesNoFile) {
  QTemporaryDir dir;
  TTxJob job;
  job.Points = TwoPoints();
  job.Points[1].y = 123456789.0;  // nine digits into eight columns
  job.Instr = Instr("PPPPPPPP NNNNNNNNnnn EEEEEEEEeee/", "", "END/", false);
  job.FileNameOut = dir.filePath(QStringLiteral("out.gsi"));
  TTransmisieDate tx(job);
  ASSERT_TRUE(RunJob(tx));
  EXPECT_FALSE(tx.CloseThread());
  EXPECT_EQ(tx.End(), TTxEnd::NoSpace);
  EXPECT_TRUE(tx.Message().contains(QStringLiteral("„7”"))) << tx.Message().toStdString();
  EXPECT_TRUE(tx.Message().contains(QStringLiteral(" E "))) << tx.Message().toStdString();
  EXPECT_FALSE(QFile::exists(job.FileNameOut));
}

// ---- over the pty pair

class InstrLinkPty : public ::testing::Test {
 protected:
  void SetUp() override {
    PLOVIT_REQUIRE_TOOL("socat");
    PLOVIT_REQUIRE_TOOL("python3");
    pair = std::make_unique<test::PtyPair>(dir.path());
    ASSERT_TRUE(pair->Ready()) << pair->Log().toStdString();
  }
  QString Write(const char* name, const QByteArray& bytes) {
    const QString p = dir.filePath(QString::fromUtf8(name));
    QFile f(p);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
    return p;
  }
  // What the save of a reception gives for bytes sent: CR dropped, every
  // line ended by CR LF, a last line without LF not saved.
  static QByteArray Expected(QByteArray sent) {
    sent.replace("\r", "");
    sent.truncate(sent.lastIndexOf('\n') + 1);
    sent.replace("\n", "\r\n");
    return sent;
  }
  TComSettings Com() const {
    TComSettings s;
    s.PortName = pair->Near();
    return s;
  }
  QTemporaryDir dir;
  std::unique_ptr<test::PtyPair> pair;
};

TEST_F(InstrLinkPty, RecordedJobsArriveWholeAcrossSplitReadsPausesAndARestart) {
  QByteArray all;
  for (int b = 0; b < 256; ++b) all.append(char(b));
  all.append("\n");
  struct Job {
    const char* name;
    QByteArray bytes;
    QStringList args;
  } jobs[] = {
      {"job.gsi",
       "410001+000000ST 42....+000000A1 \r\n110003+000000B1 21.022+00000000 22.022+10000000 \r\n"
       "110005+00000012 21.022+12345678 22.022+10000000 31..00+00012345 \r\n",
       {"--split", "5"}},
      {"job.gts", "STN     S1,1.55,STC\nBS      B1\nHV      0.0,100.0\nSS      40,1.7,GARD\nSD      60.5,99.5,35.25\n",
       {"--split", "3", "--pause-ms", "700", "--pause-after", "30"}},
      {"job.raw", "UP,K1,,500,600,70,KC\r\nST,S1,,,,1.5\r\nSS,50,1.7,20.5,12.5,99.5,,GARD\r\nCO,no line feed yet", {}},
      {"bytes.bin", all, {"--split", "9"}},
  };
  for (const Job& j : jobs) {
    SCOPED_TRACE(j.name);
    const QString file = Write(j.name, j.bytes);
    TRecComDoc doc;
    QStringList shown;
    TSerialLink link;
    QObject::connect(&link, &TSerialLink::RxChar, [&](int count) { shown += doc.Receive(link.Read(count)); });
    QString error;
    ASSERT_TRUE(OpenComLink(link, Com(), error)) << error.toStdString();
    test::InstrSim sim(*pair, QStringList{"play", file} + j.args);
    ASSERT_TRUE(sim.WaitFor("done")) << sim.Said().toStdString();
    const int lines = int(j.bytes.count('\n'));
    ASSERT_TRUE(test::WaitUntil([&] { return doc.CountLines() == lines; })) << doc.CountLines();
    EXPECT_TRUE(link.Close(1000));
    EXPECT_EQ(doc.SaveBytes(shown), Expected(j.bytes));
  }

  // Stop in the middle of a line and start again: the line goes on.
  TRecComDoc doc;
  QStringList shown;
  int round = 0;
  for (const char* part : {"first half of a li", "ne\r\nsecond\r\n"}) {
    TSerialLink link;
    QObject::connect(&link, &TSerialLink::RxChar, [&](int count) { shown += doc.Receive(link.Read(count)); });
    QString error;
    ASSERT_TRUE(OpenComLink(link, Com(), error)) << error.toStdString();
    const QString file = Write("part", part);
    test::InstrSim sim(*pair, {"play", file});
    ASSERT_TRUE(sim.WaitFor("done"));
    ASSERT_TRUE(test::WaitUntil([&] {
      return round == 0 ? doc.Assembler().Pending() == "first half of a li" : doc.CountLines() == 2;
    }));
    ++round;
    link.Close(1000);
  }
  EXPECT_EQ(doc.SaveBytes(shown), QByteArray("first half of a line\r\nsecond\r\n"));
}

TEST_F(InstrLinkPty, EveryTemplateKindSendsTheExpectedBytesAndTheEndTextOnce) {
  struct Case {
    const char* label;
    InstrRec instr;
    QByteArray want;
  } cases[] = {
      {"fixed columns, implied decimals, no start or end text",
       Instr("PPPPPPPP NNNNNNNNnnn EEEEEEEEeee ZZZZZzzz/", "", "", false),
       "00000012 00004500500 00003200250 00098100\n00000007 -0000001500 00001000000 00000125\n"},
      {"delimited with start and end texts", Instr("P,N,E,Z,C^/", "START^/", "END^/", true),
       "START\r\n12,4500.500,3200.250,98.100,GARD\r\n7,-1.500,1000.000,0.125,V\r\nEND\r\n"},
      {"two lines a point, signed values", Instr("A PPPPPP/B sNNNNNNNnnn sEEEEEEEeee/", "", "*^/", false),
       "A 000012\nB +0004500500 +0003200250\nA 000007\nB -0000001500 +0001000000\n*\r\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    const QString out = dir.filePath(QStringLiteral("record.bin"));
    test::InstrSim sim(*pair, {"record", out, "--ack", "--expect", QString::number(c.want.size())});
    TTxJob job;
    job.Points = TwoPoints();
    job.Instr = c.instr;
    job.PortName = pair->Near();
    TTransmisieDate tx(job);
    ASSERT_TRUE(RunJob(tx));
    EXPECT_TRUE(tx.CloseThread()) << tx.Message().toStdString();
    EXPECT_EQ(tx.End(), TTxEnd::Done);
    ASSERT_TRUE(sim.WaitFor("recorded")) << sim.Said().toStdString();
    EXPECT_EQ(test::ReadAllOf(out), c.want);

    // The same job into a file gives the same bytes.
    TTxJob toFile = job;
    toFile.FileNameOut = dir.filePath(QStringLiteral("out.gsi"));
    TTransmisieDate fx(toFile);
    ASSERT_TRUE(RunJob(fx));
    EXPECT_TRUE(fx.CloseThread());
    EXPECT_EQ(test::ReadAllOf(toFile.FileNameOut), c.want);
  }
}

TEST_F(InstrLinkPty, AHundredThousandBytesArriveBeforeThePortCloses) {
  TTxJob job;
  for (int i = 0; i < 2500; ++i) job.Points << Pt(QByteArray::number(i + 1).constData(), 4500 + i, 3200 + i, 90, "");
  job.Instr = Instr("PPPPPPPP NNNNNNNNnnn EEEEEEEEeee ZZZZZzzz/", "", "", false);
  job.PortName = pair->Near();
  job.Com.Baudrate = 12;
  const int want = 2500 * 42;  // 100,000 bytes and more
  const QString out = dir.filePath(QStringLiteral("record.bin"));
  test::InstrSim sim(*pair, {"record", out, "--expect", QString::number(want)});
  TTransmisieDate tx(job);
  ASSERT_TRUE(RunJob(tx, 60000));
  EXPECT_TRUE(tx.CloseThread()) << tx.Message().toStdString();
  ASSERT_TRUE(sim.WaitFor("recorded", 30000));
  const QByteArray got = test::ReadAllOf(out);
  EXPECT_EQ(got.size(), want);
  EXPECT_TRUE(got.endsWith("00002499 00006998000 00005698000 00090000\n00002500 00006999000 00005699000 00090000\n"));
}

TEST_F(InstrLinkPty, AStopMidUploadSendsNoEndTextAndIsReported) {
  TTxJob job;
  for (int i = 0; i < 50; ++i) job.Points << Pt(QByteArray::number(i + 1).constData(), i, i, i, "C");
  job.Instr = Instr("P,N,E,Z,C^/", "START^/", "END^/", true);
  job.PortName = pair->Near();
  const QString out = dir.filePath(QStringLiteral("record.bin"));
  test::InstrSim sim(*pair, {"record", out, "--idle-ms", "800"});
  TTransmisieDate tx(job);
  // Asked to stop as the third point has gone (on the worker: no race).
  QObject::connect(&tx, &TSendData::Progress, &tx, [&](int done, int) {
    if (done == 3) tx.TerminaThread();
  }, Qt::DirectConnection);
  ASSERT_TRUE(RunJob(tx));
  EXPECT_FALSE(tx.CloseThread());
  EXPECT_EQ(tx.End(), TTxEnd::Stopped);
  EXPECT_EQ(tx.SentPoints(), 3);
  EXPECT_TRUE(tx.Message().contains(QStringLiteral("3"))) << tx.Message().toStdString();
  ASSERT_TRUE(sim.WaitFor("recorded"));
  EXPECT_EQ(test::ReadAllOf(out),
            QByteArray("START\r\n1,0.000,0.000,0.000,C\r\n2,1.000,1.000,1.000,C\r\n3,2.000,2.000,2.000,C\r\n"));

  // Into a file, a stopped job writes nothing.
  TTxJob toFile = job;
  toFile.PortName.clear();
  toFile.FileNameOut = dir.filePath(QStringLiteral("stopped.txt"));
  TTransmisieDate fx(toFile);
  QObject::connect(&fx, &TSendData::Progress, &fx, [&](int done, int) {
    if (done == 3) fx.TerminaThread();
  }, Qt::DirectConnection);
  ASSERT_TRUE(RunJob(fx));
  EXPECT_FALSE(fx.CloseThread());
  EXPECT_FALSE(QFile::exists(toFile.FileNameOut));
}

TEST_F(InstrLinkPty, PortsThatCannotBeOpenedAreNamed) {
  struct Case {
    const char* label;
    QString name;
    TSerialFault fault;
  } cases[] = {
      {"missing", dir.filePath(QStringLiteral("ttyNone")), TSerialFault::NotFound},
      {"held by another opener", pair->Near(), TSerialFault::InUse},
  };
  TSerialLink holder;
  QString error;
  ASSERT_TRUE(OpenComLink(holder, Com(), error));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    TTxJob job;
    job.Points = TwoPoints();
    job.Instr = Instr("P,N/", "S/", "E/", true);
    job.PortName = c.name;
    TTransmisieDate tx(job);
    ASSERT_TRUE(RunJob(tx));
    EXPECT_FALSE(tx.CloseThread());
    EXPECT_EQ(tx.End(), TTxEnd::PortFailed);
    EXPECT_TRUE(tx.Message().contains(c.name)) << tx.Message().toStdString();
    TSerialLink link;
    TComSettings s;
    s.PortName = c.name;
    EXPECT_FALSE(OpenComLink(link, s, error));
    EXPECT_EQ(link.Fault(), c.fault);
    EXPECT_TRUE(error.contains(c.name)) << error.toStdString();
  }
}
