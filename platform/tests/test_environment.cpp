#include "FisUtilDlg.h"
#include "FisWebAdr.h"
#include "IniReader.h"
#include "PlovitVersion.h"
#include "Registry.h"
#include "ShellOpen.h"
#include "WinFctSys.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTextStream>
#include <gtest/gtest.h>

using namespace plovit;

namespace {

void WriteFile(const QString& path, const QByteArray& bytes) {
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(bytes);
}

QByteArray Utf16WithBom(const QString& text) {
  QByteArray out("\xFF\xFE", 2);
  for (const QChar c : text) {
    out.append(static_cast<char>(c.unicode() & 0xFF));
    out.append(static_cast<char>(c.unicode() >> 8));
  }
  return out;
}

// Replaces the shell opener for one test and restores it after.
struct ScopedOpener {
  RecordingShellOpener* rec;
  std::unique_ptr<ShellOpener> previous;
  ScopedOpener() {
    auto r = std::make_unique<RecordingShellOpener>();
    rec = r.get();
    previous = SetShellOpener(std::move(r));
  }
  ~ScopedOpener() { SetShellOpener(std::move(previous)); }
};

}  // namespace

TEST(Version, TextsAndNumbers) {
  const VersionParts v {17, 3, 0, 12};
  EXPECT_EQ(VersionText(v), QStringLiteral("17.3"));
  EXPECT_EQ(VersionNum(v), 1703);
  EXPECT_EQ(VersionFullText(v), QStringLiteral("17.3.0.12"));
  // The program's own version is the build's.
  EXPECT_EQ(GetAppVersionNum(), kVersionMajor * 100 + kVersionMinor);
  EXPECT_EQ(GetAppVersionFull(), QStringLiteral("%1.%2.%3.%4").arg(PLOVIT_VERSION_MAJOR).arg(PLOVIT_VERSION_MINOR)
                                     .arg(PLOVIT_VERSION_RELEASE).arg(PLOVIT_VERSION_BUILD));
  EXPECT_TRUE(GetAppVersionFull().startsWith(GetAppVersion() + QLatin1Char('.')));
}

TEST(System, PlatformTextAndSpecialFolders) {
  EXPECT_EQ(GetWindowsBitsText(), QStringLiteral("64-bit Linux"));
  // Known folders end without "/" (GetSpecialDir with one); unknown ones are empty.
  for (int csidl : {0, 5, 46}) {
    const QString path = GetSpecialFolderPath(csidl);
    ASSERT_FALSE(path.isEmpty()) << csidl;
    EXPECT_FALSE(path.endsWith(QLatin1Char('/')));
    EXPECT_EQ(GetSpecialDir(csidl), path + QLatin1Char('/'));
  }
  EXPECT_EQ(GetMyDocumentsDir(), GetSpecialFolderPath(5));
  EXPECT_TRUE(GetDownloadsDir().endsWith(QLatin1Char('/')));
  EXPECT_TRUE(GetSpecialFolderPath(37).isEmpty());
  EXPECT_TRUE(GetSpecialDir(37).isEmpty());
}

TEST(Registry, TaskbarSettingFromTheStandInFile) {
  QTemporaryDir dir;
  const QString file = dir.filePath(QStringLiteral("registry.ini"));
  qputenv("PLOVIT_REGISTRY_FILE", file.toLocal8Bit());
  // No file: the value is missing.
  EXPECT_EQ(GetTaskbarGlomLevel(), 255);
  EXPECT_FALSE(IsTaskbarAlwaysCombine());
  struct Case {
    const char* value;
    int level;
  } cases[] = {{"0", 0}, {"dword:00000000", 0}, {"dword:00000102", 2}, {"2", 2}, {"abc", 255}};
  for (const auto& c : cases) {
    WriteFile(file, QByteArray("; exported settings\n"
                               "[HKEY_CURRENT_USER\\Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Advanced]\n"
                               "\"TaskbarGlomLevel\"=") + c.value + "\n");
    EXPECT_EQ(GetTaskbarGlomLevel(), c.level) << c.value;
    EXPECT_EQ(IsTaskbarAlwaysCombine(), c.level == 0) << c.value;
  }
  EXPECT_FALSE(RegistryReadString(QStringLiteral("HKEY_CURRENT_USER\\Other"), QStringLiteral("TaskbarGlomLevel")));
  qunsetenv("PLOVIT_REGISTRY_FILE");
}

TEST(IniReader, SectionsKeysQuotesAndEncodings) {
  QTemporaryDir dir;
  const QString text = QStringLiteral("[Plovit addresses]\r\nWebPagePrgAll = \"https://exemplu.ro/ș\"\r\n"
                                      "Empty=\r\n; SupportMail=x\r\n[Other]\r\nWebPagePrgAll=other\r\n");
  for (const QByteArray& bytes : {Utf16WithBom(text), text.toUtf8()}) {
    const QString path = dir.filePath(QStringLiteral("a.adr"));
    WriteFile(path, bytes);
    IniReader ini;
    ASSERT_TRUE(ini.Load(path));
    EXPECT_EQ(ini.Value(QStringLiteral("plovit ADDRESSES"), QStringLiteral("webpageprgall")),
              QStringLiteral("https://exemplu.ro/ș"));
    EXPECT_EQ(ini.Value(QStringLiteral("Plovit addresses"), QStringLiteral("Empty")), QString());
    EXPECT_FALSE(ini.Value(QStringLiteral("Plovit addresses"), QStringLiteral("SupportMail")));
    EXPECT_EQ(ini.Value(QStringLiteral("Other"), QStringLiteral("WebPagePrgAll")), QStringLiteral("other"));
  }
  IniReader none;
  EXPECT_FALSE(none.Load(dir.filePath(QStringLiteral("missing.ini"))));
}

