#include "CadSim.h"

#include <QRegularExpression>

namespace plovit::cadsim {

bool Scenario::Parse(const QString& text, QString* error) {
  static const QRegularExpression line(QStringLiteral("^\\s*(\\*|\\d+)\\s*(?:=|\\s)\\s*(-?\\d+)\\s*$"));
  int number = 0;
  for (QString l : text.split(QLatin1Char('\n'))) {
    ++number;
    const int hash = l.indexOf(QLatin1Char('#'));
    if (hash >= 0) l.truncate(hash);
    if (l.trimmed().isEmpty()) continue;
    const QChar first = l.trimmed().at(0);
    if (first.isLetter()) {
      QString why;
      if (!ParseKeyword(l.trimmed(), &why)) {
        if (error) *error = QStringLiteral("scenario line %1: %2").arg(number).arg(why);
        return false;
      }
      continue;
    }
    const auto m = line.match(l);
    bool okCode = true, okValue = false;
    const qint64 value = m.hasMatch() ? m.captured(2).toLongLong(&okValue) : 0;
    if (!m.hasMatch() || !okValue) {
      if (error) *error = QStringLiteral("scenario line %1 is not \"CODE RESULT\": %2").arg(number).arg(l.trimmed());
      return false;
    }
    any_ = true;
    if (m.captured(1) == QLatin1String("*")) {
      other_ = value;
      continue;
    }
    const quint64 code = m.captured(1).toULongLong(&okCode);
    if (!okCode) {
      if (error) *error = QStringLiteral("scenario line %1: code out of range").arg(number);
      return false;
    }
    byCode_[code].values.push_back(value);
  }
  return true;
}

qint64 Scenario::Answer(quint64 code) {
  const auto it = byCode_.find(code);
  if (it != byCode_.end()) {
    Answers& a = it->second;
    const qint64 v = a.values[std::min(a.next, a.values.size() - 1)];
    if (a.next < a.values.size()) ++a.next;
    return v;
  }
  if (other_) return *other_;
  return any_ ? 0 : 1;
}

bool Scenario::ParseKeyword(const QString& line, QString* error) {
  const QString key = line.section(u' ', 0, 0, QString::SectionSkipEmpty);
  const QString name = line.section(u' ', 1, 1, QString::SectionSkipEmpty);
  const QString rest = line.section(u' ', 2, -1, QString::SectionSkipEmpty);
  if (name.isEmpty()) {
    *error = QStringLiteral("\"%1\" wants a name").arg(key);
    return false;
  }
  if (key == QLatin1String("reply")) {
    if (rest.isEmpty()) {
      *error = QStringLiteral("reply wants an answer");
      return false;
    }
    Command& c = commands_[name];
    const QStringList words = rest.split(u' ', Qt::SkipEmptyParts);
    c.answer = words[0];
    if (words.size() == 3 && words[1] == QLatin1String("after")) {
      c.delays.clear();
      for (const QString& d : words[2].split(u',')) {
        bool ok = false;
        if (d.startsWith(u'@')) {  // when the N-th loaded script comes
          const int n = d.mid(1).toInt(&ok);
          if (!ok || n < 1) {
            *error = QStringLiteral("\"@N\" wants the number of a loaded script, from 1");
            return false;
          }
          c.delays.push_back(-n);
          continue;
        }
        const int ms = d.toInt(&ok);
        if (!ok || ms < 0 || ms > 60000) {
          *error = QStringLiteral("the delay is 0 to 60000 milliseconds or @N");
          return false;
        }
        c.delays.push_back(ms);
      }
      c.delayMs = c.delays.front();
      if (c.delays.size() == 1) c.delays.clear();
    } else if (words.size() != 1) {
      *error = QStringLiteral("reply CMD ANSWER [after MS]");
      return false;
    }
  } else if (key == QLatin1String("run")) {
    if (rest.isEmpty()) {
      *error = QStringLiteral("run CMD FILE");
      return false;
    }
    commands_[name].script = rest.trimmed();
  } else if (key == QLatin1String("hold") && rest.section(u' ', 0, 0, QString::SectionSkipEmpty) == QLatin1String("until")) {
    bool okN = false;
    const int n = name.toInt(&okN);
    const QString cmd = rest.section(u' ', 1, -1, QString::SectionSkipEmpty);
    if (!okN || n < 1 || cmd.isEmpty() || cmd.contains(u' ')) {
      *error = QStringLiteral("hold N until CMD: N from 1, one command");
      return false;
    }
    holdsUntil[n] = cmd;
  } else if (key == QLatin1String("hold")) {
    bool okN = false, okMs = false;
    const int n = name.toInt(&okN), ms = rest.trimmed().toInt(&okMs);
    if (!okN || n < 1 || !okMs || ms < 0 || ms > 60000) {
      *error = QStringLiteral("hold N MS: N from 1, MS 0 to 60000 milliseconds");
      return false;
    }
    holds[n] = ms;
  } else if (key == QLatin1String("silent")) {
    commands_[name].answer.clear();
  } else if (key == QLatin1String("record")) {
    commands_[name].record = rest.split(u'|');
  } else if (key == QLatin1String("imagelist")) {
    commands_[name].imageList = rest.split(u'|');
  } else if (key == QLatin1String("pick")) {
    commands_[name].pick = rest.trimmed();
  } else if (key == QLatin1String("device")) {
    QStringList parts = line.section(u' ', 1, -1, QString::SectionSkipEmpty).split(u'|');
    const QString device = parts.takeFirst().trimmed();
    devices.emplace_back(device, parts);
  } else if (key == QLatin1String("styletable")) {
    styleTables << line.section(u' ', 1, -1, QString::SectionSkipEmpty);
  } else if (key == QLatin1String("qqmc")) {
    bool ok = false;
    qqmcAnswers.push_back(name.toInt(&ok));
    if (!ok) {
      *error = QStringLiteral("qqmc wants a number");
      return false;
    }
  } else if (key == QLatin1String("cursor") || key == QLatin1String("dpi") || key == QLatin1String("break") ||
             key == QLatin1String("remember")) {
    // the operating system's answers to a loaded plug-in
    const QStringList words = line.section(u' ', 1, -1, QString::SectionSkipEmpty).split(u' ', Qt::SkipEmptyParts);
    bool ok = words.size() == (key == QLatin1String("cursor") || key == QLatin1String("remember") ? 2 : 1);
    for (const QString& w : words.mid(key == QLatin1String("remember") ? 1 : 0))
      if (ok) w.toDouble(&ok);
    if (!ok) {
      *error = QStringLiteral("cursor X Y, dpi N, break N, remember KEY ANSWER");
      return false;
    }
    hostAnswers.emplace_back(key, words);
  } else if (key == QLatin1String("plotter")) {
    // NAME|EXT|TOFILE|MEDIA=WxH|...: a plot device of the plug-in's plots
    const QString rest2 = line.section(u' ', 1, -1, QString::SectionSkipEmpty);
    QStringList parts = rest2.split(u'|');
    if (parts.size() < 3) {
      *error = QStringLiteral("plotter NAME|EXT|TOFILE|MEDIA=WxH|...");
      return false;
    }
    QStringList media;
    for (const QString& m : parts.mid(3)) media << m.section(u'=', 0, 0);
    devices.emplace_back(parts[0].trimmed(), media);
    hostAnswers.emplace_back(key, QStringList{rest2});
  } else if (key == QLatin1String("pickbox")) {
    // the pick box in pixels, the view's height in drawing units and in pixels
    const QStringList words = line.section(u' ', 1, -1, QString::SectionSkipEmpty).split(u' ', Qt::SkipEmptyParts);
    bool ok = words.size() == 3;
    for (const QString& w : words)
      if (ok) ok = w.toDouble() > 0;
    if (!ok) {
      *error = QStringLiteral("pickbox PIXELS VIEWSIZE HEIGHT, all above 0");
      return false;
    }
    hostAnswers.emplace_back(key, words);
  } else if (key == QLatin1String("search") || key == QLatin1String("layout") || key == QLatin1String("pagesetup")) {
    hostAnswers.emplace_back(key, QStringList{line.section(u' ', 1, -1, QString::SectionSkipEmpty)});
  } else {
    *error = QStringLiteral("unknown keyword \"%1\"").arg(key);
    return false;
  }
  return true;
}

const Scenario::Command* Scenario::FindCommand(const QString& name) const {
  const auto it = commands_.find(name);
  return it == commands_.end() ? nullptr : &it->second;
}

QByteArray LogLine(quint64 code, const QString& text) {
  QString escaped;
  escaped.reserve(text.size());
  for (const QChar c : text) {
    switch (c.unicode()) {
      case '\\': escaped += QLatin1String("\\\\"); break;
      case '\n': escaped += QLatin1String("\\n"); break;
      case '\r': escaped += QLatin1String("\\r"); break;
      case '\t': escaped += QLatin1String("\\t"); break;
      default: escaped += c;
    }
  }
  return QByteArray::number(code) + ' ' + escaped.toUtf8();
}

}  // namespace plovit::cadsim
