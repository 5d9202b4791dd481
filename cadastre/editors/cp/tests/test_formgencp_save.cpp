// The two pick lists of the save menu, offscreen: "Salvaţi selectat" runs the
// checks, then offers the work file first and writes exactly what was ticked;
// "Salvaţi documentaţia" offers the folder's documents, joins the ticked ones
// in the order the user left them, and signs the result when a certificate is
// chosen (pdfsig) or says that it cannot.
#include <QApplication>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QPainter>
#include <QPdfWriter>
#include <QProcess>

#include "CPTestKit.h"
#include "FrmGenCP.h"
#include "MyIniFis.h"
#include "SignPdfObj.h"

namespace plovit::cadastre::gui {
namespace {

QStringList Listing(const QString& dir) {
  QStringList out;
  QDirIterator it(dir, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
  while (it.hasNext()) out << QDir(dir).relativeFilePath(it.next());
  out.sort();
  return out;
}

void MakePdf(const QString& file, const QString& text) {
  QPdfWriter w(file);
  w.setResolution(72);
  QPainter p(&w);
  p.setFont(QFont(QStringLiteral("Liberation Sans"), 24));
  p.drawText(72, 144, text);
}

QString Tool(const QString& program, const QStringList& args, int* code = nullptr) {
  QProcess p;
  p.start(program, args);
  p.waitForFinished(60000);
  if (code) *code = p.exitCode();
  return QString::fromUtf8(p.readAllStandardOutput() + p.readAllStandardError());
}

class SaveFormTest : public cptest::CPFixture {
 protected:
  void SetUp() override {
    cptest::CPFixture::SetUp();
    QDir().mkpath(Path(QStringLiteral("w")));
    work = WriteCpWork(QStringLiteral("w/Lucrare.cpxml"));
    TIniFis ini(files.optFile, false);
    ini.WriteBool(QStringLiteral("VUD options"), QStringLiteral("ComplSave"), false);
    ini.WriteBool(QStringLiteral("VUD options"), QStringLiteral("SaveFileBakCP"), false);
    for (int n : {3, 5, 7}) ini.WriteString(QStringLiteral("GridFilesGenProg"), QStringLiteral("Save%1").arg(n), "Da");
    ASSERT_TRUE(ini.UpdateFile());
  }
  void TearDown() override {
    documents::SetAskPasswordDlg({});
    cptest::CPFixture::TearDown();
  }
  QString work;
};

TEST_F(SaveFormTest, SaveSelectedWritesTheWorkFileFirstAndOnlyWhatWasTicked) {
  TFormGenCP form(files, QStringLiteral("/CP"), work, QString());
  form.show();
  form.FirstActivation();
  form.Editor().SetOperType(4);  // "Apartamentare": the inventory is made
  form.Editor().SetModificat(true);
  cpSink.answers = {mrYes, mrYes, mrYes};
  QStringList offered;
  QString what;
  int tickCalls = 0;
  bool cancel = true;
  form.TickDialog = [&](const QString& w, QStringList& names, QList<bool>& ticks, bool) {
    ++tickCalls;
    what = w;
    offered = names;
    if (cancel) return false;
    for (int i = 0; i < names.size(); ++i)
      ticks[i] = i == 0 || names[i].startsWith(QStringLiteral("Inventar de coordonate"));
    return true;
  };
  bool ended = false;
  form.SaveRunEnded = [&](bool) { ended = true; };
  const auto runOnce = [&] {
    ended = false;
    form.SaveSelectedAction()->trigger();
    QElapsedTimer t;
    t.start();
    while (!ended && t.elapsed() < 60000) QApplication::processEvents(QEventLoop::AllEvents, 50);
    ASSERT_TRUE(ended);
  };
  const QStringList before = Listing(Path(QStringLiteral("w")));
  const QByteArray bytes = ReadAll(work);
  // Cancelled in the pick list: nothing written, the work still modified.
  runOnce();
  EXPECT_EQ(tickCalls, 1);
  EXPECT_EQ(what, QString::fromUtf8("fişierele ce doriţi a fi salvate"));
  ASSERT_FALSE(offered.isEmpty());
  EXPECT_EQ(offered.first(), QStringLiteral("Lucrare.cpxml"));
  EXPECT_TRUE(offered.filter(QStringLiteral("Inventar de coordonate")).size() == 1) << offered.join(u'|').toStdString();
  EXPECT_EQ(Listing(Path(QStringLiteral("w"))), before);
  EXPECT_EQ(ReadAll(work), bytes);
  EXPECT_TRUE(form.Editor().GetModificat());
  // Ticked: the work file and the inventory, nothing else.
  cancel = false;
  runOnce();
  QStringList now = Listing(Path(QStringLiteral("w")));
  for (const QString& b : before) now.removeAll(b);
  ASSERT_EQ(now.size(), 2) << now.join(u'|').toStdString() << "\noffered: " << offered.join(u'|').toStdString()
                           << "\n" << cpSink.errors.join(u'\n').toStdString();
  EXPECT_TRUE(now.filter(QStringLiteral("Inventar de coordonate")).size() == 1) << now.join(u'|').toStdString();
  EXPECT_TRUE(now.contains(QStringLiteral("Lucrare.cpxml.outputs"))) << now.join(u'|').toStdString();
  EXPECT_NE(ReadAll(work), bytes);
  EXPECT_FALSE(form.Editor().GetModificat());
  EXPECT_FALSE(form.windowTitle().endsWith(QLatin1Char('*')));
  form.close();
}

class DocFinFormTest : public SaveFormTest {
 protected:
  void SetUp() override {
    SaveFormTest::SetUp();
    PLOVIT_REQUIRE_TOOL("qpdf");
    PLOVIT_REQUIRE_TOOL("pdftotext");
    const QString w = Path(QStringLiteral("w/"));
    MakePdf(w + "1 Cerere.pdf", QStringLiteral("CERERE UNU"));
    MakePdf(w + "2 Plan.pdf", QStringLiteral("PLAN DOI"));
    MakePdf(w + "3 Anexa.pdf", QStringLiteral("ANEXA TREI"));
    WriteAll(w + "~$lock.pdf", "lock");
  }
  // The documentation built in the order "3, 1" (2 unticked) into out.
  void Build(TFormGenCP& form, const QString& out, QStringList* offered = nullptr) {
    form.DocFinDialog = [out](const QString&, const QString&) { return out; };
    form.TickDialog = [offered](const QString&, QStringList& names, QList<bool>& ticks, bool showMove) {
      EXPECT_TRUE(showMove);
      if (offered) *offered = names;
      names = {QStringLiteral("3 Anexa.pdf"), QStringLiteral("1 Cerere.pdf"), QStringLiteral("2 Plan.pdf")};
      ticks = {true, true, false};
      return true;
    };
    form.SaveDocFinAction()->trigger();
  }
  QString PageText(const QString& pdf, int page) {
    return Tool("pdftotext", {"-f", QString::number(page), "-l", QString::number(page), pdf, "-"});
  }
};

TEST_F(DocFinFormTest, TickedDocumentsJoinedInTheOrderLeftAndUnsignedWithoutACertificate) {
  TFormGenCP form(files, QStringLiteral("/CP"), work, QString());
  form.show();
  form.FirstActivation();
  // Signing asked for, no certificate chosen: told, built unsigned.
  form.Editor().Options().SignDocFinCP = true;
  form.Editor().Options().PersAut.PersSign.TypeOperSign = documents::tosNoSign;
  const QString out = Path(QStringLiteral("w/Documentatie.pdf"));
  QStringList offered;
  Build(form, out, &offered);
  EXPECT_EQ(offered, (QStringList{"1 Cerere.pdf", "2 Plan.pdf", "3 Anexa.pdf"}));
  ASSERT_TRUE(QFileInfo::exists(out)) << form.Editor().LastError().toStdString();
  EXPECT_EQ(Tool("qpdf", {"--show-npages", out}).trimmed(), QStringLiteral("2"));
  EXPECT_TRUE(PageText(out, 1).contains(QStringLiteral("ANEXA TREI")));
  EXPECT_TRUE(PageText(out, 2).contains(QStringLiteral("CERERE UNU")));
  EXPECT_FALSE(form.Editor().DocFinSigned());
  EXPECT_TRUE(cpSink.errors.join(u'\n').contains(QString::fromUtf8("nu va fi semnată"))) << cpSink.errors.join(u'\n').toStdString();
  form.close();
}

TEST_F(DocFinFormTest, SignedWithTheSurveyorsCertificate) {
  PLOVIT_REQUIRE_TOOL("openssl");
  PLOVIT_REQUIRE_TOOL("pdfsig");
  TFormGenCP form(files, QStringLiteral("/CP"), work, QString());
  form.show();
  form.FirstActivation();
  TGenValueOptVUD& o = form.Editor().Options();
  const QString name = o.PersAut.GetNumePrenumePers(false);
  ASSERT_FALSE(name.isEmpty());
  // A certificate for the surveyor in a PFX file with a password.
  const QString key = Path(QStringLiteral("k.pem")), crt = Path(QStringLiteral("c.pem")), pfx = Path(QStringLiteral("s.pfx"));
  int code = 0;
  const QString req = Tool("openssl", {"req", "-x509", "-newkey", "rsa:2048", "-nodes", "-keyout", key, "-out", crt,
                                      "-days", "30", "-utf8", "-subj", "/CN=" + name}, &code);
  ASSERT_EQ(code, 0) << req.toStdString();
  const QString pack = Tool("openssl", {"pkcs12", "-export", "-inkey", key, "-in", crt, "-out", pfx, "-passout", "pass:parola"}, &code);
  ASSERT_EQ(code, 0) << pack.toStdString();
  o.SignDocFinCP = true;
  o.PersAut.PersSign.TypeOperSign = documents::tosFilePFX;
  o.PersAut.PersSign.FilePFX = pfx;
  o.PersAut.PersSign.CertTextPFX = QStringLiteral("x");
  o.DocsSign.DatePosSignInfo[documents::tdsDocSporadic].TypeSign = documents::tsInvisible;
  ASSERT_TRUE(o.GetSignDocCadCP());
  documents::SetAskPasswordDlg([](const QString&, QString& pw) {
    pw = QStringLiteral("parola");
    return true;
  });
  const QString out = Path(QStringLiteral("w/Documentatie.pdf"));
  Build(form, out);
  ASSERT_TRUE(QFileInfo::exists(out)) << form.Editor().LastError().toStdString() << cpSink.errors.join(u'\n').toStdString();
  EXPECT_TRUE(form.Editor().DocFinSigned()) << cpSink.errors.join(u'\n').toStdString();
  const QString sig = Tool("pdfsig", {out});
  EXPECT_EQ(sig.count(QStringLiteral("Signature #")), 1) << sig.toStdString();
  EXPECT_TRUE(sig.contains(QStringLiteral("Signature is Valid"))) << sig.toStdString();
  EXPECT_EQ(Tool("qpdf", {"--show-npages", out}).trimmed(), QStringLiteral("2"));
  // A wrong password: question 329, No stops before anything is built.
  QFile::remove(out);
  documents::SetAskPasswordDlg([](const QString&, QString& pw) {
    pw = QStringLiteral("gresit");
    return true;
  });
  cpSink.answers = {mrNo};
  cpSink.questions.clear();
  Build(form, out);
  EXPECT_EQ(cpSink.questions.size(), 1);
  EXPECT_FALSE(QFileInfo::exists(out));
  form.close();
}

}  // namespace
}  // namespace plovit::cadastre::gui
