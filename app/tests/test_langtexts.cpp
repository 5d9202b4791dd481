// Shared texts read from the language file at start-up, the fifth message
// block, the language index of a file name and the help files.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include "../../common/tests/FakeSink.h"
#include "CommonTexts.h"
#include "FisUtil.h"
#include "FormAboutBox.h"
#include "FrmDlgCheckGridItem.h"
#include "FrmDlgCheckItem.h"
#include "FrmDlgSelItem.h"
#include "FrmFindReplace.h"
#include "FrmMsgCont.h"
#include "LangFile.h"
#include "LangLine.h"
#include "LangTexts.h"
#include "MsgBoxes.h"
#include "MsgSink.h"
#include "PlovCfgFile.h"
#include "PlovitTest.h"
#include "ProcDataModule.h"
#include "RtfToPdf.h"
#include "FrmRenFiles.h"
#include "Imobil.h"
#include "MsgVUD.h"
#include "RunRenameFiles.h"
#include "FrmMsgUpdate.h"
#include "VarGen.h"
#include "WorkFileFormat.h"

using namespace plovit::frame;
using plovit::frame::CommonTexts;

namespace {

QString WriteUtf16(const QString& path, const QStringList& lines) {
  QFile f(path);
  f.open(QIODevice::WriteOnly);
  f.write("\xFF\xFE", 2);
  const QString text = lines.join("\r\n") + "\r\n";
  f.write(reinterpret_cast<const char*>(text.utf16()), text.size() * 2);
  return path;
}

QString U(const char* s) { return QString::fromUtf8(s); }

}  // namespace

