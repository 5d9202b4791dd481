// Every code of the command table started as the CAD or the user starts it,
// in a fresh program folder, offscreen, with a spy loaded into the run that
// names each window it shows: a code with a dialog shows that dialog (its
// class or object name is the dialog class the table gives for the run) and
// no other window first; a formless code shows no window but its messages,
// and ends by itself. M3D and VOL run both ways, with and without their
// viewer flag.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QPdfWriter>
#include <QMap>
#include <QSet>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include "CommandTable.h"
#include "FreshProgramFolder.h"
#include "PlovitTest.h"

namespace {

QString Read(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

struct TCadSim {
  QProcess proc;
  QString handle;
  bool Start(const QString& dir) {
    proc.setProcessEnvironment([&] {
      QProcessEnvironment e = QProcessEnvironment::systemEnvironment();
      e.insert("QT_QPA_PLATFORM", "offscreen");
      e.insert("PLOVIT_RUNTIME_DIR", dir);
      return e;
    }());
    proc.start(plovit::test::BinDir() + "/cadsim",
               {"--log", dir + "/cad.log", "--activex", "--timeout", "600"});
    if (!proc.waitForStarted(10000)) return false;
    while (!proc.canReadLine())
      if (!proc.waitForReadyRead(10000)) return false;
    const QString line = QString::fromUtf8(proc.readLine()).trimmed();
    if (!line.startsWith("HANDLE ")) return false;
    handle = line.mid(7);
    return true;
  }
  ~TCadSim() {
    proc.kill();
    proc.waitForFinished(5000);
  }
};

// A run: the code, its parameters after the CAD's window ($P the program
// folder), the dialog class of the run ("" for a formless action).
struct TRunCase {
  QString code;
  QStringList params;
  QString dialogClass;
};

// The parameters a code needs to reach its window: the files it opens.
QStringList ParamsOf(const QString& code, const QString& prog) {
  static const QMap<QString, QStringList> params{
      {"COD", {"$P/Plovit.cod"}},  {"LAY", {"$P/Plovit.lay"}},        {"/C", {"$P/Plovit.cod"}},
      {"/L", {"$P/Plovit.lay"}},   {"/V", {"$P/none.3ds"}},           {"/SG", {"$P/scan.pdf"}},
      {"TIF", {"", "$P/scan.bmp", "$P/scan.tif"}}};
  QStringList p = params.value(code);
  for (QString& s : p) s.replace("$P", prog);
  return p;
}

// What the CAD side leaves in the exchange file for a code's window: the
// image record of the image windows, the area outline of the choice of
// images.
QByteArray ExchangeOf(const QString& code, const QString& prog) {
  const QStringList image{"OBJ_IMAGE", prog + "/scan.bmp", "scan.bmp", "T", "scan", "2A", "64", "32", "1", "1",
                          "0", "0", "0 0 0 64 0", "0 0 32 64 32", "7", "7", "0", "4", "0",
                          "T 10 10 110 210", "T 60 10 170 211", "T 10 30 109 250", "T 60 30 171 251"};
  if (QStringList{"IMH", "JNI", "TRI", "RSI"}.contains(code)) return (image.join("\r\n") + "\r\n").toUtf8();
  if (code == "IMI" || code == "IMD") return "ENT_POLY\r\nH1\r\nP1 0 0\r\nP2 50 0\r\nP3 50 50\r\nEND\r\n";
  return {};
}

// The program folder of the runs: a fresh copy with the language recorded,
// the code and layer files, a scan, a PDF and the image list.
bool PrepareFolder(const QString& prog, const QString& language) {
  QString failed;
  if (!plovit::test::CopyFreshProgramFolder(prog, &failed)) return false;
  {
    QFile ini(prog + "/Plovit.ini");
    if (!ini.open(QIODevice::WriteOnly)) return false;
    ini.write("[Product info]\r\nLanguageFile=" + language.toUtf8() + "\r\n");
  }
  for (const char* f : {"/Plovit.cod", "/Plovit.lay"}) plovit::test::Touch(prog + f);
  // A scan for the image windows, a PDF for the signing of a named file, the
  // image list of the transformation.
  {
    QImage scan(64, 32, QImage::Format_RGB32);
    scan.fill(QColor(120, 120, 120));
    if (!scan.save(prog + "/scan.bmp", "BMP")) return false;
    QPdfWriter pdf(prog + "/scan.pdf");
    QPainter painter(&pdf);
    painter.drawText(100, 100, "scan");
  }
  QFile list(prog + "/TimgOut.coo");
  if (!list.open(QIODevice::WriteOnly)) return false;
  list.write(ExchangeOf("IMH", prog));
  return true;
}

// Every run of the table as the CAD or the user starts it, and M3D (P4) and
// VOL (P3) with their viewer flag, which open the viewer.
QList<TRunCase> EveryRun(const QString& cadHandle, const QString& prog) {
  int count = 0;
  const plovit::frame::CommandInfo* table = plovit::frame::CommandTable(&count);
  QList<TRunCase> runs;
  for (int i = 0; i < count; ++i) {
    const plovit::frame::CommandInfo& c = table[i];
    const QString code = QString::fromLatin1(c.code);
    // The set-up and the clean-up change the program folder; their own tests
    // run them.
    if (code == "ENV" || code == "/BK") continue;
    QStringList params;
    if (c.link != plovit::frame::CadLink::None) params << cadHandle;
    runs.append({code, params + ParamsOf(code, prog), QString::fromLatin1(c.windowClass)});
  }
  runs.append({"M3D", {cadHandle, "256", "1"}, "TFormViewModel"});
  runs.append({"VOL", {cadHandle, "1"}, "TFormViewModel"});
  return runs;
}

// One run with the spy in it; what the spy wrote.
// With languageDialog, /H shows its own language dialog (the spy writes its
// texts and answers it with the folder's language file) in place of taking
// the answer from the environment.
QString RunWithSpy(const TRunCase& r, const QString& prog, const QString& runtime, const QString& out, bool texts,
                   plovit::test::ProcResult* result, const QString& language = "Plovit-english.lng",
                   bool languageDialog = false) {
  QFile::remove(out);
  QFile::remove(prog + "/Plovit.$$$");
  if (const QByteArray x = ExchangeOf(r.code, prog); !x.isEmpty()) {
    QFile f(prog + "/Plovit.$$$");
    if (f.open(QIODevice::WriteOnly)) f.write(x);
  }
  const QString spy = plovit::test::BinDir() + "/../tests/libapp_window_spy.so";
  QStringList env{"QT_QPA_PLATFORM=offscreen", "PLOVIT_RUNTIME_DIR=" + runtime, "LD_PRELOAD=" + spy,
                  "PLOVIT_WINDOW_SPY=" + out, "PLOVIT_WINDOW_SPY_TEXTS=" + QString(texts ? "1" : "0"),
                  // The spy is preloaded before the address sanitizer's run-time of
                  // that build, which then need not come first.
                  "ASAN_OPTIONS=detect_leaks=0:verify_asan_link_order=0"};
  // /H asks for the language: the one of the folder is answered.
  env << (languageDialog ? "PLOVIT_WINDOW_SPY_ANSWER_FILE=" : "PLOVIT_LANGUAGE_CHOICE=") + prog + "/" + language;
  *result = plovit::test::Run(prog + "/Plovit", QStringList{r.code} + r.params, {}, 60000, env);
  return Read(out);
}

}  // namespace

TEST(EveryCode, EachRunShowsItsOwnWindowOrNoneWhenFormless) {
  QTemporaryDir dir;
  // The test's folder, open to its user alone, is the runtime folder of the bus.
  const QString prog = dir.filePath("prog"), runtime = dir.path();
  ASSERT_TRUE(PrepareFolder(prog, "Plovit-english.lng"));
  TCadSim cad;
  ASSERT_TRUE(cad.Start(runtime));
  const QList<TRunCase> runs = EveryRun(cad.handle, prog);
  ASSERT_TRUE(QFileInfo::exists(plovit::test::BinDir() + "/../tests/libapp_window_spy.so"));
  for (const TRunCase& r : runs) {
    const QString args = (QStringList{r.code} + r.params).join(' ');
    SCOPED_TRACE(args.toStdString());
    const QString out = dir.filePath("spy.txt");
    plovit::test::ProcResult p;
    const QString spied = RunWithSpy(r, prog, runtime, out, false, &p);
    EXPECT_TRUE(p.finished) << "the run waits with no window of its own\n" << spied.toStdString();
    QStringList windows;
    for (const QString& line : spied.split('\n', Qt::SkipEmptyParts))
      if (line.startsWith("WINDOW ")) windows << line.mid(7);
    std::printf("%s: %s\n", qPrintable(args), qPrintable(spied.trimmed().replace('\n', " / ")));
    if (r.dialogClass.isEmpty()) {
      EXPECT_TRUE(windows.isEmpty()) << "a formless action showed a window\n" << spied.toStdString();
      continue;
    }
    EXPECT_EQ(windows.size(), 1) << "no window of the run\n" << spied.toStdString() << p.err.toStdString();
    if (windows.isEmpty()) continue;
    const QStringList parts = windows.front().split('|');
    EXPECT_TRUE(parts.value(0) == r.dialogClass || parts.value(1) == r.dialogClass)
        << "the window is not the code's own (" << r.dialogClass.toStdString() << ")\n"
        << spied.toStdString();
  }
}

namespace {

// A text as the language table holds it: no accelerator marks, no trailing
// colon or dots, blanks simplified.
QString Bare(QString t) {
  t.remove(QLatin1Char('&'));
  t = t.simplified();
  while (t.endsWith(QLatin1Char(':')) || t.endsWith(QLatin1Char('.')) || t.endsWith(QChar(0x2026)))
    t.chop(1);
  return t.trimmed();
}

// The captions and hints of one column of the language table.
QSet<QString> TableTexts(int column) {
  QSet<QString> texts;
  QFile f(QDir(plovit::test::SourceDir()).filePath("lang/lines.tsv"));
  if (!f.open(QIODevice::ReadOnly)) return texts;
  for (const QString& row : QString::fromUtf8(f.readAll()).split('\n')) {
    const QStringList parts = row.split('\t');
    if (parts.size() != 4 || row.startsWith('#')) continue;
    for (const QString& part : parts[column].split(';').mid(0, 2)) {
      const QString b = Bare(part);
      if (b.size() > 1 && b != "X") texts.insert(b);
    }
  }
  return texts;
}

// The letters only Romanian writes.
bool HasRomanianLetters(const QString& t) {
  static const QString letters = QString::fromUtf8("ăâîşţșțĂÂÎŞŢȘȚ");
  for (const QChar c : t)
    if (letters.contains(c)) return true;
  return false;
}

}  // namespace

// Every window of every code, with the English and then the Romanian
// language file recorded: each text a user reads in it (titles, captions,
// hints, tab and column headers, menu items, and those of the boxes it
// shows first) is of that language. A text of the other language is one
// the language table gives only in the other column, or, in an English
// window, one with letters only Romanian writes. Shared words (names, codes,
// units) stand in both columns or in the small table below. /H shows its
// own language dialog, the toolkit's file dialog: besides, no text of it in
// one language is shown by it in the other (the toolkit's own English words
// are in no language table).
TEST(EveryCode, EachWindowSpeaksOneLanguage) {
  const QSet<QString> english = TableTexts(2), romanian = TableTexts(3);
  ASSERT_FALSE(english.isEmpty());
  // Proper names and words both languages write alike.
  static const QSet<QString> shared = {"Plovit", "OK", "Stereo 70", "ETRS89", "eTerra", "CPXML", "CGXML", "PDF",
                                       "Google Earth", "mp", "m", "mm", "CNP", "CUI"};
  QTemporaryDir dir;
  const QString runtime = dir.path();
  TCadSim cad;
  ASSERT_TRUE(cad.Start(runtime));
  QStringList faults;
  // The texts of /H's language dialog, English then Romanian.
  QSet<QString> dialogTexts[2];
  for (const bool inEnglish : {true, false}) {
    const QString prog = dir.filePath(inEnglish ? "en" : "ro");
    ASSERT_TRUE(PrepareFolder(prog, inEnglish ? "Plovit-english.lng" : "Plovit-romana.lng"));
    const QSet<QString>& own = inEnglish ? english : romanian;
    const QSet<QString>& other = inEnglish ? romanian : english;
    for (const TRunCase& r : EveryRun(cad.handle, prog)) {
      if (r.dialogClass.isEmpty()) continue;
      const QString args = (QStringList{r.code} + r.params).join(' ');
      plovit::test::ProcResult p;
      const QString spied = RunWithSpy(r, prog, runtime, dir.filePath("spy.txt"), true, &p,
                                       inEnglish ? "Plovit-english.lng" : "Plovit-romana.lng", true);
      EXPECT_TRUE(p.finished) << args.toStdString();
      EXPECT_TRUE(spied.contains("WINDOW ")) << args.toStdString() << "\n" << spied.toStdString();
      if (r.code == "/H") {
        EXPECT_TRUE(spied.contains("MESSAGE QFileDialog|")) << "no language dialog\n" << spied.toStdString();
      }
      bool inDialog = false;
      for (const QString& line : spied.split('\n', Qt::SkipEmptyParts)) {
        if (line.startsWith("MESSAGE ") || line.startsWith("WINDOW "))
          inDialog = r.code == "/H" && line.startsWith("MESSAGE QFileDialog|");
        if (!line.startsWith("TEXT ")) continue;
        if (inDialog) dialogTexts[inEnglish ? 0 : 1].insert(line.section('\t', 1));
        const QString name = line.mid(5).section('\t', 0, 0), text = line.section('\t', 1);
        // Paths and file names are the user's, not the window's words.
        if (text.contains('/')) continue;
        const QString bare = Bare(text), head = Bare(text.section(" (", 0, 0));
        if (shared.contains(bare)) continue;
        const bool foreign = (other.contains(bare) && !own.contains(bare)) ||
                             (other.contains(head) && !own.contains(head)) ||
                             (inEnglish && HasRomanianLetters(text));
        if (foreign)
          faults << QStringLiteral("%1 [%2] %3: %4")
                        .arg(inEnglish ? "English" : "Romanian", r.code, name, text);
      }
    }
  }
  // The toolkit's words of the dialog: a word its English texts write
  // (three letters or more) stands in no Romanian text of it but those the
  // Romanian language table holds whole (its title and filter).
  EXPECT_FALSE(dialogTexts[0].isEmpty() || dialogTexts[1].isEmpty()) << "the language dialog was not seen";
  const auto wordsOf = [](const QString& t) {
    QSet<QString> w;
    for (const QString& word : t.split(QRegularExpression(QStringLiteral("[^\\p{L}]+")), Qt::SkipEmptyParts))
      if (word.size() > 2) w.insert(word.toLower());
    return w;
  };
  QSet<QString> englishDialogWords;
  for (const QString& t : dialogTexts[0]) englishDialogWords += wordsOf(t);
  for (const QString& t : dialogTexts[1]) {
    if (t.contains('/') || romanian.contains(Bare(t))) continue;
    for (const QString& w : wordsOf(t))
      if (englishDialogWords.contains(w))
        faults << QStringLiteral("Romanian [/H] language dialog: %1 (\"%2\")").arg(t, w);
  }
  faults.removeDuplicates();
  EXPECT_TRUE(faults.isEmpty()) << faults.size() << " texts of the other language:\n"
                                << faults.join('\n').toStdString();
}
