// The instrument link's windows offscreen: the port setup's lists, the
// receiving window against the instrument simulator over a pty pair (lines,
// status, save, the closing question after the port closed, a missing
// port), and the sending window into a file (extension, Cancel, a field too
// short keeps the window open and writes nothing).
#include <gtest/gtest.h>

#include "ElidedLabel.h"
#include "ComSetup.h"
#include "FisInstr.h"
#include "FormComSetup.h"
#include "FormRecCom.h"
#include "FormTxCoo.h"
#include "LangFile.h"
#include "InstrSim.h"
#include "MsgSink.h"
#include "PlovCfgFile.h"
#include "PlovitTest.h"
#include "SerialLink.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QTimer>
#include <QFile>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>

using namespace plovit;
using namespace plovit::survey;
using namespace plovit::survey::gui;
namespace test = plovit::test;

namespace {

template <class T>
T* Child(QWidget& w, const char* name) {
  T* c = w.findChild<T*>(QLatin1String(name));
  EXPECT_NE(c, nullptr) << name;
  return c;
}

struct ScopedPorts {
  TSerialPortLister old;
  explicit ScopedPorts(QStringList names) { old = SetSerialPortLister([names] { return names; }); }
  ~ScopedPorts() { SetSerialPortLister(std::move(old)); }
};

void WriteFile(const QString& path, const QByteArray& bytes) {
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(bytes);
}

}  // namespace

TEST(FormComSetup, TheListsFollowAndReturnTheSixValues) {
  ScopedPorts ports({"ttyS0", "ttyUSB0", "ttyS1"});
  const TComSettings cases[] = {
      {0, 6, 3, 0, 0, 0, QString()},
      {2, 14, 0, 2, 4, 2, QStringLiteral("ttyUSB0")},
      {1, 0, 2, 1, 3, 1, QStringLiteral("ttyS1")},
  };
  for (const TComSettings& s : cases) {
    TFormComSetup d;
    d.SetValues(s);
    TComSettings want = s;
    if (want.PortName.isEmpty()) want.PortName = GetComPortName(s.Port);
    want.Port = ComPortIndex(want.PortName);
    EXPECT_EQ(Child<QComboBox>(d, "ComboBoxPort")->currentText(), want.PortName);
    EXPECT_EQ(Child<QComboBox>(d, "ComboBoxBaud")->currentText(), ComBaudText(s.Baudrate));
    EXPECT_EQ(d.Values(), want);
  }
  // Chosen in the lists.
  TFormComSetup d;
  d.SetValues({});
  Child<QComboBox>(d, "ComboBoxPort")->setCurrentIndex(2);
  Child<QComboBox>(d, "ComboBoxStop")->setCurrentIndex(2);
  Child<QComboBox>(d, "ComboBoxParity")->setCurrentIndex(1);
  EXPECT_EQ(d.Values(), (TComSettings{2, 6, 3, 2, 1, 0, QStringLiteral("ttyUSB0")}));
  // A stored port the machine no longer lists selects none and stays as it was.
  TFormComSetup gone;
  const TComSettings old{1, 6, 3, 0, 0, 0, QStringLiteral("ttyACM9")};
  gone.SetValues(old);
  EXPECT_EQ(Child<QComboBox>(gone, "ComboBoxPort")->currentIndex(), -1);
  EXPECT_EQ(gone.Values(), old);
}

class FormInstrPty : public ::testing::Test {
 protected:
  void SetUp() override {
    PLOVIT_REQUIRE_TOOL("socat");
    PLOVIT_REQUIRE_TOOL("python3");
    pair = std::make_unique<test::PtyPair>(dir.path());
    ASSERT_TRUE(pair->Ready()) << pair->Log().toStdString();
  }
  QTemporaryDir dir;
  std::unique_ptr<test::PtyPair> pair;
};

