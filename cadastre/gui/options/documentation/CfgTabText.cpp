#include "CfgTabText.h"

#include "CfgTabVUD.h"
#include "RegCadAnx2.h"

namespace plovit::cadastre::gui {

QString CfgTabTextToStored(const QString& text) {
  QString out;
  out.reserve(text.size() + 8);
  const qsizetype n = text.size();
  for (qsizetype i = 0; i < n; ++i) {
    const QChar c = text.at(i);
    if (c == u'\\') {
      out += u'/';
    } else if (c == u'{' || c == u'}') {
      out += u'\\';
      out += c;
    } else if (c == u'\r' || c == u'\n') {
      // CR LF, LF CR, CR or LF: one paragraph break.
      if (i + 1 < n && (text.at(i + 1) == u'\r' || text.at(i + 1) == u'\n') && text.at(i + 1) != c) ++i;
      out += QStringLiteral("\\par ");
    } else if (c == u'\t') {
      out += QStringLiteral("\\tab ");
    } else {
      out += c;
    }
  }
  return out;
}

QString CfgTabStoredToText(const QString& stored) { return regcad::StoredToPlain(stored); }

}  // namespace plovit::cadastre::gui
