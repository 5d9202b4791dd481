#include "FisWebAdr.h"

#include "IniReader.h"
#include "ShellOpen.h"

#include <QFileInfo>

namespace plovit {

namespace {

struct WebAdrFile {
  QString fileName;
  QString section;
};

WebAdrFile& Remembered() {
  static WebAdrFile file;
  return file;
}

struct Row {
  int index;
  const char* key;
  const char* defaultValue;
};

constexpr Row kRows[] = {
    {WebAdrSupportMail, "SupportMail", "mailto:support@veltara.ro"},
    {WebAdrMakerPage, "WebPageVeltara", "https://www.veltara.ro/"},
    {WebAdrProgramPage, "WebPagePrgAll", "https://www.veltara.ro/plovit/"},
    {WebAdrWhatsNew, "WhatsNewUrlFile", "https://www.veltara.ro/plovit/noutati.html"},
};

QString TrimBlanks(const QString& s) {
  int b = 0, e = s.size();
  while (b < e && s[b] == QLatin1Char(' ')) ++b;
  while (e > b && s[e - 1] == QLatin1Char(' ')) --e;
  return s.mid(b, e - b);
}

}  // namespace

void SetWebAdrFile(const QString& fileName, const QString& section) {
  Remembered() = {fileName, section};
}

QString ReadWebAdr(const QString& key, const QString& defaultValue) {
  const WebAdrFile& f = Remembered();
  if (f.fileName.isEmpty() || !QFileInfo(f.fileName).isFile()) return defaultValue;
  IniReader ini;
  if (!ini.Load(f.fileName)) return defaultValue;
  return ini.Value(f.section, key).value_or(defaultValue);
}

QString GetWebAdr(int index) {
  for (const Row& r : kRows)
    if (r.index == index) return ReadWebAdr(QString::fromLatin1(r.key), QString::fromLatin1(r.defaultValue));
  return {};
}

bool OpenWebAdr(int index) {
  return OpenWebAddress(GetWebAdr(index));
}

QString UrlWithoutScheme(const QString& address) {
  const int p = address.indexOf(QLatin1String("://"));
  if (p < 0) return address;
  return TrimBlanks(address.mid(p + 3));
}

QString StripMailto(const QString& address) {
  return address.startsWith(QLatin1String("mailto:")) ? address.mid(7) : address;
}

}  // namespace plovit
