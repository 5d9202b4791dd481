#include "GenCPOutputs.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QXmlStreamReader>
#include <algorithm>

#include <QTemporaryDir>

#include "CheckGridCP.h"
#include "FisPdf.h"
#include "RtfToPdf.h"
#include "CodesVUD.h"
#include "FisUtil.h"
#include "MyIniFis.h"
#include "SafeSave.h"
#include "WorkDocs.h"
#include "UtilLstStr.h"

namespace plovit::cadastre::editing {

using namespace plovit::cadastre;

// ---- generated files

const std::array<TItemFileGenProg, kCPGenRowCount>& CPGenFileDefaults() {
  // The shared table's rows 1..9 are the CP editor's rows 1..9.
  static const std::array<TItemFileGenProg, kCPGenRowCount> rows = [] {
    std::array<TItemFileGenProg, kCPGenRowCount> r;
    const auto& all = DefaultFilesGenProg();
    for (int i = 0; i < kCPGenRowCount; ++i) r[size_t(i)] = all[size_t(i + 1)];
    return r;
  }();
  return rows;
}

std::array<TItemFileGenProg, kCPGenRowCount> ReadCPGenFileRows(const TIniFis* ini) {
  std::array<TItemFileGenProg, kCPGenRowCount> rows = CPGenFileDefaults();
  if (!ini) return rows;
  const QString section = QString::fromUtf16(kCPGenSection);
  for (int n = 1; n <= kCPGenRowCount; ++n) {
    TItemFileGenProg& r = rows[size_t(n - 1)];
    const QString num = QString::number(n);
    r.FileType = ini->ReadString(section, QStringLiteral("FileType") + num, r.FileType);
    r.Folder = ini->ReadString(section, QStringLiteral("Dir") + num, r.Folder).trimmed();
    r.Format = ini->ReadString(section, QStringLiteral("Format") + num, r.Format);
    r.Save = ini->ReadString(section, QStringLiteral("Save") + num, r.Save);
  }
  return rows;
}

int CPGenKindIndex(const QString& kind) {
  const auto& t = FileGenTypes();
  for (int i = 0; i < kFileGenTypeCount; ++i)
    if (t[size_t(i)] == kind) return i;
  return -1;
}

QString CPGenKindExt(const QString& kind) {
  static const char* const ext[kFileGenTypeCount] = {".cpxml", ".zip", ".rtf", ".csv", ".rtf", ".rtf", ".csv"};
  const int i = CPGenKindIndex(kind);
  return i < 0 ? QString() : QString::fromLatin1(ext[i]);
}

bool CPGenKindNeedsGeometry(const QString& kind) {
  const int i = CPGenKindIndex(kind);
  return i >= fgtCPxml && i <= fgtInvCooRtf;
}

bool CPGenFoaiaColForOper(int operType) { return operType == 4 || operType == 8; }

bool CPGenUiCsvForOper(int operType) {
  return CPGenFoaiaColForOper(operType) || (operType >= 0 && IsOperTypeOnUI(uint8_t(operType)));
}

// ---- the CPXML name after a change of the work number

QString CPAdaptFileName(const QString& fileName, const QString& nrInName, int scheme, const QString& nrLucr,
                        const QString& serNrAut, int year, const QString& iniName) {
  if (fileName.isEmpty() || nrInName == nrLucr) return fileName;
  const QFileInfo fi(fileName);
  const QString dir = DirWithSlash(fi.path());
  auto clean = [](QString s) {
    s.replace(u'/', u'-');
    s.replace(u'\\', u'-');
    return s;
  };
  if (scheme == fnftPlovit) {
    const QString name = clean(QFileInfo(iniName).fileName());
    return name.isEmpty() ? fileName : dir + name;
  }
  if (scheme == fnftGenerareCP2) {
    const QString ext = fi.suffix().isEmpty() ? QString() : u'.' + fi.suffix();
    return dir + clean(serNrAut.trimmed()) + u'_' + QString::number(year) + u'_' + clean(nrLucr.trimmed()) + ext;
  }
  return fileName;
}

// ---- what the program wrote for a work

QString CPOutputManifestName(const QString& workFile) { return workFile + QStringLiteral(".outputs"); }

namespace {

// A recorded name that stays inside the work folder: relative, no "..".
bool IsInnerName(const QString& rel) {
  if (rel.isEmpty() || QDir::isAbsolutePath(rel)) return false;
  const QStringList parts = rel.split(u'/');
  return !parts.contains(QStringLiteral("..")) && !parts.contains(QStringLiteral("."));
}

QString CleanAbs(const QString& f) { return QDir::cleanPath(QFileInfo(f).absoluteFilePath()); }

}  // namespace

QStringList ReadCPOutputManifest(const QString& workFile) {
  QStringList out;
  QFile f(CPOutputManifestName(workFile));
  if (!f.open(QIODevice::ReadOnly)) return out;
  const QString base = DirWithSlash(QFileInfo(CleanAbs(workFile)).path());
  const QStringList lines = QString::fromUtf8(f.readAll()).split(u'\n');
  for (QString line : lines) {
    line = line.trimmed();
    if (!IsInnerName(line)) continue;
    const QString full = QDir::cleanPath(base + line);
    if (!out.contains(full)) out << full;
  }
  return out;
}

bool AddToCPOutputManifest(const QString& workFile, const QStringList& written) {
  const QString base = DirWithSlash(QFileInfo(CleanAbs(workFile)).path());
  QStringList rel;
  for (const QString& full : ReadCPOutputManifest(workFile)) rel << full.mid(base.size());
  for (const QString& w : written) {
    const QString abs = CleanAbs(w);
    if (!abs.startsWith(base)) continue;
    const QString r = abs.mid(base.size());
    if (IsInnerName(r) && !rel.contains(r)) rel << r;
  }
  QByteArray bytes;
  for (const QString& r : rel) bytes += r.toUtf8() + '\n';
  return SaveFileSafely(CPOutputManifestName(workFile), bytes).Ok();
}

bool TCPClearFlags::Covers(const QString& fileName) const {
  const QString ext = QFileInfo(fileName).suffix().toLower();
  return (cpxml && ext == u"cpxml") || (rtf && ext == u"rtf") || (dxf && ext == u"dxf") || (zip && ext == u"zip") ||
         (pdf && ext == u"pdf");
}

QStringList CPDeleteOldFiles(const QStringList& folders, const QStringList& own, const TCPClearFlags& flags,
                             QStringList* failed) {
  QStringList deleted;
  if (!flags.Any()) return deleted;
  QSet<QString> dirs;
  for (const QString& d : folders)
    if (!d.isEmpty() && QFileInfo(d).isDir()) dirs.insert(CleanAbs(d));
  QSet<QString> seen;
  for (const QString& f : own) {
    const QString abs = CleanAbs(f);
    if (seen.contains(abs)) continue;
    seen.insert(abs);
    const QFileInfo fi(abs);
    if (!dirs.contains(CleanAbs(fi.path()))) continue;
    if (fi.isSymLink() || !fi.isFile() || !flags.Covers(abs)) continue;
    if (QFile::remove(abs))
      deleted << abs;
    else if (failed)
      *failed << abs;
  }
  return deleted;
}

bool CPDeleteReplacedFile(const QString& oldFile, const QString& newFile) {
  if (oldFile.isEmpty() || CleanAbs(oldFile) == CleanAbs(newFile)) return false;
  if (!QFileInfo(oldFile).isFile()) return false;
  QFile f(newFile);
  if (!f.open(QIODevice::ReadOnly)) return false;
  QXmlStreamReader x(&f);
  bool root = false;
  while (!x.atEnd()) {
    if (x.readNext() == QXmlStreamReader::StartElement) root = true;
  }
  if (x.hasError() || !root) return false;
  return QFile::remove(oldFile);
}

// ---- final documentation

QList<TCPDocCandidate> CPFinalDocCandidates(const QString& folder, const QString& outputFile,
                                            const QString& proposedName) {
  QList<TCPDocCandidate> out;
  const QString output = outputFile.isEmpty() ? QString() : CleanAbs(outputFile);
  const QString prefix = proposedName.section(u' ', 0, 0).toUpper();
  const QFileInfoList entries = QDir(folder).entryInfoList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot);
  QStringList names;
  for (const QFileInfo& fi : entries) {
    const QString ext = fi.suffix().toLower();
    if (ext != u"rtf" && ext != u"pdf") continue;
    if (fi.fileName().startsWith(QStringLiteral("~$"))) continue;
    if (!output.isEmpty() && CleanAbs(fi.absoluteFilePath()) == output) continue;
    names << fi.fileName();
  }
  std::stable_sort(names.begin(), names.end(),
                   [](const QString& a, const QString& b) { return CompareLogical(a, b) < 0; });
  for (const QString& n : names)
    out.append({n, prefix.isEmpty() || !n.toUpper().startsWith(prefix)});
  return out;
}