// The built language files fill the shared texts of the other units.
TEST(LangTexts, BuiltFilesFillTheSharedTexts) {
  const struct {
    const char* file;
    const char* yes;
    const char* errorCaption;
    const char* findCaption;
    const char* overwrite;
    const char* scaleAttribute;
    const char* numbersLayer;
    const char* gridOpenFilter;
    const char* updateTitle;
    const char* pickCheckAll;
    const char* pickCancel;
  } cases[] = {
      {"Plovit-english.lng", "Yes", "Error", "Find text", "File „...” exists. Overwrite?", "SCALE",
       "PCT,Y,0_pnt_number,7,Y,Y",
       "Text files (*.txt)|*.txt|Coordinate files (*.coo)|*.coo|CSV files (*.csv)|*.csv|XML files (*.xml)|*.xml|"
       "All files (*.*)|*.*", "Check for Updates", "Check all", "Cancel"},
      {"Plovit-romana.lng", "Da", "Eroare", "Caută text", "Fişierul „...” există. Îl suprascrieţi?", "SCARA",
       "PCT,Y,0_pnt_numere,7,Y,Y",
       "Fişiere text (*.txt)|*.txt|Fişiere de coordonate (*.coo)|*.coo|Fişiere CSV (*.csv)|*.csv|"
       "Fişiere XML (*.xml)|*.xml|Toate fişierele (*.*)|*.*", "Verificare actualizări", "Bifaţi totul", "Renunţaţi"},
  };
  const QString renameDefault = plovit::TxtInUse[3];
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    plovit::frame::LangFile().LoadLangFromFile(plovit::test::BinDir() + '/' + c.file);
    ASSERT_GT(plovit::frame::LangFile().LineCount(), 1000);
    plovit::frame::LoadCommonLangTexts();
    const auto& mb = plovit::ui::MsgTexts();
    EXPECT_EQ(mb.Buttons[plovit::ui::mbYes], U(c.yes));
    EXPECT_EQ(plovit::ui::MsgContTexts().Yes, U(c.yes));
    EXPECT_EQ(mb.Captions[plovit::ui::mtError], U(c.errorCaption));
    EXPECT_EQ(plovit::ui::FindReplaceTexts().FindCaption, U(c.findCaption));
    EXPECT_EQ(plovit::TxtOverwritePrompt, U(c.overwrite));
    EXPECT_EQ(plovit::frame::CfgLangDefaults().ScaleAttribute, U(c.scaleAttribute));
    EXPECT_EQ(plovit::frame::CfgLangDefaults().PointLayers[2], U(c.numbersLayer));
    EXPECT_EQ(CommonTexts().GridOpenFilter, U(c.gridOpenFilter));
    // The save-failure text of both message units, with its second paragraph.
    EXPECT_EQ(mb.SaveFileError, plovit::TxtErrSaveFile);
    EXPECT_TRUE(mb.SaveFileError.contains("\r\n"));
    // Commas of a filter with several patterns become ";".
    EXPECT_TRUE(CommonTexts().Line(190).endsWith("|*.shx;*.shp|")) << CommonTexts().Line(190).toStdString();
    // Rename keeps its English question; the open question comes from the file.
    EXPECT_EQ(plovit::TxtInUse[3], renameDefault);
    EXPECT_TRUE(plovit::TxtInUse[0].contains("\r\n"));
    EXPECT_EQ(plovit::frame::GridMenuTexts().at(19), plovit::frame::LangFile().GetLangCapt(149));
    EXPECT_EQ(plovit::frame::UpdateTexts().at(plovit::frame::utErrOverwrite), plovit::frame::LangFile().GetTxtMsgErr(201));
    // The update dialog's block: its title is the first line after 114, the
    // two kinds share line 121, the last text is line 128.
    const QStringList& up = plovit::frame::UpdateTexts();
    EXPECT_EQ(up.at(plovit::frame::utTitle), plovit::frame::LangFile().GetLangCapt(115));
    EXPECT_EQ(up.at(plovit::frame::utPatchVersion), plovit::frame::LangFile().GetLangHint(121));
    EXPECT_EQ(up.at(plovit::frame::utInstallUpdate), plovit::frame::LangFile().GetLangCapt(128));
    EXPECT_EQ(up.at(plovit::frame::utTitle), U(c.updateTitle));
    // The pick lists speak the interface's language.
    EXPECT_EQ(plovit::ui::DlgCheckItemTexts().CheckAll, U(c.pickCheckAll));
    EXPECT_EQ(plovit::ui::DlgCheckGridItemTexts().CheckAll, U(c.pickCheckAll));
    for (const QString& t : {plovit::ui::DlgCheckItemTexts().Cancel, plovit::ui::DlgSelItemTexts().Cancel,
                             plovit::ui::DlgCheckGridItemTexts().Cancel})
      EXPECT_EQ(t, U(c.pickCancel));
  }
}

// The "Apply for all" box, the update dialog's refusals and confirmation, and
// the error title of the formless actions (which load no language file)
// follow the language file.
TEST(LangTexts, ApplyForAllUpdateTextsAndTheErrorTitleOfFormlessActions) {
  const struct {
    const char* file;
    const char* applyForAll;
    const char* errorCaption;
    const char* installed;
  } cases[] = {{"Plovit-english.lng", "Apply for all", "Error", "The update was installed."},
               {"Plovit-romana.lng", "Aplică pentru toate", "Eroare", "Actualizarea a fost instalată."}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    const QString lng = plovit::test::BinDir() + '/' + c.file;
    plovit::ui::MsgTexts().Captions[plovit::ui::mtError] = "Error";
    plovit::frame::TLangFile& lf = plovit::frame::LangFile();
    lf = plovit::frame::TLangFile();
    // Named, not loaded, as DGE and TCO start (the name from a one-line list file).
    QTemporaryDir dir;
    QFile list(dir.filePath("lang.txt"));
    ASSERT_TRUE(list.open(QIODevice::WriteOnly));
    list.write(lng.toUtf8() + "\n");
    list.close();
    lf.SetLangFileNameFromIni(list.fileName(), dir.path() + '/', false);
    ASSERT_EQ(lf.FileName(), QFileInfo(lng).absoluteFilePath());
    ASSERT_FALSE(lf.Loaded());
    plovit::frame::LoadErrorCaptionOnly();
    EXPECT_EQ(plovit::ui::MsgTexts().Captions[plovit::ui::mtError], U(c.errorCaption));
    EXPECT_FALSE(lf.Loaded());
    lf.LoadLangFromFile(lng);
    plovit::frame::LoadCommonLangTexts();
    EXPECT_EQ(plovit::ui::MsgContTexts().ApplyForAll, U(c.applyForAll));
    const QStringList& up = plovit::frame::UpdateTexts();
    EXPECT_EQ(up.at(plovit::frame::utErrChecksum), lf.GetTxtMsgErr(208));
    EXPECT_EQ(up.at(plovit::frame::utErrNotZip), lf.GetTxtMsgErr(209));
    EXPECT_TRUE(up.at(plovit::frame::utErrNotZip).contains("ZIP"));
    EXPECT_EQ(up.at(plovit::frame::utInstalled), U(c.installed));
    EXPECT_TRUE(up.at(plovit::frame::utInstalledRestart).startsWith(U(c.installed)));
  }
}

