#include "AttribPlain.h"

#include <QByteArray>
#include <vector>

#include "ConvVal.h"

namespace plovit::cadastre {

namespace {

// The Wingdings check boxes of the declaration and their plain letters.
QChar AtribPlainSymbol(char16_t u) {
  switch (u) {
    case 0xF06F:
    case 0xF0A8:
      return QChar(0x2610);  // ☐
    case 0xF0FE:
    case 0xF078:
    case 0xF0FD:
      return QChar(0x2612);  // ☒
    default:
      return QChar(u);
  }
}

bool AtribPlainIsDestination(const QString& word) {
  static const char* const kDest[] = {"fonttbl", "colortbl", "stylesheet", "info", "pict", "object",
                                      "header", "footer", "headerl", "headerr", "footerl", "footerr",
                                      "footnote", "listtable", "listoverridetable", "rsidtbl", "xmlnstbl",
                                      "generator", "themedata", "datastore", "latentstyles", "shppict",
                                      "nonshppict", "fldinst"};
  for (const char* d : kDest)
    if (word == QLatin1String(d)) return true;
  return false;
}

struct TAtribPlainState {
  int uc = 1;
  bool skip = false;
};

}  // namespace

QString AtribRtfToPlain(const QString& rtf, const QString& lineBreak, const QString& tab) {
  QString out;
  out.reserve(rtf.size());
  std::vector<TAtribPlainState> stack{TAtribPlainState{}};
  int skipChars = 0;  // fallback characters of a "\u" still to skip
  bool groupStart = false;
  auto put = [&](const QString& s) {
    if (!stack.back().skip) out += s;
  };
  const int n = int(rtf.size());
  for (int i = 0; i < n; ++i) {
    const QChar c = rtf[i];
    if (c == u'{') {
      stack.push_back(stack.back());
      groupStart = true;
      skipChars = 0;
      continue;
    }
    if (c == u'}') {
      if (stack.size() > 1) stack.pop_back();
      groupStart = false;
      skipChars = 0;
      continue;
    }
    const bool wasGroupStart = groupStart;
    groupStart = false;
    if (c == u'\r' || c == u'\n') continue;  // line ends of the source are no text
    if (c != u'\\') {
      if (skipChars > 0) {
        --skipChars;
        continue;
      }
      put(QString(AtribPlainSymbol(c.unicode())));
      continue;
    }
    if (i + 1 >= n) break;
    const QChar d = rtf[i + 1];
    if (!d.isLetter() || d.unicode() > 127) {
      ++i;
      if (d == u'\'') {
        bool ok = false;
        const int byte = rtf.mid(i + 1, 2).toInt(&ok, 16);
        i += 2;
        if (skipChars > 0) {
          --skipChars;
          continue;
        }
        if (ok) put(QString(QChar(DecodeByte(static_cast<unsigned char>(byte), kCodePageAnsi))));
        continue;
      }
      if (skipChars > 0) {
        --skipChars;
        continue;
      }
      if (d == u'*' && wasGroupStart) {
        stack.back().skip = true;
      } else if (d == u'\\' || d == u'{' || d == u'}') {
        put(QString(d));
      } else if (d == u'~') {
        put(QString(QChar(0x00A0)));
      } else if (d == u'_') {
        put(QStringLiteral("-"));
      } else if (d == u'\r' || d == u'\n') {
        put(lineBreak);
      }
      continue;  // "\-" and other symbols give nothing
    }
    // A control word with its optional numeric parameter and delimiter blank.
    int j = i + 1;
    while (j < n && rtf[j].unicode() < 128 && rtf[j].isLetter()) ++j;
    const QString word = rtf.mid(i + 1, j - i - 1);
    bool hasParam = false;
    int param = 0;
    {
      int k = j;
      if (k < n && rtf[k] == u'-') ++k;
      int m = k;
      while (m < n && rtf[m].isDigit() && rtf[m].unicode() < 128) ++m;
      if (m > k) {
        hasParam = true;
        param = rtf.mid(j, m - j).toInt();
        j = m;
      }
    }
    if (j < n && rtf[j] == u' ') ++j;
    i = j - 1;
    if (word == QLatin1String("u") && hasParam) {
      if (skipChars > 0) skipChars = 0;
      const char16_t u = static_cast<char16_t>(param < 0 ? param + 65536 : param);
      put(QString(AtribPlainSymbol(u)));
      skipChars = stack.back().uc;
      continue;
    }
    skipChars = 0;
    if (word == QLatin1String("uc") && hasParam) {
      stack.back().uc = param < 0 ? 0 : param;
    } else if (wasGroupStart && AtribPlainIsDestination(word)) {
      stack.back().skip = true;
    } else if (word == QLatin1String("par") || word == QLatin1String("line") || word == QLatin1String("sect") ||
               word == QLatin1String("page")) {
      put(lineBreak);
    } else if (word == QLatin1String("row")) {
      if (!stack.back().skip) {
        if (!tab.isEmpty() && out.endsWith(tab)) out.chop(tab.size());
        out += lineBreak;
      }
    } else if (word == QLatin1String("tab") || word == QLatin1String("cell")) {
      put(tab);
    } else if (word == QLatin1String("emdash")) {
      put(QString(QChar(0x2014)));
    } else if (word == QLatin1String("endash")) {
      put(QString(QChar(0x2013)));
    } else if (word == QLatin1String("bullet")) {
      put(QString(QChar(0x2022)));
    } else if (word == QLatin1String("lquote")) {
      put(QString(QChar(0x2018)));
    } else if (word == QLatin1String("rquote")) {
      put(QString(QChar(0x2019)));
    } else if (word == QLatin1String("ldblquote")) {
      put(QString(QChar(0x201C)));
    } else if (word == QLatin1String("rdblquote")) {
      put(QString(QChar(0x201D)));
    }
  }
  return out;
}

}  // namespace plovit::cadastre