TEST_F(FormInstrPty, ReceivesShowsStatusSavesAndAsksAfterThePortClosed) {
  const QString ini = dir.filePath(QStringLiteral("Plovit.ini"));
  TFormRecCom form({dir.path(), ini});
  form.Com().PortName = pair->Near();
  QStringList errors;
  form.ShowError = [&](const QString& t) { errors << t; };
  form.show();

  const QByteArray job = "410001+000000ST \r\n110003+000000B1 21.022+00000000 \r\n\x81\x83\x88\x90\x98\r\nrest";
  const QString file = dir.filePath(QStringLiteral("job.gsi"));
  WriteFile(file, job);
  Child<QPushButton>(form, "ButtonRcvCom")->click();
  ASSERT_TRUE(form.Receiving()) << errors.join("\n").toStdString();
  EXPECT_FALSE(Child<QPushButton>(form, "ButtonSave")->isEnabled());
  EXPECT_TRUE(Child<QPushButton>(form, "ButtonStopRecept")->isEnabled());
  EXPECT_TRUE(Child<QPlainTextEdit>(form, "MemoRcv")->isReadOnly());
  test::InstrSim sim(*pair, {"play", file, "--split", "4"});
  ASSERT_TRUE(sim.WaitFor("done"));
  // The last bytes may still be on their way when the third line is there.
  EXPECT_TRUE(test::WaitUntil([&] {
    return form.Doc().CountLines() == 3 && form.StatusText().contains(QString::number(job.size()));
  })) << form.StatusText().toStdString();
  EXPECT_TRUE(form.StatusText().contains(pair->Near())) << form.StatusText().toStdString();

  // Closing while receiving: the port closes first, then the question.
  bool receivingWhenAsked = true;
  int asked = 0;
  form.Ask = [&](int nr) {
    asked = nr;
    receivingWhenAsked = form.Receiving();
    return int(mrCancel);
  };
  form.close();
  EXPECT_EQ(asked, 514);
  EXPECT_FALSE(receivingWhenAsked);
  EXPECT_TRUE(form.isVisible()) << "Cancel keeps the window";
  EXPECT_TRUE(Child<QPushButton>(form, "ButtonSave")->isEnabled());

  const QString out = dir.filePath(QStringLiteral("saved.txt"));
  form.PickSaveFile = [&](const QString& folder) {
    EXPECT_EQ(folder, dir.path());
    return out;
  };
  ASSERT_TRUE(form.Save());
  EXPECT_EQ(test::ReadAllOf(out),
            QByteArray("410001+000000ST \r\n110003+000000B1 21.022+00000000 \r\n\x81\x83\x88\x90\x98\r\n"));
  EXPECT_FALSE(form.Modified());
  form.Com().Baudrate = 12;
  form.close();
  EXPECT_FALSE(form.isVisible());
  // The settings the window wrote, read by an independent reader.
  const QString section = test::PyIniSection(ini, QStringLiteral("Com setting"));
  EXPECT_TRUE(section.contains(QStringLiteral("BaudRate=12"))) << section.toStdString();
  EXPECT_TRUE(section.contains(QStringLiteral("PortName=") + pair->Near())) << section.toStdString();
  EXPECT_FALSE(test::PyIniSection(ini, QStringLiteral("FormRecCom setting")).isEmpty());
}

// The receiving window's enabling, one table: while receiving only "Stop
// receptie", Help and Close answer, the text is read-only and the waiting
// labels show; stopped, everything comes back.
TEST_F(FormInstrPty, EnablingFollowsTheReception) {
  TFormRecCom form({dir.path(), {}});
  form.Com().PortName = pair->Near();
  QStringList errors;
  form.ShowError = [&](const QString& t) { errors << t; };
  form.show();
  struct State {
    const char* name;
    const char* press;  // the button that leads there
    bool receiving;
  } states[] = {{"idle", nullptr, false}, {"receiving", "ButtonRcvCom", true}, {"stopped", "ButtonStopRecept", false}};
  for (const State& st : states) {
    SCOPED_TRACE(st.name);
    if (st.press) Child<QPushButton>(form, st.press)->click();
    ASSERT_EQ(form.Receiving(), st.receiving) << errors.join("\n").toStdString();
    for (const char* b : {"ButtonRcvCom", "ButtonDelAll", "ButtonSave", "ButtonSetCom"})
      EXPECT_EQ(Child<QWidget>(form, b)->isEnabled(), !st.receiving) << b;
    EXPECT_EQ(Child<QWidget>(form, "ImageSigla")->isEnabled(), !st.receiving);
    EXPECT_EQ(Child<QWidget>(form, "ButtonStopRecept")->isEnabled(), st.receiving);
    for (const char* b : {"ButtonHelp", "ButtonClose"}) EXPECT_TRUE(Child<QWidget>(form, b)->isEnabled()) << b;
    EXPECT_EQ(Child<QPlainTextEdit>(form, "MemoRcv")->isReadOnly(), st.receiving);
    EXPECT_EQ(Child<QWidget>(form, "LabelWait")->isVisible(), st.receiving);
    EXPECT_EQ(Child<QWidget>(form, "LabelSag")->isVisible(), st.receiving);
  }
}