// Lines read literally: an empty line empties its text, an empty hint of the
// cartouche line keeps the place "4", an empty layer line keeps its default.
TEST(LangTexts, EmptyLinesAndLanguageDefaults) {
  QTemporaryDir dir;
  QStringList lines(1180, QString());
  lines[12] = "Oui;X";
  lines[178] = "";
  lines[1135 + 3] = "Point ... from ...;X";
  lines[1167] = "lay1";
  lines[1171] = "OBJ_BLK";
  lines[1172] = "P.dwg;ATTR";
  lines[1173] = "Cart.dwg";
  lines[1175] = "PCT,Y,z,5,N,Y";
  plovit::frame::LangFile().LoadLangFromFile(WriteUtf16(dir.filePath("x-english.lng"), lines));
  plovit::frame::CfgLangDefaults() = plovit::frame::TCfgLangDefaults();
  plovit::frame::LoadCommonLangTexts();
  EXPECT_EQ(plovit::ui::MsgTexts().Buttons[plovit::ui::mbNo], "Oui");
  EXPECT_EQ(plovit::ui::FindReplaceTexts().FindCaption, "");
  const plovit::frame::TCfgLangDefaults& d = plovit::frame::CfgLangDefaults();
  // Lines 1167 to 1171 are messages and the attribute block, no layers kept.
  EXPECT_EQ(d.TineLay[0], "");
  EXPECT_EQ(d.TineLay[4], "");
  EXPECT_EQ(d.ObjectAttributeBlock, "OBJ_BLK");
  EXPECT_EQ(d.PointBlock, "P.dwg");
  EXPECT_EQ(d.ScaleAttribute, "ATTR");
  EXPECT_EQ(d.CartoucheBlock, "Cart.dwg");
  EXPECT_EQ(d.CartouchePlace, QLatin1Char('4'));
  EXPECT_EQ(d.PointLayers[0], plovit::DefaultPointLayers[0]);
  EXPECT_EQ(d.PointLayers[1], "PCT,Y,z,5,N,Y");

  // The configuration takes them as initial values and for an empty point block.
  plovit::frame::TPlovCfgFile cfg(dir.path());
  EXPECT_EQ(cfg.Text("CfgFile", "TineLay1"), "");
  EXPECT_EQ(cfg.Text("CfgPlanse", "AtribScPlan"), "ATTR");
  EXPECT_EQ(cfg.Text("CfgPlanse", "BlkAtribObj"), "OBJ_BLK");
  cfg.ParseCfgLines({"", "", "", "", "", "", "", "1,0,5,1,,"});
  EXPECT_EQ(cfg.Text("CfgPuncte", "DenBloc"), "P.dwg");

  // The fifth block: message 903 on line 1138, two added texts in order.
  EXPECT_EQ(plovit::frame::GetLangMsg900(903, "12", "P5"), "Point 12 from P5");
  EXPECT_EQ(plovit::frame::GetLangMsg900(903, "12"), "Point 12 from ...");
  plovit::frame::CfgLangDefaults() = plovit::frame::TCfgLangDefaults();
}