// ---- building the final documentation

bool CPIsPadPart(const QString& fileName) {
  const QString base = QFileInfo(fileName).completeBaseName();
  return (u' ' + base + u' ').contains(QStringLiteral(" PAD "));
}

TCPDocFinResult CPBuildFinalDoc(const QStringList& parts, const QString& output, const QString& author,
                                int padRepeat, const std::function<bool()>& keepGoing, int timeoutMs,
                                const std::function<void()>& partDone) {
  TCPDocFinResult res;
  auto fail = [&](int code, const QString& f) {
    res.error = code;
    res.file1 = f;
    return res;
  };
  if (parts.isEmpty()) return fail(240, QFileInfo(output).path());
  for (const QString& p : parts)
    if (!QFileInfo(p).isFile()) return fail(2461, p);
  QTemporaryDir tmp(QDir::tempPath() + QStringLiteral("/plovit-docfin-XXXXXX"));
  if (!tmp.isValid()) return fail(246, tmp.errorString());
  const QString work = tmp.path() + u'/';
  // The RTF parts under numbered names, so that parts of the same name in
  // different folders never meet, converted in one run.
  QStringList rtfIn, pdfs;
  for (int i = 0; i < parts.size(); ++i) {
    const QString& p = parts[i];
    if (QFileInfo(p).suffix().compare(u"rtf", Qt::CaseInsensitive) == 0) {
      const QString copy = work + QStringLiteral("%1.rtf").arg(i, 3, 10, QLatin1Char('0'));
      if (!QFile::copy(p, copy)) return fail(241, p);
      rtfIn << copy;
      pdfs << work + QStringLiteral("%1.pdf").arg(i, 3, 10, QLatin1Char('0'));
    } else {
      pdfs << p;
    }
  }
  if (!rtfIn.isEmpty()) {
    documents::TOfficeConverter conv;
    conv.SetTimeoutMs(timeoutMs);
    QString why;
    const bool ran = conv.Convert(rtfIn, work, QStringLiteral("pdf"), keepGoing, &why);
    if (keepGoing && !keepGoing()) return fail(1, QString());
    for (int i = 0; i < parts.size(); ++i)
      if (pdfs[i].startsWith(work) && !QFileInfo(pdfs[i]).isFile()) {
        if (!ran) res.reason = why;
        return fail(241, parts[i]);
      }
  }
  // The order with the PAD annex repeated.
  QStringList order, from;
  const int rep = std::clamp(padRepeat, 1, 2);
  for (int i = 0; i < parts.size(); ++i)
    for (int k = 0; k < (CPIsPadPart(parts[i]) ? rep : 1); ++k) {
      order << pdfs[i];
      from << parts[i];
    }
  int expected = 0;
  for (int i = 0; i < order.size(); ++i) {
    int err = 0;
    const int n = documents::PdfPageCount(order[i], err);
    if (err) return fail(2463, from[i]);
    if (n <= 0) return fail(2460, from[i]);
    expected += n;
  }
  const QString merged = work + QStringLiteral("docfin.pdf");
  if (!QFile::copy(order[0], merged)) return fail(246, merged);
  if (partDone) partDone();
  QFile::setPermissions(merged, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
  const QString title = QString::fromUtf8("Documentaţie cadastrală");
  {
    documents::TPdfMerger m(merged, false);
    m.SetDocInfo = true;
    m.InfoTitle = title;
    m.InfoAuthor = author;
    m.InfoProducer = DocumentsProducer();
    for (int i = 1; i < order.size(); ++i) {
      if (keepGoing && !keepGoing()) return fail(1, QString());
      int added = 0;
      m.AddSinglePdfFile(order[i], added);
      if (m.NrError() == 5) return fail(2461, from[i]);
      if (m.NrError() == 7) return fail(2463, from[i]);
      if (m.NrError()) return fail(246, m.StrError1());
      if (added <= 0) return fail(2460, from[i]);
      if (partDone) partDone();
    }
    if (order.size() == 1 && !documents::SetPdfFileInfo(merged, title, QString(), author, DocumentsProducer(), false))
      return fail(246, merged);
  }
  int err = 0;
  res.pages = documents::PdfPageCount(merged, err);
  if (err || res.pages != expected) return fail(246, merged);
  QFile in(merged);
  if (!in.open(QIODevice::ReadOnly)) return fail(246, merged);
  const TSaveResult r = SaveFileSafely(output, in.readAll());
  if (!r) return fail(246, SaveFailureOutcome(r, QFileInfo::exists(output)));
  return res;
}

// ---- docking

int CPDockZone(const QPoint& p, const QRect& client, const QRect& rightPanel, int buttonBarHeight, QRect* dockRect) {
  const int w = client.width(), h = client.height();
  auto give = [&](int zone, const QRect& r) {
    if (dockRect) *dockRect = r;
    return zone;
  };
  if (client.contains(p)) {
    if (p.x() < client.left() + w / 5) return give(kCPDockLeft, QRect(client.left(), client.top(), w / 4, h));
    if (p.x() >= client.left() + w - w / 5)
      return give(kCPDockRight, QRect(client.left() + w - w / 4, client.top(), w / 4, h));
  }
  if (rightPanel.contains(p) && p.y() >= rightPanel.top() + rightPanel.height() - rightPanel.height() / 9) {
    const int ph = rightPanel.height();
    return give(kCPDockBottom,
                QRect(rightPanel.left(), rightPanel.top() + ph * 5 / 6 - buttonBarHeight, rightPanel.width(), ph / 6));
  }
  return give(kCPDockNone, QRect());
}

int CPDockPanelIndex(int zone) {
  switch (zone) {
    case kCPDockLeft: return 0;
    case kCPDockRight: return 1;
    case kCPDockBottom: return 2;
    default: return -1;
  }
}

int CPDockZoneOfPanel(int index) {
  switch (index) {
    case 0: return kCPDockLeft;
    case 1: return kCPDockRight;
    case 2: return kCPDockBottom;
    default: return kCPDockNone;
  }
}

int CPShownSidePanelWidth(int clientWidth) { return clientWidth / 4; }
int CPShownBottomPanelHeight(int clientHeight) { return clientHeight / 6; }

// ---- go-to

int CPGoGroup(int group, int msg) {
  if (group != pntDateDuble) return group;
  if (msg == 13 || msg == 26 || msg == 1311) return pntPers;
  if (msg == 17) return pntActe;
  return pntImob;
}

namespace {

bool In(int m, std::initializer_list<int> list) { return std::find(list.begin(), list.end(), m) != list.end(); }
bool Range(int m, int a, int b) { return m >= a && m <= b; }
// Row n of a grid is its grid row n + 1 (the title row first).
int GridRow(int n) { return n >= 0 ? n + 1 : -1; }

void ImobErrors(const TMsgItem& m, bool go, const TCPGoContext& c, TCPGoTarget& t) {
  const int n = m.MsgNumber;
  const bool imob1 = m.IndexImob1 >= 0 && m.IndexImob1 < c.propertyCount;
  const bool imob2 = m.IndexImob2 >= 0 && m.IndexImob2 < c.propertyCount;
  auto pressOnGo = [&](TCPGoControl b) {
    if (go) t.press = b;
  };
  if (n == 30) {
    if (c.propertyCount == 0) pressOnGo(TCPGoControl::BtnParcAdd);
  } else if (n == 31 || n == 731) {
    if (n == 731 || m.IndexImob1 >= 0) pressOnGo(TCPGoControl::BtnAddrEdit);
  } else if (n == 32 || n == 36) {
    if (m.IndexImob1 >= 0 && !c.propertyHasParcel) pressOnGo(TCPGoControl::BtnParcAdd);
  } else if (n == 33) {
    if (m.IndexImob1 >= 0) {
      t.control = TCPGoControl::PropValues;
      t.row = GridRow(2);
      t.focus = go;
    }
  } else if (In(n, {34, 3401, 35})) {
    if (imob1 && imob2) {
      t.node = go ? TCPGoNode::OtherProperty : TCPGoNode::Property;
      if (n == 35) pressOnGo(TCPGoControl::BtnAddrEdit);
    }
  } else if (Range(n, 37, 41) || In(n, {263, 3801, 7410}) || Range(n, 7401, 7403)) {
    if (m.IndexSP1 >= 0) {
      t.control = TCPGoControl::LandGrid;
      t.row = GridRow(m.IndexSP1);
      t.col = m.IndexCol;
      if (go) t.pointer = TCPGoControl::LandGrid;
    }
  } else if (n == 43) {
    t.control = TCPGoControl::LandGrid;
    t.col = m.IndexCol;
    t.row = GridRow(go ? m.IndexSP2 : m.IndexSP1);
    if (go) t.pointer = TCPGoControl::LandGrid;
  } else if (n == 44) {
    t.control = TCPGoControl::AreaMeasured;
    t.col = 1;
    t.focus = go;
  } else if (n == 45) {
    if (go) {
      t.control = TCPGoControl::AreaLegal;
      t.focus = true;
    }
  } else if (Range(n, 46, 51) || In(n, {200, 260, 747, 748, 2030, 2040, 2041, 2131, 2291, 2310, 2311, 3602}) ||
             Range(n, 203, 205) || Range(n, 212, 219) || Range(n, 228, 231) || Range(n, 250, 255) ||
             Range(n, 2120, 2125)) {
    t.control = TCPGoControl::ConstrGrid;
    t.col = m.IndexCol;
    if (go) {
      if (In(n, {46, 47, 747})) {
        t.control = TCPGoControl::Tree;
        t.focus = true;
        t.press = TCPGoControl::BtnAddrEdit;
      } else if (n == 250) {
        t.focus = true;
        t.pointer = TCPGoControl::BtnConstrAdd;
      } else if (n == 251) {
        t.focus = true;
        t.pointer = TCPGoControl::BtnConstrDel;
      } else {
        t.pointer = TCPGoControl::ConstrGrid;
      }
    }
  } else if (n == 52) {
    t.control = TCPGoControl::ConstrGrid;
    t.col = m.IndexCol;
    if (go && imob1 && m.IndexParc2 >= 0) {
      t.node = TCPGoNode::OtherProperty;
      t.pointer = TCPGoControl::ConstrGrid;
    }
  } else if (In(n, {54, 97, 265})) {
    t.control = TCPGoControl::CooGrid;
    t.row = GridRow(m.IndexSP1);
    t.col = 1;
    if (go) t.pointer = TCPGoControl::CooGrid;
  } else if (Range(n, 55, 58) || n == 1881) {
    pressOnGo(TCPGoControl::BtnEditCoo);
  } else if (n == 60 || n == 61 || n == 257) {
    if (n != 257) t.node = n == 60 ? TCPGoNode::FirstNew : TCPGoNode::FirstOld;
    t.control = TCPGoControl::PropTypeValues;
    t.row = GridRow(0);
    t.focus = go;
  } else if (In(n, {62, 63, 66, 67, 64, 65})) {
    if (go) {
      t.control = TCPGoControl::Tree;
      t.focus = true;
      t.pointer = (n == 64 || n == 65) ? TCPGoControl::BtnParcDel : TCPGoControl::BtnParcAdd;
    }
  } else if (n == 68 || n == 69) {
    t.control = TCPGoControl::Tree;
    t.focus = go;
  } else if (n == 262) {
    t.control = m.IndexUI == 5 ? TCPGoControl::PropNrLotValues
                : m.IndexUI == 4 ? TCPGoControl::ObsMemo
                                 : TCPGoControl::PropValues;
    if (m.IndexUI != 4 && m.IndexUI != 5) t.row = GridRow(m.IndexUI);
    t.focus = go;
  } else if (In(n, {1711, 1721, 1731, 1791, 1801, 2481})) {
    if (m.IndexImob1 >= 0 && m.IndexImob2 >= 0) t.node = go ? TCPGoNode::OtherProperty : TCPGoNode::Property;
  } else if (n == 1771 || n == 1772) {
    if (imob1 && c.propertyHasParcel && m.IndexSP1 >= 0 && m.IndexSP2 >= 0) {
      t.control = TCPGoControl::CooGrid;
      t.col = 1;
      t.row = GridRow(go ? m.IndexSP2 : m.IndexSP1);
    }
  } else if (Range(n, 1782, 1784)) {
    if (imob1 && imob2 && m.IndexSP1 >= 0 && m.IndexSP2 >= 0) {
      t.node = go ? TCPGoNode::OtherProperty : TCPGoNode::Property;
      t.control = TCPGoControl::CooGrid;
      t.col = 1;
      t.row = GridRow(go ? m.IndexSP2 : m.IndexSP1);
    }
  } else if (n == 1793) {
    if (m.IndexSP1 >= 0 && m.IndexSP2 >= 0) {
      t.control = TCPGoControl::CooGrid;
      t.col = 1;
      t.row = GridRow(m.IndexSP1);
      t.rowTo = m.IndexSP2 == m.IndexSP1 + 1 ? GridRow(m.IndexSP2) : t.row;
      t.markLine = true;
    }
  } else if (n == 3301) {
    if (m.IndexImob1 >= 0) {
      t.control = TCPGoControl::PropNrLotValues;
      t.row = GridRow(0);
      t.focus = go;
    }
  } else if (n == 3402 || n == 3403) {
    t.node = TCPGoNode::FirstOld;
  }
}

void ImobWarnings(const TMsgItem& m, bool go, TCPGoTarget& t) {
  const int n = m.MsgNumber;
  if (n == 501 || n == 502) {
    t.control = TCPGoControl::AreaLegal;  // both area texts selected
    t.focus = go;
  } else if (Range(n, 506, 508) || n == 548) {
    t.control = TCPGoControl::CooGrid;
    t.col = 1;
    t.row = GridRow(go && m.IndexSP2 >= 0 ? m.IndexSP2 : m.IndexSP1);
  } else if (n == 517) {
    if (m.IndexSP1 > 0) {
      t.control = TCPGoControl::LandGrid;
      t.row = m.IndexSP1;
      t.col = 2;
      if (go) t.pointer = TCPGoControl::LandGrid;
    }
  } else if (n == 525) {
    t.control = TCPGoControl::AreaLegal;
    t.focus = go;
  } else if (n == 534) {
    t.control = TCPGoControl::PropValues;
    t.row = GridRow(3);
    t.focus = go;
    // The land row the warning names, at its column 8.
    if (m.IndexSP1 > 0) {
      t.landRow = m.IndexSP1;
      t.landCol = 8;
    }
  } else if (n == 535 || n == 536) {
    if (go) {
      t.control = TCPGoControl::PropValues;
      t.row = GridRow(n == 535 ? 1 : 0);
      t.focus = true;
      t.pointer = TCPGoControl::PropValues;
    }
  } else if (n == 537) {
    t.control = TCPGoControl::ConstrGrid;
    t.row = m.IndexParc1;
    t.col = 0;
    if (go) t.press = TCPGoControl::BtnAddrEdit;
  } else if (n == 554) {
    if (go) {
      t.control = TCPGoControl::ConstrGrid;
      t.row = 1;
      t.col = 0;
      t.focus = true;
      t.pointer = TCPGoControl::ConstrGrid;
    }
  } else if (n == 557) {
    t.control = TCPGoControl::ConstrGrid;
    t.row = m.IndexParc1;
    t.col = 10;
    if (go) t.pointer = TCPGoControl::ConstrGrid;
  } else if (n == 559 || n == 560) {
    t.control = TCPGoControl::DeedGrid;
    t.row = GridRow(m.IndexSP1);
    if (go) {
      t.rowTo = GridRow(m.IndexSP2);
      t.focus = true;
    }
  } else if (n == 593) {
    t.node = TCPGoNode::FirstOld;
  }
}

}  // namespace

TCPGoTarget CPGoToTarget(const TMsgItem& m, bool isClick, const TCPGoContext& ctx) {
  TCPGoTarget t;
  const bool go = !isClick;
  if (m.IsFile) {
    t.openFile = go;
    return t;
  }
  t.group = CPGoGroup(m.PrincNodeType, m.MsgNumber);
  const int n = m.MsgNumber;
  switch (t.group) {
    case pntPers:
      if (m.MsgDlgType != mtError) break;
      if (n == 12) {
        if (go) t.press = TCPGoControl::BtnAddPers;
      } else if (n == 13 || n == 26) {
        t.control = TCPGoControl::PersGrid;
        t.row = GridRow(go ? m.IndexImob2 : m.IndexImob1);
        t.col = go ? 1 : -1;
        t.focus = go;
      } else {
        t.control = TCPGoControl::PersGrid;
        t.row = GridRow(m.IndexImob1);
        t.col = go ? 0 : -1;
        t.focus = go;
      }
      if (go && t.control == TCPGoControl::PersGrid) t.pointer = TCPGoControl::PersGrid;
      break;
    case pntActe:
      if (m.MsgDlgType != mtError) break;
      t.control = TCPGoControl::DeedGrid;
      t.focus = go;
      if (n == 15) {
        t.col = 1;
        if (go) t.row = 1;
      } else if (n == 17) {
        t.row = GridRow(go ? m.IndexImob2 : m.IndexImob1);
        if (go) t.col = 1;
      } else {
        t.row = GridRow(m.IndexImob1);
        t.col = m.IndexCol;
      }
      if (go) t.pointer = TCPGoControl::DeedGrid;
      break;
    case pntImob:
    case pntVerifGeom:
      if (m.MsgDlgType == mtError) {
        const bool both = (m.IndexImob1 >= 0 && m.IndexImob2 >= 0) || (m.IndexParc1 >= 0 && m.IndexParc2 >= 0);
        if (!both && m.IndexImob1 >= 0) t.node = TCPGoNode::Property;
        ImobErrors(m, go, ctx, t);
      } else if (m.MsgDlgType == mtWarning) {
        if (m.IndexImob1 >= 0) t.node = TCPGoNode::Property;
        ImobWarnings(m, go, t);
      } else if (m.MsgDlgType == mtConfirmation) {
        if (m.IndexImob1 >= 0) t.node = TCPGoNode::Property;
        if (go && Range(n, 403, 408) && m.IndexImob1 >= 0 && m.IndexParc1 >= 0 && m.IndexImob2 >= 0 &&
            m.IndexImob1 < ctx.propertyCount && m.IndexImob2 < ctx.propertyCount && !ctx.parcelIsLand)
          t.addBuildingToOther = true;
      }
      break;
    case pntInfoSupl:
      if (!go) break;
      if (n == 547 || n == 552)
        t.infoPage = 0;
      else if (n == 553 && ctx.operType == 9)
        t.infoPage = 7;
      else if (n == 553 && ctx.operType >= 0 && IsOperTypeOnUI(uint8_t(ctx.operType)))
        t.infoPage = 6;
      else if (n == 558 && (ctx.operType == 0 || ctx.operType == 1))
        t.infoPage = 5;
      if (t.infoPage >= 0) t.press = TCPGoControl::BtnInfoSupl;
      break;
    default:
      break;
  }
  return t;
}

}  // namespace plovit::cadastre::editing