// A line holding a no-break space (0xA0) and the control bytes comes back
// from the text area as it came from the instrument; a line edited there
// keeps the bytes it shows (its control bytes among them).
TEST_F(FormInstrPty, SavesTheBytesReceivedNotTheTextShown) {
  TFormRecCom form({dir.path(), {}});
  form.Com().PortName = pair->Near();
  QStringList errors;
  form.ShowError = [&](const QString& t) { errors << t; };
  form.show();
  static const char kOdd[] = "A\xA0" "B\x00\x01\x02\x03\x04\x05\x06\x07\x08\x0B\x0C\x0E\x0F\x10\x1A\x1B\x1F\x7F\xA0" "end";
  const QByteArray odd(kOdd, sizeof kOdd - 1);
  const QByteArray job = "110001+000000P1 \r\n" + odd + "\r\n\x01\xA0" "2\r\n";
  const QString file = dir.filePath(QStringLiteral("job.raw"));
  WriteFile(file, job);
  Child<QPushButton>(form, "ButtonRcvCom")->click();
  ASSERT_TRUE(form.Receiving()) << errors.join("\n").toStdString();
  test::InstrSim sim(*pair, {"play", file});
  ASSERT_TRUE(sim.WaitFor("done"));
  ASSERT_TRUE(test::WaitUntil([&] { return form.Doc().CountLines() == 3; }));
  form.StopReceiving();
  const QString out = dir.filePath(QStringLiteral("saved.raw"));
  form.PickSaveFile = [&](const QString&) { return out; };
  ASSERT_TRUE(form.Save());
  EXPECT_EQ(test::ReadAllOf(out).toHex(' '), job.toHex(' '));
  // The last line edited in the window: a letter typed at its end.
  QPlainTextEdit* memo = Child<QPlainTextEdit>(form, "MemoRcv");
  ASSERT_FALSE(memo->isReadOnly());
  memo->moveCursor(QTextCursor::End);
  memo->insertPlainText(QStringLiteral("x"));
  ASSERT_TRUE(form.Save());
  EXPECT_EQ(test::ReadAllOf(out).toHex(' '),
            QByteArray("110001+000000P1 \r\n" + odd + "\r\n\x01\xA0" "2x\r\n").toHex(' '));
  EXPECT_TRUE(errors.isEmpty()) << errors.join("\n").toStdString();
}

TEST_F(FormInstrPty, AMissingPortIsNamedAndTheControlsComeBack) {
  TFormRecCom form({});
  const QString missing = dir.filePath(QStringLiteral("ttyGone"));
  form.Com().PortName = missing;
  QStringList errors;
  form.ShowError = [&](const QString& t) { errors << t; };
  form.StartReceiving();
  EXPECT_FALSE(form.Receiving());
  ASSERT_EQ(errors.size(), 1);
  EXPECT_TRUE(errors[0].contains(missing));
  EXPECT_TRUE(Child<QPushButton>(form, "ButtonRcvCom")->isEnabled());
  EXPECT_FALSE(Child<QPushButton>(form, "ButtonStopRecept")->isEnabled());
  EXPECT_FALSE(Child<QLabel>(form, "LabelWait")->isVisibleTo(&form));
  // "Sterge tot" on an empty text asks nothing.
  int asked = 0;
  form.Ask = [&](int) { return ++asked, int(mrYes); };
  form.DeleteAll();
  EXPECT_EQ(asked, 0);
}