TEST(LangTexts, LanguageIndexOfFileName) {
  const struct {
    const char* name;
    int index;
  } cases[] = {{"/x/PLOVIT-ITALIANO.lng", 3}, {"Plovit-français.lng", 5}, {"Plovit-it.lng", 1},
               {"Plovit-română.lng", 6},      {"plovit-german.LNG", 0},   {"Plovit-portugese.lng", 4},
               {"Plovit-español.lng", 2},     {"Plovit-english.lng.bak", 1}};
  for (const auto& c : cases) EXPECT_EQ(plovit::frame::LangIndexFromLngName(U(c.name)), c.index) << c.name;
}

TEST(LangTexts, HelpFiles) {
  QTemporaryDir dir;
  const QString lng = dir.filePath("Plovit-romana.lng");
  // No Romanian help: the language file's own name with ".chm".
  EXPECT_EQ(plovit::frame::GetRomanianChmFile(lng), dir.filePath("Plovit-romana.chm"));
  WriteUtf16(dir.filePath("PLV-rom.chm"), {});
  EXPECT_EQ(plovit::frame::GetRomanianChmFile(lng), dir.filePath("PLV-rom.chm"));
  WriteUtf16(dir.filePath("Plovit-română.chm"), {});
  EXPECT_EQ(plovit::frame::GetRomanianChmFile(lng), dir.filePath(U("Plovit-română.chm")));

  // The help of the language, else the default language's beside it.
  plovit::frame::TLangFile lf;
  lf.LoadLangFromFile(WriteUtf16(lng, {"h"}));
  lf.SetDefaultFile("/elsewhere/Plovit-english.lng");
  EXPECT_EQ(lf.ChmFile(), dir.filePath("Plovit-english.chm"));
  WriteUtf16(dir.filePath("Plovit-romana.chm"), {});
  EXPECT_EQ(lf.ChmFile(), dir.filePath("Plovit-romana.chm"));

  QStringList shown;
  plovit::frame::SetHelpViewer([&](const QString&, const QString& path) { shown << path; });
  {
    // A help not installed is said, with the file it looks for.
    plovit::test::FakeSink sink;
    plovit::frame::ShowHelpTopic("", "intro", ".htm");
    plovit::frame::ShowHelpTopic(dir.filePath("none.chm"), "intro", ".htm");
    EXPECT_TRUE(shown.isEmpty());
    ASSERT_EQ(sink.errors.size(), 2);
    EXPECT_TRUE(sink.errors[1].contains(QDir::toNativeSeparators(dir.filePath("none.chm")))) << sink.errors[1].toStdString();
  }
  plovit::frame::ShowHelp(lf.ChmFile(), "filters", ".htm", "sel");
  plovit::frame::ShowHelpTopic(lf.ChmFile(), "intro", ".htm");
  EXPECT_EQ(shown, QStringList({lf.ChmFile() + "::/filters.htm#sel", lf.ChmFile() + "::/intro.htm"}));
  plovit::frame::SetHelpViewer({});
}

