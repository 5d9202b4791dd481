// The update dialog: which package it offers, and installing a package from a
// local HTTP server only when it is the one offered and safe.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCryptographicHash>
#include <QEnterEvent>
#include <QDir>
#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <functional>
#include <memory>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTextBrowser>
#include <QUrl>
#include <QTemporaryDir>

#include <zip.h>

#include "../../common/tests/FakeSink.h"
#include "LangFile.h"
#include "CadWindow.h"
#include "CommonTexts.h"
#include "FisUtil.h"
#include "FrmMsgUpdate.h"
#include "LocalHttpServer.h"
#include "MyIniFis.h"

using namespace plovit;
using namespace plovit::update;
using namespace plovit::update;
using plovit::test::LocalHttpServer;
using plovit::test::WaitFor;

namespace {

QByteArray Zip(const std::vector<std::pair<QByteArray, QByteArray>>& entries) {
  QTemporaryDir d;
  const QByteArray path = QFile::encodeName(d.filePath("p.zip"));
  int err = 0;
  zip_t* z = zip_open(path.constData(), ZIP_CREATE | ZIP_TRUNCATE, &err);
  for (const auto& [name, data] : entries)
    zip_file_add(z, name.constData(), zip_source_buffer(z, data.constData(), zip_uint64_t(data.size()), 0),
                 ZIP_FL_ENC_UTF_8);
  zip_close(z);
  QFile f(QString::fromLocal8Bit(path));
  f.open(QIODevice::ReadOnly);
  return f.readAll();
}

QByteArray ReadAll(const QString& f) {
  QFile file(f);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

void WriteFile(const QString& f, const QByteArray& data) {
  QFile file(f);
  file.open(QIODevice::WriteOnly);
  file.write(data);
}

TUpdateOffer O(const char* ver, const char* cad, const char* minPatch, const char* patch, const char* kit) {
  TUpdateOffer o;
  o.ver_long = ver;
  o.close_cad = cad;
  o.ver_min_patch = minPatch;
  o.dnl_link_patch = patch;
  o.dnl_link_kit = kit;
  return o;
}

QString Sha(const QByteArray& b) { return QCryptographicHash::hash(b, QCryptographicHash::Sha256).toHex(); }

}  // namespace

TEST(FrmMsgUpdate, OfferLayoutAndChosenPackage) {
  struct {
    const char* what;
    TUpdateOffer offer;
    bool newVersion;
    const char* link;
    const char* type;
    bool note;
  } cases[] = {
      {"same version", O("2.1.0.0", "1", "", "http://h/p.zip", "http://h/kit.zip"), false, "http://h/kit.zip", "", false},
      {"patch allowed", O("2.1.0.5", "0", "2.0.0.0", "http://h/p.zip", "http://h/kit.zip"), true, "http://h/p.zip", "Patch version", false},
      {"below patch minimum", O("2.1.0.5", "1", "2.1.0.1", "http://h/p.zip", "http://h/kit.zip"), true, "http://h/kit.zip", "Patch version", true},
      {"patch without minimum", O("3.0.0.0", "", "", "http://h/p.zip", "http://h/kit.zip"), true, "http://h/kit.zip", "Patch version", false},
      {"installer only", O("3.0.0.0", "", "", "", "http://h/kit.zip"), true, "http://h/kit.zip", "Update version", false},
  };
  for (const auto& c : cases) {
    TFormMsgUpdate dlg;
    dlg.SetInstalledVersion("2.1.0.0");
    dlg.SetAllValues(c.offer);
    EXPECT_EQ(dlg.IsNewVersion(), c.newVersion) << c.what;
    EXPECT_EQ(dlg.ChosenLink(), c.link) << c.what;
    EXPECT_EQ(dlg.InstallButton()->isVisibleTo(&dlg), c.newVersion) << c.what;
    if (c.newVersion) {
      EXPECT_EQ(dlg.UpdateTypeLabel()->text(), c.type) << c.what;
      EXPECT_EQ(dlg.NotePanel()->isVisibleTo(&dlg), c.note) << c.what;
    }
  }
}

TEST(FrmMsgUpdate, CtrlUInTheLanguageBoxOffersInstallingWhenUpToDate) {
  TFormMsgUpdate dlg;
  dlg.SetInstalledVersion("2.1.0.0");
  dlg.SetAllValues(O("2.1.0.0", "0", "", "", "http://h/kit.zip"));
  ASSERT_FALSE(dlg.InstallButton()->isVisibleTo(&dlg));
  dlg.ButtonShowNewsClick();
  QKeyEvent plain(QEvent::KeyPress, Qt::Key_U, Qt::NoModifier, "u");
  QCoreApplication::sendEvent(dlg.LanguageCombo(), &plain);
  EXPECT_FALSE(dlg.InstallButton()->isVisibleTo(&dlg));
  QKeyEvent ctrlU(QEvent::KeyPress, Qt::Key_U, Qt::ControlModifier, QString(QChar(21)));
  QCoreApplication::sendEvent(dlg.LanguageCombo(), &ctrlU);
  EXPECT_TRUE(dlg.InstallButton()->isVisibleTo(&dlg));
}

// The what's-new page is offered in the program's language.
TEST(FrmMsgUpdate, WhatsNewLanguageIsTheProgramsLanguage) {
  QTemporaryDir dir;
  frame::TLangFile& lf = frame::LangFile();
  const frame::TLangFile before = lf;
  for (auto [file, index] : {std::pair{"Plovit-romana.lng", 6}, std::pair{"Plovit-english.lng", 1},
                             std::pair{"Plovit-deutsch.lng", 0}, std::pair{"Plovit.lng", 1}}) {
    // The language file named (as the list file names it), not loaded.
    QFile(dir.filePath(file)).open(QIODevice::WriteOnly);
    QFile list(dir.filePath("lang.txt"));
    list.open(QIODevice::WriteOnly);
    list.write(dir.filePath(file).toUtf8() + "\n");
    list.close();
    lf.SetLangFileNameFromIni(list.fileName(), dir.path() + '/', false);
    TFormMsgUpdate fresh;
    fresh.SetInstalledVersion("2.1.0.0");
    fresh.SetAllValues(O("2.2.0.0", "0", "", "", "http://h/kit.zip"));
    EXPECT_EQ(fresh.LanguageCombo()->currentIndex(), index) << file;
    TFormMsgUpdate same;
    same.SetInstalledVersion("2.1.0.0");
    same.SetAllValues(O("2.1.0.0", "0", "", "", "http://h/kit.zip"));
    same.ButtonShowNewsClick();
    EXPECT_EQ(same.LanguageCombo()->currentIndex(), index) << file;
  }
  lf = before;
}

// Records the information messages too (an installed update is confirmed).
struct UpdateSink : test::FakeSink {
  QStringList infos;
  void ShowInfoMsg(const QString& text, bool, bool, bool) override { infos << text; }
};

class UpdateInstall : public ::testing::Test {
 protected:
  QTemporaryDir tmp;
  LocalHttpServer server;
  UpdateSink sink;
  QString prog, downloads;
  void SetUp() override {
    // A bus of the test's own: the CAD windows of other tests stay out.
    qputenv("PLOVIT_BUS_DIR", tmp.filePath("bus").toLocal8Bit());
    CadWndParam = CadMainWnd = 0;
    prog = tmp.filePath("prog/");
    downloads = tmp.filePath("dl/");
    QDir().mkpath(prog + "sub");
    QDir().mkpath(downloads);
    WriteFile(prog + "a.txt", "old a");
    WriteFile(prog + "old.tmp", "obsolete");
    WriteFile(prog + "x1.log", "log");
    WriteFile(prog + "x2.log", "log");
    WriteFile(prog + "Plovit-english.lng", "old en");
    WriteFile(prog + "Plovit-romana.lng", "old ro");
    WriteFile(prog + "settings.ini", "[Keep]\nk=1\n[Old1]\nk=2\n[Old2]\nk=3\n");
    WriteFile(tmp.filePath("outside.txt"), "must stay");
  }
  void TearDown() override { qunsetenv("PLOVIT_BUS_DIR"); }
  TUpdateOffer Offer(const QByteArray& package, const QString& sha) {
    server.bodies["/patch.zip"] = package;
    TUpdateOffer o;
    o.ver_long = "9.0.0.0";
    o.ver_min_patch = "1.0.0.0";
    o.dnl_link_patch = server.Url("/patch.zip");
    o.dnl_link_kit = server.Url("/kit.zip");
    o.chg_ini_file = "settings.ini";
    o.chg_ini_sect = "Old*";
    o.lst_del_files = "old.tmp\n../outside.txt\n*.log\n/etc/hostname";
    o.sha256_patch = sha;
    return o;
  }
  // Runs the install click until the dialog accepts or reports an error.
  bool Install(TFormMsgUpdate& dlg, const TUpdateOffer& offer) {
    dlg.SetProgramFolder(prog);
    dlg.SetProgramFile("Plovit");
    dlg.SetInstalledVersion("2.0.0.0");
    dlg.SetDownloadFolder(downloads);
    dlg.SetAllValues(offer);
    dlg.ButtonInstallClick();
    EXPECT_TRUE(WaitFor([&] { return dlg.result() == QDialog::Accepted || !sink.errors.isEmpty(); }));
    return dlg.result() == QDialog::Accepted;
  }
};

TEST_F(UpdateInstall, MatchingPackageIsUnpackedIntoTheProgramFolder) {
  const QByteArray pkg = Zip({{"a.txt", "new a"}, {"Plovit-romana.lng", "new ro"}, {"new.txt", "dropped"}});
  TFormMsgUpdate dlg;
  ASSERT_TRUE(Install(dlg, Offer(pkg, Sha(pkg).toUpper())));
  EXPECT_TRUE(sink.errors.isEmpty()) << sink.errors.join("|").toStdString();
  EXPECT_EQ(ReadAll(prog + "a.txt"), "new a");
  EXPECT_EQ(ReadAll(prog + "Plovit-romana.lng"), "new ro");
  EXPECT_FALSE(QFile::exists(prog + "Plovit-english.lng"));
  EXPECT_FALSE(QFile::exists(prog + "new.txt"));  // a patch replaces installed files only
  EXPECT_FALSE(QFile::exists(prog + "old.tmp"));
  EXPECT_FALSE(QFile::exists(prog + "x1.log"));
  EXPECT_FALSE(QFile::exists(prog + "x2.log"));
  EXPECT_EQ(ReadAll(tmp.filePath("outside.txt")), "must stay");  // the delete list stays inside
  QStringList sections;
  IniGetSectionsLike(prog + "settings.ini", "*", sections);
  EXPECT_EQ(sections, QStringList{"Keep"});
  EXPECT_FALSE(QFile::exists(dlg.DownloadFile()));  // the patch archive is removed
  EXPECT_FALSE(UpdateRestartFlag);
  EXPECT_EQ(sink.infos, QStringList{frame::UpdateTexts().at(frame::utInstalled)});  // the user is told
}

// The settings file and the files to delete the offer names stay inside the
// program folder: a settings file that is a link to one outside, and a
// linked folder leading out, are refused and said; the package installs.
TEST_F(UpdateInstall, OfferedNamesDoNotFollowALinkOutOfTheProgramFolder) {
  const QString outsideIni = tmp.filePath("user.ini");
  WriteFile(outsideIni, "[Old1]\nk=2\n[Keep]\nk=1\n");
  QFile::remove(prog + "settings.ini");
  ASSERT_TRUE(QFile::link(outsideIni, prog + "settings.ini"));
  ASSERT_TRUE(QFile::link(tmp.path(), prog + "up"));
  const QByteArray pkg = Zip({{"a.txt", "new a"}});
  TUpdateOffer o = Offer(pkg, Sha(pkg));
  o.lst_del_files = "up/outside.txt\nold.tmp";
  TFormMsgUpdate dlg;
  testing::internal::CaptureStderr();
  const bool installed = Install(dlg, o);
  const std::string err = testing::internal::GetCapturedStderr();
  ASSERT_TRUE(installed) << sink.errors.join("|").toStdString();
  EXPECT_EQ(ReadAll(outsideIni), "[Old1]\nk=2\n[Keep]\nk=1\n");
  EXPECT_EQ(ReadAll(tmp.filePath("outside.txt")), "must stay");
  EXPECT_FALSE(QFile::exists(prog + "old.tmp"));
  EXPECT_EQ(ReadAll(prog + "a.txt"), "new a");
  EXPECT_NE(err.find("\"settings.ini\" is refused"), std::string::npos) << err;
  EXPECT_NE(err.find("\"up/outside.txt\" is refused"), std::string::npos) << err;
}

// The offer as read keeps only names inside the program folder; each other
// name is said on stderr, and a refused settings file takes its section,
// key and value with it.
TEST(FrmMsgUpdate, OfferedNamesOutsideTheProgramFolderAreRefusedAndSaid) {
  const QByteArray text =
      "ver_long=9.0.0.0\n"
      "lst_del_files=old.tmp\\n/etc/passwd\\n../x.dll\\nsub/../../y\\nC:\\Windows\\z\\n\\\\srv\\share\\n"
      "a//b\\n./c\\nsub\\ok.dll\\n*.log\\nsub/\\n\\n\n"
      "chg_ini_file=../Plovit.ini\nchg_ini_sect=General\nchg_ini_ident=k\nchg_ini_new_val=v\n";
  TUpdateOffer o;
  testing::internal::CaptureStderr();
  ASSERT_TRUE(ParseUpdateOffer(text, o));
  const std::string err = testing::internal::GetCapturedStderr();
  EXPECT_EQ(o.lst_del_files.split('\n'), (QStringList{"old.tmp", "sub\\ok.dll", "*.log"}));
  EXPECT_TRUE(o.chg_ini_file.isEmpty());
  EXPECT_TRUE(o.chg_ini_sect.isEmpty() && o.chg_ini_ident.isEmpty() && o.chg_ini_new_val.isEmpty());
  for (const char* refused : {"/etc/passwd", "../x.dll", "sub/../../y", "C:\\Windows\\z", "a//b", "./c", "sub/",
                              "../Plovit.ini"})
    EXPECT_NE(err.find(std::string("\"") + refused + "\" is refused"), std::string::npos) << refused << "\n" << err;
  o = {};
  ASSERT_TRUE(ParseUpdateOffer("ver_long=1\nchg_ini_file=sub\\Plovit.ini\nchg_ini_sect=S\n", o));
  EXPECT_EQ(o.chg_ini_file, "sub\\Plovit.ini");
  EXPECT_EQ(o.chg_ini_sect, "S");
}

TEST_F(UpdateInstall, WrongChecksumOrUnsafePackageChangesNothing) {
  const QByteArray good = Zip({{"a.txt", "new a"}, {"Plovit-romana.lng", "new ro"}});
  const QByteArray evil = Zip({{"a.txt", "new a"}, {"../evil", "x"}});
  struct {
    const char* what;
    QByteArray package;
    QString sha;
  } cases[] = {{"wrong checksum", good, Sha("something else")},
               {"no checksum", good, ""},
               {"parent entry", evil, Sha(evil)}};
  for (const auto& c : cases) {
    sink.errors.clear();
    TFormMsgUpdate dlg;
    EXPECT_FALSE(Install(dlg, Offer(c.package, c.sha))) << c.what;
    ASSERT_EQ(sink.errors.size(), 1) << c.what;
    EXPECT_EQ(ReadAll(prog + "a.txt"), "old a") << c.what;
    EXPECT_EQ(ReadAll(prog + "Plovit-english.lng"), "old en") << c.what;
    EXPECT_TRUE(QFile::exists(prog + "old.tmp")) << c.what;
    EXPECT_FALSE(QFile::exists(tmp.filePath("evil"))) << c.what;
    EXPECT_FALSE(QFile::exists(dlg.DownloadFile())) << c.what;  // a refused package is removed
    EXPECT_TRUE(dlg.InstallButton()->isEnabled());
  }
}

TEST_F(UpdateInstall, FailedDownloadReportsAndClosingDuringDownloadCancels) {
  TUpdateOffer o = Offer("x", Sha("x"));
  o.dnl_link_patch = server.Url("/missing.zip");
  TFormMsgUpdate dlg;
  EXPECT_FALSE(Install(dlg, o));
  EXPECT_EQ(sink.errors, QStringList{"Error downloading the installation file!"});
  EXPECT_TRUE(dlg.InstallButton()->isEnabled());

  o.dnl_link_patch = server.Url("/slow");
  auto dlg2 = std::make_unique<TFormMsgUpdate>();
  dlg2->SetDownloadFolder(downloads);
  dlg2->SetInstalledVersion("2.0.0.0");
  dlg2->SetAllValues(o);
  dlg2->ButtonInstallClick();
  ASSERT_TRUE(WaitFor([&] { return QFileInfo(dlg2->DownloadFile()).size() > 2048; }));
  dlg2->reject();
  EXPECT_FALSE(dlg2->Downloading());
  EXPECT_FALSE(QFile::exists(dlg2->DownloadFile()));  // the incomplete file goes
}

// While a download runs the program shows the hourglass, except over Close,
// which stops it: there the pointer is the plain arrow.
TEST_F(UpdateInstall, ThePointerOverCloseIsTheArrowWhileDownloading) {
  TUpdateOffer o = Offer("x", Sha("x"));
  o.dnl_link_patch = server.Url("/slow");
  TFormMsgUpdate dlg;
  dlg.SetDownloadFolder(downloads);
  dlg.SetInstalledVersion("2.0.0.0");
  dlg.SetAllValues(o);
  auto* close = dlg.findChild<QPushButton*>(QStringLiteral("ButtonClose"));
  ASSERT_TRUE(close);
  const auto pointer = [] {
    return QApplication::overrideCursor() ? QApplication::overrideCursor()->shape() : Qt::ArrowCursor;
  };
  const auto hover = [close](bool in) {
    if (in) {
      QEnterEvent e(QPointF(2, 2), QPointF(2, 2), close->mapToGlobal(QPointF(2, 2)));
      QApplication::sendEvent(close, &e);
    } else {
      QEvent e(QEvent::Leave);
      QApplication::sendEvent(close, &e);
    }
  };
  dlg.ButtonInstallClick();
  ASSERT_TRUE(WaitFor([&] { return QFileInfo(dlg.DownloadFile()).size() > 0; }));
  EXPECT_EQ(pointer(), Qt::WaitCursor);
  hover(true);
  EXPECT_EQ(pointer(), Qt::ArrowCursor);
  hover(false);
  EXPECT_EQ(pointer(), Qt::WaitCursor);
  hover(true);
  dlg.reject();
  hover(false);  // no download any more: the arrow stays
  EXPECT_EQ(pointer(), Qt::ArrowCursor);
  EXPECT_FALSE(QApplication::overrideCursor());
}

// The package's LISP file learns the program's path and the CAD loads it.
TEST_F(UpdateInstall, LispFileOfThePackageIsLoadedInTheCad) {
  WriteFile(prog + "Plovit.lsp", "(defun old ())");
  auto cad = BusWindow::Register(kCadHostWindowClass, "BricsCAD V24 - [plan.dwg]");
  ASSERT_NE(cad, nullptr);
  QStringList got;
  cad->SetHandler([&](const CopyDataMessage& m) -> qint64 {
    if (m.code == 1) got << m.text;
    return 1;
  });
  const QByteArray pkg = Zip({{"a.txt", "new a"}, {"Plovit.lsp", "(defun new ())\r\n"}});
  TFormMsgUpdate dlg;
  ASSERT_TRUE(Install(dlg, Offer(pkg, Sha(pkg))));
  EXPECT_EQ(dlg.LispFile(), "Plovit.lsp");
  EXPECT_EQ(ReadAll(prog + "Plovit.lsp"), "(SETQ DEXE\"" + prog.toUtf8() + "Plovit\")(defun new ())\r\n");
  EXPECT_EQ(got, (QStringList{QString(3, QChar(27)), "(load \"" + prog + "Plovit.lsp\") "}));
}

// With no installer on this system a full package is a ZIP archive too;
// anything else is refused with a message that says so.
TEST_F(UpdateInstall, FullPackageThatIsNoZipIsNamedAsSuch) {
  const QByteArray exe = "MZ\x90\x00 an installer program";
  TUpdateOffer o = Offer("", "");
  o.dnl_link_patch.clear();
  o.dnl_link_kit = server.Url("/Plovit-setup.exe");
  o.sha256_kit = Sha(exe);
  server.bodies["/Plovit-setup.exe"] = exe;
  TFormMsgUpdate dlg;
  EXPECT_FALSE(Install(dlg, o));
  EXPECT_EQ(sink.errors, QStringList{"The downloaded package „Plovit-setup.exe” is not a ZIP archive; nothing was installed!"});
  EXPECT_EQ(ReadAll(prog + "a.txt"), "old a");
  EXPECT_TRUE(QFile::exists(prog + "old.tmp"));
  EXPECT_FALSE(QFile::exists(dlg.DownloadFile()));

  // A damaged ZIP archive keeps the message of a package that cannot be unpacked.
  sink.errors.clear();
  QByteArray broken = Zip({{"a.txt", QByteArray(4000, 'x')}});
  broken.truncate(broken.size() / 2);
  o.sha256_kit = Sha(broken);
  server.bodies["/Plovit-setup.exe"] = broken;
  TFormMsgUpdate dlg2;
  EXPECT_FALSE(Install(dlg2, o));
  EXPECT_EQ(sink.errors, QStringList{frame::UpdateTexts().at(frame::utErrOverwrite)});
}

// Before a full package, an open CAD window is to be closed: the user is
// asked until no CAD window is found, and any answer but Yes stops.
TEST_F(UpdateInstall, OpenCadWindowIsQuestionedBeforeAFullPackage) {
  auto cad = BusWindow::Register(kCadHostWindowClass, "ZwCAD 2024 - [plan.dwg]");
  ASSERT_NE(cad, nullptr);
  const QString keep = frame::CommonTexts().UpdateCloseCad;
  frame::CommonTexts().UpdateCloseCad = "An open ... program window was found. Go on?";
  TUpdateOffer o = Offer("", "");
  o.close_cad = "1";
  o.dnl_link_patch.clear();

  TFormMsgUpdate dlg;
  dlg.SetDownloadFolder(downloads);
  dlg.SetInstalledVersion("2.0.0.0");
  dlg.SetAllValues(o);
  sink.answers = {mrYes, mrNo};  // Yes: asked again while the window is open
  dlg.ButtonInstallClick();
  EXPECT_EQ(sink.questions, (QStringList{"An open ZwCAD program window was found. Go on?",
                                         "An open ZwCAD program window was found. Go on?"}));
  EXPECT_FALSE(dlg.Downloading());
  EXPECT_TRUE(dlg.DownloadFile().isEmpty());
  EXPECT_EQ(CadMainWnd, cad->Handle());

  // A patch asks nothing.
  sink.questions.clear();
  TFormMsgUpdate patch;
  patch.SetDownloadFolder(downloads);
  patch.SetInstalledVersion("2.0.0.0");
  TUpdateOffer p = Offer("", "");
  p.close_cad = "1";
  patch.SetAllValues(p);
  patch.ButtonInstallClick();
  EXPECT_TRUE(sink.questions.isEmpty());
  EXPECT_FALSE(patch.DownloadFile().isEmpty());
  patch.reject();
  // With no folder chosen a patch goes to the run's private folder, not /tmp.
  TFormMsgUpdate own;
  own.SetInstalledVersion("2.0.0.0");
  own.SetAllValues(p);
  own.ButtonInstallClick();
  EXPECT_FALSE(GetTempDir(QString()).isEmpty());
  EXPECT_TRUE(own.DownloadFile().startsWith(GetTempDir(QString()))) << own.DownloadFile().toStdString();
  own.reject();

  // No CAD window: the download starts without a question.
  cad.reset();
  TFormMsgUpdate kit;
  kit.SetDownloadFolder(downloads);
  kit.SetInstalledVersion("2.0.0.0");
  kit.SetAllValues(o);
  kit.ButtonInstallClick();
  EXPECT_TRUE(sink.questions.isEmpty());
  EXPECT_FALSE(kit.DownloadFile().isEmpty());
  kit.reject();
  frame::CommonTexts().UpdateCloseCad = keep;
}

TEST(FrmMsgUpdate, OfferFromTheServiceIsParsed) {
  LocalHttpServer server;
  server.bodies["/offer"] =
      "ver_long=3.1.0.2\r\nrec_date=17.12.2026\ndnl_link_patch=http://h/p.zip\n"
      "lst_del_files=a.txt\\nsub/*.tmp\nsha256_patch=ABC\nunknown=1\n";
  TUpdateOffer o;
  ASSERT_TRUE(QueryUpdateOffer(server.Url("/offer"), o));
  EXPECT_EQ(o.ver_long, "3.1.0.2");
  EXPECT_EQ(o.rec_date, "17.12.2026");
  EXPECT_EQ(o.dnl_link_patch, "http://h/p.zip");
  EXPECT_EQ(o.lst_del_files, "a.txt\nsub/*.tmp");
  EXPECT_EQ(o.sha256_patch, "ABC");
  EXPECT_FALSE(QueryUpdateOffer(server.Url("/none"), o));
  server.bodies["/empty"] = "rec_date=1\n";
  EXPECT_FALSE(QueryUpdateOffer(server.Url("/empty"), o));  // no version, no offer
}

// Nothing offered, or a newer version without a download: the dialog says the
// program is up to date and shows no Install button.
TEST(FrmMsgUpdate, NothingToInstallShowsUpToDateWithoutInstall) {
  for (const bool newerWithoutLinks : {false, true}) {
    TFormMsgUpdate dlg;
    dlg.SetInstalledVersion("2.0.0.0");
    TUpdateOffer o;
    if (newerWithoutLinks) o.ver_long = "3.0.0.0";
    dlg.SetAllValues(o);
    dlg.show();
    EXPECT_FALSE(dlg.InstallButton()->isVisible()) << newerWithoutLinks;
    bool saysLatest = false;
    for (QLabel* l : dlg.findChildren<QLabel*>())
      if (l->isVisible() && l->text().contains("latest", Qt::CaseInsensitive)) saysLatest = true;
    EXPECT_TRUE(saysLatest) << newerWithoutLinks;
    // Neither the setting of the checks nor the rows of a new version; the
    // what's-new button adds its title and language list, not those rows.
    const auto shown = [&](const char* name) {
      QWidget* w = dlg.findChild<QWidget*>(QLatin1String(name));
      return w && w->isVisible();
    };
    EXPECT_FALSE(shown("PanelSet"));
    EXPECT_EQ(dlg.focusWidget(), dlg.findChild<QWidget*>(QStringLiteral("ButtonClose")));
    dlg.ButtonShowNewsClick();
    EXPECT_TRUE(shown("ComboBoxLang"));
    EXPECT_TRUE(shown("LabelWN"));
    for (const char* row : {"LabelNV", "LabelNewVer", "LabelRD", "LabelRelDate", "LabelUT", "LabelUpdType", "PanelSet"})
      EXPECT_FALSE(shown(row)) << row;
    dlg.reject();
  }
  TFormMsgUpdate offer;
  offer.SetInstalledVersion("2.0.0.0");
  offer.SetAllValues(O("2.1.0.0", "0", "", "", "http://h/kit.zip"));
  offer.show();
  for (const char* row : {"PanelSet", "LabelNV", "LabelNewVer", "ComboBoxLang"})
    EXPECT_TRUE(offer.findChild<QWidget*>(QLatin1String(row))->isVisible()) << row;
  offer.reject();
}

// The what's-new page of the chosen language shows in the dialog, read from
// the update host; another language reads its own page; a page that is not
// there says so; the page's links open in the user's browser, resolved
// against the page, and a local file named by a link is not opened.
TEST(FrmMsgUpdate, WhatsNewPageShowsInTheDialogAndItsLinksOpenOutside) {
  LocalHttpServer server;
  const QString before = UpdateWhatsNewTemplate;
  UpdateWhatsNewTemplate = server.Url("/download/.../whats_new_....htm");
  {
    TFormMsgUpdate dlg;
    dlg.SetInstalledVersion("2.1.0.0");
    QList<QUrl> opened;
    dlg.OpenExternal = [&](const QUrl& u) { opened << u; };
    dlg.SetAllValues(O("2.2.0.0", "0", "", "", "http://h/kit.zip"));
    const QString page = dlg.WhatsNewUrl();
    ASSERT_FALSE(page.isEmpty());
    const QByteArray path = QUrl(page).path().toUtf8();
    server.bodies[path] =
        "<html><head><meta charset=\"utf-8\"></head><body><h1>Noutăţi în 2.2</h1>"
        "<p><a href=\"notes.htm\">note</a> <a href=\"https://example.org/x\">x</a>"
        " <a href=\"file:///etc/passwd\">f</a></p></body></html>";
    ASSERT_TRUE(WaitFor([&] { return !dlg.PageLoading(); }));
    EXPECT_TRUE(dlg.PageView()->isVisibleTo(&dlg));
    EXPECT_TRUE(dlg.PageView()->toPlainText().contains(QStringLiteral("Noutăţi în 2.2")))
        << dlg.PageView()->toPlainText().toStdString();
    for (const char* link : {"notes.htm", "https://example.org/x", "file:///etc/passwd"})
      emit dlg.PageView()->anchorClicked(QUrl(QString::fromLatin1(link)));
    ASSERT_EQ(opened.size(), 2);
    EXPECT_EQ(opened[0], QUrl(page).resolved(QUrl("notes.htm")));
    EXPECT_EQ(opened[1], QUrl("https://example.org/x"));
    EXPECT_FALSE(dlg.PageView()->toPlainText().isEmpty());
    // Another language has no page on the host: the view says why instead.
    const bool ro = dlg.LanguageCombo()->currentIndex() == 6;
    dlg.LanguageCombo()->setCurrentIndex(ro ? 0 : 6);
    EXPECT_TRUE(dlg.WhatsNewUrl().endsWith(ro ? "whats_new_de.htm" : "whats_new_ro.htm")) << dlg.WhatsNewUrl().toStdString();
    EXPECT_TRUE(dlg.PageLoading());
    ASSERT_TRUE(WaitFor([&] { return !dlg.PageLoading(); }));
    EXPECT_FALSE(dlg.PageView()->toPlainText().contains(QStringLiteral("Noutăţi")));
    EXPECT_FALSE(dlg.PageView()->toPlainText().isEmpty());
  }
  // Up to date, the page shows only once asked for.
  {
    TFormMsgUpdate dlg;
    dlg.SetInstalledVersion("2.1.0.0");
    dlg.SetAllValues(O("2.1.0.0", "0", "", "", "http://h/kit.zip"));
    EXPECT_FALSE(dlg.PageView()->isVisibleTo(&dlg));
    dlg.ButtonShowNewsClick();
    EXPECT_TRUE(dlg.PageView()->isVisibleTo(&dlg));
    EXPECT_TRUE(dlg.PageLoading());
  }
  UpdateWhatsNewTemplate = before;
}

// The dialog's controls in each state it takes: up to date, its news shown,
// a newer version offered, a download under way and stopped, the periodic
// check switched off.
TEST_F(UpdateInstall, TheControlsFollowTheOfferAndTheDownload) {
  TUpdateOffer slow = Offer("x", Sha("x"));
  slow.dnl_link_patch = server.Url("/slow");
  // Each offer goes to a dialog of its own, as each check opens one.
  auto dlg = std::make_unique<TFormMsgUpdate>();
  const auto fresh = [&] {
    dlg = std::make_unique<TFormMsgUpdate>();
    dlg->SetDownloadFolder(downloads);
    dlg->SetProgramFolder(prog);
  };
  const auto w = [&](const char* name) {
    auto* c = dlg->findChild<QWidget*>(QLatin1String(name));
    EXPECT_TRUE(c) << name;
    return c;
  };
  const auto check = [&](const char* name) { return dlg->findChild<QCheckBox*>(QLatin1String(name)); };
  struct State {
    const char* name;
    std::function<void()> set;
    // install shown, enabled; news button shown; page, settings, languages shown; progress shown; days enabled
    bool on[8];
  } states[] = {
      {"up to date", [&] {
         fresh();
         dlg->SetInstalledVersion("9.0.0.0");
         dlg->SetAllValues(slow);
       },
       {false, true, true, false, false, false, false, true}},
      {"up to date, the news shown", [&] { dlg->ButtonShowNewsClick(); },
       {false, true, false, true, false, true, false, true}},
      {"a newer version", [&] {
         fresh();
         dlg->SetInstalledVersion("2.0.0.0");
         dlg->SetAllValues(slow);
       },
       {true, true, false, true, true, true, false, true}},
      {"the periodic check off", [&] { check("CheckBoxCD")->setChecked(false); },
       {true, true, false, true, true, true, false, false}},
      {"downloading", [&] {
         check("CheckBoxCD")->setChecked(true);
         dlg->ButtonInstallClick();
         ASSERT_TRUE(WaitFor([&] { return QFileInfo(dlg->DownloadFile()).size() > 0; }));
       },
       {true, false, false, true, true, true, true, true}},
      {"the download stopped by closing", [&] { dlg->reject(); }, {true, true, false, true, true, true, false, true}},
  };
  for (State& s : states) {
    SCOPED_TRACE(s.name);
    s.set();
    const std::vector<bool> now{w("ButtonInstall")->isVisibleTo(dlg.get()), w("ButtonInstall")->isEnabled(),
                                w("ButtonShowNews")->isVisibleTo(dlg.get()), w("PanelWebBrowser")->isVisibleTo(dlg.get()),
                                w("PanelSet")->isVisibleTo(dlg.get()),       w("ComboBoxLang")->isVisibleTo(dlg.get()),
                                w("PanelAct")->isVisibleTo(dlg.get()),       w("SpinEditStepDays")->isEnabled() &&
                                                                             w("LabelCDum")->isEnabled()};
    EXPECT_EQ(now, std::vector<bool>(s.on, s.on + 8));
  }
  EXPECT_FALSE(dlg->Downloading());
}