// The received text's save dialog, titled as its button without the access
// key, offers the language's "all files" filter in the folder of the
// command's file.
TEST(FormRecCom, TheSaveDialogOffersAllFilesInTheCommandsFolder) {
  QTemporaryDir dir;
  // In the shipped Romanian texts, whose button caption holds its access key.
  const plovit::frame::TLangFile before = plovit::frame::LangFile();
  struct TRestore {
    const plovit::frame::TLangFile& texts;
    ~TRestore() { plovit::frame::LangFile() = texts; }
  } restore{before};
  plovit::frame::LangFile().LoadLangFromFile(test::BinDir() + QStringLiteral("/Plovit-romana.lng"));
  ASSERT_TRUE(plovit::frame::LangFile().Loaded());
  TFormRecCom form({dir.path(), {}});
  Child<QPlainTextEdit>(form, "MemoRcv")->setPlainText(QStringLiteral("110001+000000P1"));
  QStringList filters;
  QString folder, title;
  QTimer look;
  look.setInterval(20);
  QObject::connect(&look, &QTimer::timeout, [&] {
    auto* d = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
    if (!d) return;
    filters = d->nameFilters();
    folder = d->directory().absolutePath();
    title = d->windowTitle();
    d->reject();
  });
  look.start();
  EXPECT_FALSE(form.Save());
  look.stop();
  // One entry, every file (a name without extension too).
  ASSERT_EQ(filters.size(), 1) << filters.join(" | ").toStdString();
  EXPECT_TRUE(filters[0].startsWith(QStringLiteral("Toate fişierele"))) << filters[0].toStdString();
  EXPECT_TRUE(filters[0].endsWith(QStringLiteral("(*)"))) << filters[0].toStdString();
  EXPECT_EQ(folder, QDir(dir.path()).absolutePath());
  EXPECT_EQ(title, QString::fromUtf8("Salvează")) << "the button's access key in the title";
}