// The about dialog's texts come from the language file, in both languages.
TEST(LangTexts, AboutDialogTextsFollowTheLanguageFile) {
  const struct {
    const char *file, *caption, *platform, *legal;
  } cases[] = {{"Plovit-english.lng", "About ...", "Platform", "Copyright"},
               {"Plovit-romana.lng", "Despre ...", "Platformă", "Drepturi de autor"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    plovit::frame::AboutTexts() = plovit::frame::TAboutTexts();
    plovit::frame::AboutTexts().platform.clear();
    plovit::frame::LangFile().LoadLangFromFile(plovit::test::BinDir() + '/' + c.file);
    plovit::frame::LoadCommonLangTexts();
    EXPECT_EQ(plovit::frame::AboutTexts().about, U(c.caption));
    EXPECT_EQ(plovit::frame::AboutTexts().platform, U(c.platform));
    EXPECT_EQ(plovit::frame::AboutTexts().legalCaption, U(c.legal));
    EXPECT_FALSE(plovit::frame::AboutTexts().legalNotice.isEmpty());
  }
  plovit::frame::AboutTexts() = plovit::frame::TAboutTexts();
}

// The file-renaming tool's window takes its texts from the language file: its Close and
// Cancel buttons take the language file's captions, and keep the window's
// own Romanian captions without one.
TEST(LangTexts, RenamingToolButtonsStayInTheWindowsLanguage) {
  const plovit::renamefiles::TRenFilesTexts designed;
  const struct {
    const char* file;
    const char* close;
    const char* cancel;
  } cases[] = {{"Plovit-romana.lng", "Închide", "Renunţă"},
               {"Plovit-english.lng", "Close", "Cancel"},
               {"", "Închideţi", "Renunţaţi"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    plovit::renamefiles::RenFilesTexts() = designed;
    TLangFile lang;
    if (*c.file) lang.LoadLangFromFile(plovit::test::BinDir() + QLatin1Char('/') + QLatin1String(c.file));
    ASSERT_EQ(lang.Loaded(), *c.file != 0);
    plovit::app::LoadRenFilesLangTexts(lang);
    EXPECT_EQ(plovit::renamefiles::RenFilesTexts().BtnClose, U(c.close));
    EXPECT_EQ(plovit::renamefiles::RenFilesTexts().BtnCancel, U(c.cancel));
  }
  plovit::renamefiles::RenFilesTexts() = designed;
}

// The work-file reader has no language of its own: the reasons it gives a
// refused document come in the language the start loaded, and in English
// from a language file that lacks their lines.
TEST(LangTexts, WorkFileReasonsFollowTheLoadedLanguage) {
  QTemporaryDir dir;
  const QString broken = dir.filePath("broken.CPxml");
  {
    QFile f(broken);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("<CP><Imobil></CP>");
  }
  const QString damaged = dir.filePath("damaged.CPxml");
  {
    QFile f(damaged);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("<CP>\n<Imobil>\x01</Imobil></CP>");
  }
  const QString notZip = dir.filePath("packed.SCxmz");
  {
    QFile f(notZip);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("PK\x03\x04 not really an archive");
  }
  QStringList shortLines(1180, QString());
  const QString shortLng = WriteUtf16(dir.filePath("short-romana.lng"), shortLines);
  const struct {
    QString lng;
    QString notXml, notZipArchive, damagedText;
  } cases[] = {
      {shortLng, U("The file \"%1\" is not a well-formed XML document."),
       U("The file \"%1\" is not a readable ZIP archive."),
       U("The file \"%1\" is damaged: A character XML does not allow (U+0001), line 2.")},
      {plovit::test::BinDir() + "/Plovit-romana.lng", U("Fişierul „%1” nu este un document XML corect format."),
       U("Fişierul „%1” nu este o arhivă ZIP care poate fi citită."),
       U("Fişierul „%1” este deteriorat: Un caracter pe care XML nu îl permite (U+0001), linia 2.")},
      {plovit::test::BinDir() + "/Plovit-english.lng", U("The file \"%1\" is not a well-formed XML document."),
       U("The file \"%1\" is not a readable ZIP archive."),
       U("The file \"%1\" is damaged: A character XML does not allow (U+0001), line 2.")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.lng.toStdString());
    plovit::frame::LangFile().LoadLangFromFile(c.lng);
    plovit::frame::LoadCommonLangTexts();
    plovit::TXmlDoc doc;
    const plovit::cadastre::TWorkReadResult xml = plovit::cadastre::WorkReadDocument(broken, false, doc);
    EXPECT_EQ(xml.Fault, plovit::cadastre::TWorkReadFault::NotXml);
    EXPECT_EQ(xml.Reason, c.notXml.arg(broken));
    // The fault named inside the reason is in the same language.
    const plovit::cadastre::TWorkReadResult bad = plovit::cadastre::WorkReadDocument(damaged, false, doc);
    EXPECT_EQ(bad.Fault, plovit::cadastre::TWorkReadFault::NotXml);
    EXPECT_EQ(bad.Reason, c.damagedText.arg(damaged));
    const plovit::cadastre::TWorkReadResult zip = plovit::cadastre::WorkReadDocument(notZip, true, doc);
    EXPECT_EQ(zip.Fault, plovit::cadastre::TWorkReadFault::Unreadable);
    EXPECT_EQ(zip.Reason, c.notZipArchive.arg(notZip));
  }
  plovit::SetLangLineSource({});
}

// Error 77 about a description that does not read tells, on a line of its
// own and in the loaded language, at which field the description stops.
TEST(LangTexts, AnUnreadableDescriptionIsExplainedInTheLoadedLanguage) {
  const struct {
    const char* lng;
    QString reason;
  } cases[] = {
      {"Plovit-romana.lng", U("Descrierea se termină după câmpul 5, înainte de datele imobilului")},
      {"Plovit-english.lng", U("The description ends after field 5, before the property's data")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.lng);
    plovit::frame::LangFile().LoadLangFromFile(plovit::test::BinDir() + QLatin1Char('/') + QLatin1String(c.lng));
    plovit::frame::LoadCommonLangTexts();
    plovit::cadastre::TImobil im;
    plovit::cadastre::TCsvFault fault;
    ASSERT_FALSE(im.LoadFromCsvString(U("V,,,123,,"), u',', nullptr, &fault));
    EXPECT_EQ(fault.Text, c.reason);
    plovit::test::FakeSink sink;
    plovit::cadastre::ShowMsgVUDWhy(77, fault.Text, U("3"), U("DESCRIEREA IMOBILULUI"));
    ASSERT_EQ(sink.errors.size(), 1);
    EXPECT_EQ(sink.errors[0], U("Nu sunt valide datele din căsuţa de pe rândul 3 coloana „DESCRIEREA IMOBILULUI”!\r\n") +
                                  c.reason + u'.');
  }
  plovit::SetLangLineSource({});
}

// The conversion to PDF tells why it failed in the loaded language, after
// the caller's own text.
TEST(LangTexts, PdfConversionReasonsFollowTheLoadedLanguage) {
  QTemporaryDir bin, out;
  {
    QFile f(bin.filePath("soffice"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("#!/bin/sh\necho 'source file could not be loaded'\nexit 3\n");
    f.close();
    f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
  }
  const QByteArray oldPath = qgetenv("PATH");
  const QString pdf = out.filePath("doc.pdf");
  const QString rtf = out.filePath("none.rtf");
  const struct {
    const char* lng;
    const char *notInstalled, *failed, *noRtf;
  } cases[] = {
      {"Plovit-english.lng", "the office converter is not installed",
       "the office converter failed: source file could not be loaded", "the RTF file does not exist: "},
      {"Plovit-romana.lng", "convertorul suitei de birou nu este instalat",
       "convertorul suitei de birou a eşuat: source file could not be loaded", "fişierul RTF nu există: "},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.lng);
    plovit::frame::LangFile().LoadLangFromFile(plovit::test::BinDir() + QLatin1Char('/') + QLatin1String(c.lng));
    plovit::frame::LoadCommonLangTexts();
    bool createError = false;
    QString why;
    qputenv("PATH", out.path().toLocal8Bit());
    EXPECT_FALSE(plovit::documents::RtfBufferToPdf("{\\rtf1 x}", pdf, false, {}, createError, &why));
    EXPECT_EQ(why, U(c.notInstalled));
    qputenv("PATH", bin.path().toLocal8Bit());
    EXPECT_FALSE(plovit::documents::RtfBufferToPdf("{\\rtf1 x}", pdf, false, {}, createError, &why));
    EXPECT_EQ(why, U(c.failed));
    EXPECT_FALSE(plovit::documents::RtfFileToPdf(rtf, pdf, false, {}, createError, &why));
    EXPECT_EQ(why, U(c.noRtf) + QDir::toNativeSeparators(rtf));
  }
  qputenv("PATH", oldPath);
  plovit::SetLangLineSource({});
}