TEST(WebAdr, FileValuesDefaultsAndOpening) {
  QTemporaryDir dir;
  const QString adr = dir.filePath(QStringLiteral("Plovit.adr"));
  SetWebAdrFile(adr, QStringLiteral("Plovit addresses"));
  // Without the file: the built-in defaults.
  const QString page = GetWebAdr(WebAdrProgramPage);
  EXPECT_TRUE(page.startsWith(QLatin1String("https://")));
  EXPECT_TRUE(GetWebAdr(WebAdrSupportMail).startsWith(QLatin1String("mailto:")));
  EXPECT_TRUE(GetWebAdr(3).isEmpty());

  WriteFile(adr, Utf16WithBom(QStringLiteral("[Plovit addresses]\r\nWebPagePrgAll=\r\n"
                                             "WebPageVeltara=file:///etc/passwd\r\n"
                                             "WhatsNewUrlFile=javascript:alert(1)\r\n"
                                             "SupportMail=mailto:ajutor@exemplu.ro\r\n")));
  EXPECT_EQ(GetWebAdr(WebAdrProgramPage), QString());  // the key exists, empty
  EXPECT_EQ(GetWebAdr(WebAdrSupportMail), QStringLiteral("mailto:ajutor@exemplu.ro"));

  ScopedOpener opener;
  EXPECT_TRUE(OpenWebAdr(WebAdrSupportMail));
  EXPECT_FALSE(OpenWebAdr(WebAdrMakerPage));    // file: is never opened from the file
  EXPECT_FALSE(OpenWebAdr(WebAdrWhatsNew));     // nor any other scheme
  EXPECT_FALSE(OpenWebAdr(WebAdrProgramPage));  // nor an empty address
  ASSERT_EQ(opener.rec->opened.size(), 1);
  EXPECT_EQ(opener.rec->opened[0].toString(), QStringLiteral("mailto:ajutor@exemplu.ro"));
  SetWebAdrFile(QString(), QString());
}

TEST(WebAdr, SchemeAndMailtoStripping) {
  EXPECT_EQ(UrlWithoutScheme(QStringLiteral("https://  www.exemplu.ro/a  ")), QStringLiteral("www.exemplu.ro/a"));
  EXPECT_EQ(UrlWithoutScheme(QStringLiteral(" www.exemplu.ro ")), QStringLiteral(" www.exemplu.ro "));
  EXPECT_EQ(StripMailto(QStringLiteral("mailto:a@b.ro")), QStringLiteral("a@b.ro"));
  EXPECT_EQ(StripMailto(QStringLiteral("MAILTO:a@b.ro")), QStringLiteral("MAILTO:a@b.ro"));
}

TEST(Shell, OnlyWebAddressesAndExistingLocalFiles) {
  struct Case {
    const char* address;
    bool opens;
  } cases[] = {
      {"https://www.exemplu.ro/plovit", true}, {"HTTP://exemplu.ro", true}, {" mailto:a@b.ro ", true},
      {"file:///etc/passwd", false},           {"ftp://exemplu.ro", false}, {"javascript:alert(1)", false},
      {"http://", false},                      {"mailto:", false},          {"/usr/bin/xterm", false},
      {"https://exemplu.ro/\nx", false},       {"", false},                 {"smb://server/share", false},
  };
  ScopedOpener opener;
  for (const auto& c : cases) EXPECT_EQ(OpenWebAddress(QString::fromLatin1(c.address)), c.opens) << c.address;
  EXPECT_EQ(opener.rec->opened.size(), 3);

  QTemporaryDir dir;
  const QString file = dir.filePath(QStringLiteral("raport ș.pdf"));
  WriteFile(file, "%PDF");
  EXPECT_TRUE(OpenLocalPath(file));
  EXPECT_TRUE(OpenLocalPath(dir.path()));
  EXPECT_FALSE(OpenLocalPath(dir.filePath(QStringLiteral("missing.pdf"))));
  EXPECT_FALSE(OpenLocalPath(QString()));
  ASSERT_EQ(opener.rec->opened.size(), 5);
  EXPECT_EQ(opener.rec->opened[3].toLocalFile(), file);
}

// The file routines' folder openings (a file's folder, a folder, the folder
// shown where no file manager selects the file) reach the same replaceable
// opener, and a refusal of the desktop comes back as a failure.
TEST(Shell, FolderOpeningsOfTheFileRoutinesReachTheOpener) {
  QTemporaryDir dir;
  const QString file = dir.filePath(QStringLiteral("plan ș.dxf"));
  WriteFile(file, "0");
  {
    ScopedOpener opener;
    EXPECT_TRUE(OpenFolder(dir.path(), true));
    EXPECT_TRUE(OpenFileFolder(file, true));
    EXPECT_TRUE(OpenFolder(dir.path(), false));  // not asked: nothing opened
    ASSERT_EQ(opener.rec->opened.size(), 2);
    for (const QUrl& u : opener.rec->opened) EXPECT_EQ(u.toLocalFile(), dir.path());
  }
  auto refusing = std::make_unique<RecordingShellOpener>(false);
  RecordingShellOpener* rec = refusing.get();
  auto previous = SetShellOpener(std::move(refusing));
  EXPECT_FALSE(OpenFolder(dir.path(), true));
  EXPECT_EQ(rec->opened.size(), 1);
  SetShellOpener(std::move(previous));
}