TEST(FormTxCoo, IntoAFileWithTheExtensionCancelAndAFieldTooShort) {
  QTemporaryDir dir;
  const QString exch = dir.filePath(QStringLiteral("Plovit.$$$"));
  WriteFile(exch, "12 4500.5 3200.25 98.1 GARD\r\nA1 1.0 2.0 3.0 V\r\n");
  InstrumentDefFileName() = dir.filePath(QStringLiteral("Instrument.def"));
  InstrRec r;
  r.Nume = QStringLiteral("Statie");
  r.Ext = QStringLiteral(".gsi");
  r.FormatData = QStringLiteral("P,N,E,Z,C^/");
  r.LinIniTx = QStringLiteral("START^/");
  r.LinFinTx = QStringLiteral("END^/");
  r.AcceptAlphaChar = false;
  InstrRec narrow = r;
  narrow.Nume = QStringLiteral("Ingust");
  narrow.FormatData = QStringLiteral("PPPP NNNnnn/");
  InstrList() = {r, narrow};
  ASSERT_TRUE(SaveInstrumentDefFile());

  TTxCooSetup s;
  s.ExchFile = exch;
  s.ProposedFile = dir.filePath(QStringLiteral("drawing.dwg"));
  s.ChCsv = QLatin1Char(' ');
  s.TipNEZ = 0;  // the file's columns: name, N, E, Z, code
  struct Case {
    const char* label;
    int instr;
    QString chosen;      // empty: the file dialog cancelled
    QString rename;      // empty: the rename prompt cancelled
    bool closes;
    QString written;     // the file that must exist afterwards (empty: none)
  } cases[] = {
      {"no extension gets the instrument's", 0, dir.filePath("up"), "7", true, dir.filePath("up.gsi")},
      {"file dialog cancelled", 0, QString(), "7", false, QString()},
      {"rename cancelled", 0, dir.filePath("cancel.gsi"), QString(), false, QString()},
      {"a field too short", 1, dir.filePath("narrow.gsi"), "7", false, QString()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    TFormTxCoo form(s);
    form.SetDestination(0);
    Child<QComboBox>(form, "ComboBoxListaInstr")->setCurrentIndex(c.instr);
    QString proposed;
    form.PickOutputFile = [&](const QString&, const QString& p, const QString&) {
      proposed = p;
      return c.chosen;
    };
    form.AskRename = [&](const QString&, const QString&, QString& a) {
      if (c.rename.isEmpty()) return false;
      a = c.rename;
      return true;
    };
    QStringList errors;
    form.ShowError = [&](const QString& t) { errors << t; };
    form.show();
    Child<QPushButton>(form, "ButtonTx")->click();
    ASSERT_TRUE(test::WaitUntil([&] { return !form.Running(); }));
    if (!c.chosen.isEmpty() || c.instr == 0) { EXPECT_EQ(proposed, dir.filePath("drawing.gsi")); }
    EXPECT_EQ(form.isVisible(), !c.closes) << errors.join("\n").toStdString();
    EXPECT_EQ(form.result() == QDialog::Accepted, c.closes);
    for (const char* f : {"up.gsi", "cancel.gsi", "narrow.gsi", "up"}) {
      const QString path = dir.filePath(QString::fromLatin1(f));
      EXPECT_EQ(QFile::exists(path), path == c.written) << f;
    }
    if (c.instr == 1) {
      ASSERT_EQ(errors.size(), 1);
      EXPECT_TRUE(errors[0].contains(QStringLiteral("„12”"))) << errors[0].toStdString();
      EXPECT_TRUE(Child<QPushButton>(form, "ButtonTx")->isEnabled());
    }
    if (!c.written.isEmpty()) {
      EXPECT_EQ(test::ReadAllOf(c.written),
                QByteArray("START\r\n12,4500.500,3200.250,98.100,GARD\r\n7,1.000,2.000,3.000,V\r\nEND\r\n"));
    }
    if (!c.written.isEmpty()) QFile::remove(c.written);
  }
}

// The sending window's enabling by its state, one table: the port and its
// settings button only for the serial destination, and while a transmission
// runs nothing that could change its input.
TEST(FormTxCoo, EnablingFollowsTheDestinationAndTheTransmission) {
  QTemporaryDir dir;
  const QString exch = dir.filePath(QStringLiteral("Plovit.$$$"));
  QByteArray many;
  for (int i = 1; i <= 20000; ++i) many += QByteArray::number(i) + " 4500.5 3200.25 98.1 GARD\r\n";
  WriteFile(exch, many);
  InstrumentDefFileName() = dir.filePath(QStringLiteral("Instrument.def"));
  InstrRec r;
  r.Nume = QStringLiteral("Statie");
  r.Ext = QStringLiteral(".gsi");
  r.FormatData = QStringLiteral("P,N,E,Z,C^/");
  r.AcceptAlphaChar = true;
  InstrList() = {r};
  ASSERT_TRUE(SaveInstrumentDefFile());
  TTxCooSetup s;
  s.ExchFile = exch;
  s.ChCsv = QLatin1Char(' ');
  s.TipNEZ = 0;
  struct State {
    const char* name;
    int destination;
    bool transmitting;
    bool tx, opt, instr, dest, setCom, port;
  } states[] = {
      {"to a file, idle", 0, false, true, true, true, true, false, false},
      {"to the port, idle", 1, false, true, true, true, true, true, true},
      {"to a file, transmitting", 0, true, false, false, false, false, false, false},
  };
  for (const State& st : states) {
    SCOPED_TRACE(st.name);
    TFormTxCoo form(s);
    form.SetDestination(st.destination);
    form.PickOutputFile = [&](const QString&, const QString&, const QString&) { return dir.filePath("out.gsi"); };
    form.show();
    // The completion comes through the event loop: right after the start the
    // window is in its transmitting state.
    if (st.transmitting) { ASSERT_TRUE(form.Transmit()); }
    EXPECT_EQ(Child<QPushButton>(form, "ButtonTx")->isEnabled(), st.tx);
    EXPECT_EQ(Child<QPushButton>(form, "ButtonOpt")->isEnabled(), st.opt);
    EXPECT_EQ(Child<QWidget>(form, "GroupBoxInstr")->isEnabled(), st.instr);
    EXPECT_EQ(Child<QWidget>(form, "RadioGroupTx")->isEnabled(), st.dest);
    EXPECT_EQ(Child<QWidget>(form, "SizeButtonSetCom")->isEnabled(), st.setCom);
    EXPECT_EQ(Child<QWidget>(form, "LabelPort")->isEnabled(), st.port);
    EXPECT_TRUE(Child<QPushButton>(form, "ButtonClose")->isEnabled());
    if (st.transmitting) { ASSERT_TRUE(test::WaitUntil([&] { return !form.Running(); })); }
  }
}

TEST(FormTxCoo, PortSettingsReachTheInstrumentFileAndTheSettingsFile) {
  PLOVIT_REQUIRE_TOOL("python3");
  ScopedPorts ports({"ttyS0", "ttyUSB0"});
  QTemporaryDir dir;
  const QString exch = dir.filePath(QStringLiteral("Plovit.$$$"));
  WriteFile(exch, "12 4500.5 3200.25 98.1 GARD\r\n");
  InstrumentDefFileName() = dir.filePath(QStringLiteral("Instrument.def"));
  InstrRec r;
  r.Nume = QStringLiteral("Statie");
  r.Ext = QStringLiteral(".gsi");
  r.FormatData = QStringLiteral("P,N,E,Z,C^/");
  r.AcceptAlphaChar = true;
  InstrList() = {r};
  ASSERT_TRUE(SaveInstrumentDefFile());
  TTxCooSetup s;
  s.ExchFile = exch;
  s.IniFile = dir.filePath(QStringLiteral("Plovit.ini"));
  s.ChCsv = QLatin1Char(' ');
  s.TipNEZ = 0;
  TFormTxCoo form(s);
  form.SetDestination(1);
  form.EditCom = [](TComSettings& c) {
    c = TComSettings{1, 12, 2, 2, 2, 1, QStringLiteral("ttyUSB0")};
    return true;
  };
  Child<QPushButton>(form, "SizeButtonSetCom")->click();
  EXPECT_EQ(form.PortLabel(), QStringLiteral("Port: ttyUSB0, 115200, 7, 2, Even, RTS/CTS"));
  // Narrower than its text, the label shows it cut with "…" at its end; its
  // hint holds it whole.
  {
    auto* port = dynamic_cast<plovit::ui::TElidedLabel*>(Child<QLabel>(form, "LabelPort"));
    ASSERT_NE(port, nullptr);
    EXPECT_EQ(port->toolTip(), form.PortLabel());
    port->setMinimumWidth(0);
    port->resize(port->fontMetrics().horizontalAdvance(QStringLiteral("Port: ttyU")), port->height());
    EXPECT_TRUE(port->Elided());
  }
  // Sent into a file: the definitions are written back before the job.
  form.SetDestination(0);
  form.PickOutputFile = [&](const QString&, const QString&, const QString&) { return dir.filePath("out"); };
  form.show();
  Child<QPushButton>(form, "ButtonTx")->click();
  ASSERT_TRUE(test::WaitUntil([&] { return !form.Running(); }));
  const char reader[] = R"PY(
import sys
raw = open(sys.argv[1], 'rb').read()
text = raw.decode('utf-16') if raw[:2] in (b'\xff\xfe', b'\xfe\xff') else raw.decode('utf-8')
lines = text.splitlines()
i = lines.index('Instrument')
print(lines[i + 1], *lines[i + 4:i + 10])
)PY";
  const auto py = test::Run("python3", {"-c", reader, InstrumentDefFileName()});
  EXPECT_EQ(QString::fromUtf8(py.out).trimmed(), QStringLiteral("Statie 1 12 2 2 2 1")) << py.err.toStdString();
  const QString section = test::PyIniSection(s.IniFile, QStringLiteral("Instrument ports"));
  EXPECT_TRUE(section.contains(QStringLiteral("Statie=ttyUSB0"))) << section.toStdString();
  EXPECT_EQ(test::ReadAllOf(dir.filePath("out.gsi")), QByteArray("12,4500.500,3200.250,98.100,GARD\r\n"));
}

