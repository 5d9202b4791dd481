#include "GenCMScans.h"

#include <QFileInfo>

#include "ConvVal.h"
#include "FisUtil.h"
#include "MsgSink.h"

namespace plovit::cadastre::editing {
namespace {

bool IsScanSeparator(QChar c) {
  return c == u'/' || c == u'\\' || c == u'_' || c == u',' || c == u';' || c == u'.';
}

// Upper case with the Romanian letters made plain; other letters kept.
QString ScanUpperPlain(const QString& text) {
  QString s = text.toUpper();
  for (QChar& c : s) {
    switch (c.unicode()) {
      case u'\u0218': case u'\u015E': c = u'S'; break;  // Ș Ş
      case u'\u021A': case u'\u0162': c = u'T'; break;  // Ț Ţ
      case u'\u0102': case u'\u00C2': c = u'A'; break;  // Ă Â
      case u'\u00CE': c = u'I'; break;                  // Î
      default: break;
    }
  }
  return s;
}

QString ScanCollapse(const QString& s) { return s.simplified(); }

// Whether the normalised name holds the normalised value as a word, or as a
// phrase of whole words when the value holds a blank.
bool ScanHoldsWords(const QString& normName, const QString& normValue) {
  if (normValue.isEmpty()) return false;
  return (u' ' + normName + u' ').contains(u' ' + normValue + u' ');
}

}  // namespace

QString CMScanNormalize(const QString& text) {
  QString s = ScanUpperPlain(text);
  for (QChar& c : s)
    if (IsScanSeparator(c)) c = u' ';
  return ScanCollapse(s);
}

bool CMScanNameMatches(const QString& baseName, const QString& prefix, const QString& number) {
  const QString num = CMScanNormalize(number);
  if (num.isEmpty()) return false;
  QString rest = baseName;
  if (!prefix.isEmpty()) {
    if (!baseName.startsWith(prefix, Qt::CaseInsensitive)) return false;
    rest.remove(baseName.indexOf(prefix, 0, Qt::CaseInsensitive), prefix.size());
  }
  if (!ScanHoldsWords(CMScanNormalize(baseName), num)) return false;
  // Nothing but the number may be a digit: every other character becomes a
  // blank, the number's first occurrence is taken out, blanks must remain.
  QString digits = rest;
  for (QChar& c : digits)
    if (IsScanSeparator(c) || !c.isDigit()) c = u' ';
  digits = ScanCollapse(digits);
  const int at = digits.indexOf(num);
  if (at < 0) return false;
  digits.remove(at, num.size());
  return digits.trimmed().isEmpty();
}

bool IsCMScanFile(const QString& fileName) {
  static const QStringList exts = {QStringLiteral("pdf"), QStringLiteral("bmp"), QStringLiteral("tif"),
                                   QStringLiteral("tiff"), QStringLiteral("jpg"), QStringLiteral("jpeg")};
  return exts.contains(QFileInfo(fileName).suffix().toLower());
}

const QStringList& TCMScanFiles::Prefixes() {
  static const QStringList p = {QStringLiteral("CF"), QStringLiteral("ACTE"), QStringLiteral("CHIT"),
                                QStringLiteral("FISC"), QStringLiteral("ADIT")};
  return p;
}

TCMScanFiles::TCMScanFiles(const QStringList& files) {
  for (const QString& f : files)
    if (IsCMScanFile(f)) FFull << f;
  if (FFull.size() > 1) SortListLogical(FFull);
  for (const QString& f : FFull) {
    const QString base = QFileInfo(f).completeBaseName();
    bool prefixed = false;
    for (const QString& p : Prefixes())
      if (base.startsWith(p, Qt::CaseInsensitive)) prefixed = true;
    FPrefixed << (prefixed ? base : QString());
    FPlain << (prefixed ? QString() : base);
    FNorm << CMScanNormalize(base);
  }
  FUsed.assign(FFull.size(), false);
}

QString TCMScanFiles::FirstMissing() const {
  for (const QString& f : FFull)
    if (!QFileInfo(f).isFile()) return f;
  return {};
}

QString TCMScanFiles::FindScanFile(const QString& prefix, const QString& number, bool mark) {
  const QStringList& names = prefix.isEmpty() ? FPlain : FPrefixed;
  for (int i = 0; i < names.size(); ++i) {
    if (names[i].isEmpty() || !CMScanNameMatches(names[i], prefix, number)) continue;
    if (mark) FUsed[i] = true;
    return FFull[i];
  }
  return {};
}

QString TCMScanFiles::FindScanFileByWords(const QString& streetType, const QString& streetName,
                                          const QString& postalNo, bool mark) {
  QString type = streetType;
  type.remove(u'.');
  const QString t = CMScanNormalize(type), n = CMScanNormalize(streetName), p = CMScanNormalize(postalNo);
  for (int i = 0; i < FNorm.size(); ++i) {
    if (!ScanHoldsWords(FNorm[i], t) || !ScanHoldsWords(FNorm[i], n) || !ScanHoldsWords(FNorm[i], p)) continue;
    if (mark) FUsed[i] = true;
    return FFull[i];
  }
  return {};
}

void TCMScanFiles::MarkUsed(const QString& fullName) {
  const int i = FFull.indexOf(fullName);
  if (i >= 0) FUsed[i] = true;
}

bool TCMScanFiles::IsUsed(const QString& fullName) const {
  const int i = FFull.indexOf(fullName);
  return i >= 0 && FUsed[i];
}

QStringList TCMScanFiles::Unused() const {
  QStringList out;
  for (int i = 0; i < FFull.size(); ++i)
    if (!FUsed[i]) out << FFull[i];
  return out;
}

int TCMScanAsk::Ask(const QString& text) {
  if (!FAsking) return FNoToAll ? mrNo : mrYes;
  bool checked = false;
  const int r = MsgSink().ShowMsgCont(true, true, text, true, checked);
  if (r == mrCancel) return mrCancel;
  if (checked) {
    FAsking = false;
    FNoToAll = r == mrNo;
  }
  return r == mrYes ? mrYes : mrNo;
}

}  // namespace plovit::cadastre::editing