// The instrument chosen in the list is the configuration's: the
// configuration dialog opens on it, its Cancel keeps it, its OK may change
// it, and the end of the transmission keeps the one used.
TEST(FormTxCoo, TheChosenInstrumentIsTheConfigurationsThroughTheOptions) {
  QTemporaryDir dir;
  const QString exch = dir.filePath(QStringLiteral("Plovit.$$$"));
  WriteFile(exch, "12 4500.5 3200.25 98.1 GARD\r\n");
  InstrumentDefFileName() = dir.filePath(QStringLiteral("Instrument.def"));
  InstrRec a;
  a.Nume = QStringLiteral("Primul");
  a.Ext = QStringLiteral(".gsi");
  a.FormatData = QStringLiteral("P,N,E,Z,C^/");
  a.AcceptAlphaChar = true;
  InstrRec b = a;
  b.Nume = QStringLiteral("Al doilea");
  b.Ext = QStringLiteral(".sdr");
  b.FormatData = QStringLiteral("P;N;E^/");
  InstrRec c = a;
  c.Nume = QStringLiteral("Al treilea");
  InstrList() = {a, b, c};
  ASSERT_TRUE(SaveInstrumentDefFile());
  TTxCooSetup s;
  s.ExchFile = exch;
  s.CaleProg = dir.path() + QLatin1Char('/');
  s.CfgFile = dir.filePath(QStringLiteral("Plovit.cfg"));
  s.ChCsv = QLatin1Char(' ');
  s.TipNEZ = 0;
  TFormTxCoo form(s);
  auto* list = Child<QComboBox>(form, "ComboBoxListaInstr");
  ASSERT_EQ(list->count(), 3);
  ASSERT_EQ(list->currentIndex(), 0);
  list->setCurrentIndex(1);
  struct Step {
    const char* label;
    bool accept;
    int setByDialog;  // the instrument the accepted dialog keeps (-1: none)
    int shown;        // the list's instrument afterwards
  } steps[] = {{"cancelled", false, -1, 1}, {"accepted as it was", true, -1, 1}, {"accepted with another", true, 2, 2}};
  // Each step starts from the second instrument.
  for (const Step& st : steps) {
    SCOPED_TRACE(st.label);
    list->setCurrentIndex(1);
    int seen = -1;
    form.EditConfig = [&](frame::TPlovCfgFile& cfg) {
      seen = cfg.Int("CfgInstrTran", "NrInstrUtilizat");
      if (st.setByDialog >= 0) cfg.SetInt("CfgInstrTran", "NrInstrUtilizat", st.setByDialog);
      return st.accept;
    };
    Child<QPushButton>(form, "ButtonOpt")->click();
    EXPECT_EQ(seen, 1);  // the dialog opens on the instrument chosen
    EXPECT_EQ(list->currentIndex(), st.shown);
  }
  list->setCurrentIndex(1);
  form.SetDestination(0);
  form.PickOutputFile = [&](const QString&, const QString&, const QString&) { return dir.filePath("out"); };
  form.show();
  Child<QPushButton>(form, "ButtonTx")->click();
  ASSERT_TRUE(test::WaitUntil([&] { return !form.Running(); }));
  EXPECT_EQ(test::ReadAllOf(dir.filePath("out.sdr")), QByteArray("12;4500.500;3200.250\r\n"));
  frame::TPlovCfgFile kept(s.CaleProg);
  kept.ReadCfgFromFile(s.CfgFile);
  EXPECT_EQ(kept.Int("CfgInstrTran", "NrInstrUtilizat"), 1);
}
