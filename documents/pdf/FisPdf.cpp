#include "FisPdf.h"

#include "ConvVal.h"
#include "ImageIO.h"

#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QSaveFile>

#include <qpdf/Buffer.hh>
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFExc.hh>
#include <qpdf/QPDFObjectHandle.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>
#include <qpdf/QPDFWriter.hh>

#include <gif_lib.h>
#include <jpeglib.h>
#include <jerror.h>

#include <algorithm>
#include <cmath>
#include <csetjmp>
#include <cstring>
#include <memory>

namespace plovit::documents {

namespace {

constexpr double kFisPdfPtPerMM = 72.0 / 25.4;

std::string FisPdfNum(double v) { return QString::number(v, 'f', 3).toStdString(); }

bool FisPdfIsExt(const QString& f, std::initializer_list<const char*> exts) {
  const QString suffix = QFileInfo(f).suffix();
  for (const char* e : exts)
    if (suffix.compare(QLatin1String(e), Qt::CaseInsensitive) == 0) return true;
  return false;
}

// Loads a PDF file; nullptr when the library cannot read it.
std::unique_ptr<QPDF> FisPdfLoad(const QString& fileName) {
  auto pdf = std::make_unique<QPDF>();
  pdf->setSuppressWarnings(true);
  try {
    pdf->processFile(QFile::encodeName(fileName).constData());
    // Reading the page tree makes a broken file fail here, not while writing.
    QPDFPageDocumentHelper(*pdf).getAllPages();
  } catch (const std::exception&) {
    return nullptr;
  }
  return pdf;
}

// Loads a PDF held whole in bytes, which must outlive the document (the
// library reads them in place); nullptr when it cannot read them. A small
// file read at once saves the library's many small reads of the file.
std::unique_ptr<QPDF> FisPdfLoadBytes(const QString& fileName, const QByteArray& bytes) {
  auto pdf = std::make_unique<QPDF>();
  pdf->setSuppressWarnings(true);
  try {
    pdf->processMemoryFile(QFile::encodeName(fileName).constData(), bytes.constData(), size_t(bytes.size()));
    QPDFPageDocumentHelper(*pdf).getAllPages();
  } catch (const std::exception&) {
    return nullptr;
  }
  return pdf;
}

int FisPdfPages(QPDF& pdf) { return static_cast<int>(QPDFPageDocumentHelper(pdf).getAllPages().size()); }

// The number of colour components of a baseline or progressive JPEG (0 when
// the file is not one that can be embedded as it is).
int FisPdfJpegComponents(const QByteArray& b) {
  if (b.size() < 4 || uchar(b[0]) != 0xFF || uchar(b[1]) != 0xD8) return 0;
  qsizetype i = 2;
  while (i + 4 <= b.size()) {
    if (uchar(b[i]) != 0xFF) return 0;
    const uchar m = uchar(b[i + 1]);
    if (m == 0xFF) { ++i; continue; }
    const int len = (uchar(b[i + 2]) << 8) | uchar(b[i + 3]);
    if (m >= 0xC0 && m <= 0xCF && m != 0xC4 && m != 0xC8 && m != 0xCC) {
      if (i + 9 >= b.size()) return 0;
      // Arithmetic coding and lossless JPEG are not for the PDF reader.
      if (m != 0xC0 && m != 0xC1 && m != 0xC2) return 0;
      return uchar(b[i + 9]);
    }
    if (m == 0xDA || len < 2) return 0;
    i += 2 + len;
  }
  return 0;
}

// libjpeg's errors end the decoding through a jump; the warnings that mean
// data is missing (the file ends early, a segment stops short, the decoder
// lost its place) are counted.
struct FisPdfJpegErr {
  jpeg_error_mgr mgr;
  std::jmp_buf jump;
  int missing = 0;
};

void FisPdfJpegExit(j_common_ptr c) { std::longjmp(reinterpret_cast<FisPdfJpegErr*>(c->err)->jump, 1); }

void FisPdfJpegMessage(j_common_ptr c, int level) {
  if (level >= 0) return;  // trace messages
  const int code = c->err->msg_code;
  if (code == JWRN_JPEG_EOF || code == JWRN_HIT_MARKER || code == JWRN_MUST_RESYNC)
    ++reinterpret_cast<FisPdfJpegErr*>(c->err)->missing;
}

// True when the JPEG decodes to its last line with no data missing.
bool FisPdfJpegWhole(const QByteArray& b) {
  jpeg_decompress_struct cinfo;
  FisPdfJpegErr err;
  cinfo.err = jpeg_std_error(&err.mgr);
  err.mgr.error_exit = FisPdfJpegExit;
  err.mgr.emit_message = FisPdfJpegMessage;
  std::vector<JSAMPLE> row;
  if (setjmp(err.jump)) {
    jpeg_destroy_decompress(&cinfo);
    return false;
  }
  jpeg_create_decompress(&cinfo);
  jpeg_mem_src(&cinfo, reinterpret_cast<const unsigned char*>(b.constData()), static_cast<unsigned long>(b.size()));
  if (jpeg_read_header(&cinfo, TRUE) != JPEG_HEADER_OK) {
    jpeg_destroy_decompress(&cinfo);
    return false;
  }
  jpeg_start_decompress(&cinfo);
  row.resize(size_t(cinfo.output_width) * size_t(cinfo.output_components));
  JSAMPROW rows[1] = {row.data()};
  while (cinfo.output_scanline < cinfo.output_height && err.missing == 0) jpeg_read_scanlines(&cinfo, rows, 1);
  if (err.missing == 0) jpeg_finish_decompress(&cinfo);
  const bool whole = err.missing == 0;
  jpeg_destroy_decompress(&cinfo);
  return whole;
}

struct FisPdfGifMem {
  const QByteArray* bytes;
  qsizetype at = 0;
};

int FisPdfGifRead(GifFileType* g, GifByteType* buf, int n) {
  auto* m = static_cast<FisPdfGifMem*>(g->UserData);
  const int k = int(std::min<qsizetype>(n, m->bytes->size() - m->at));
  std::memcpy(buf, m->bytes->constData() + m->at, size_t(k));
  m->at += k;
  return k;
}

// True when every frame of the GIF is there to its end.
bool FisPdfGifWhole(const QByteArray& b) {
  FisPdfGifMem mem{&b};
  int error = 0;
  GifFileType* g = DGifOpen(&mem, FisPdfGifRead, &error);
  if (!g) return false;
  const bool ok = DGifSlurp(g) == GIF_OK && g->ImageCount > 0;
  DGifCloseFile(g, &error);
  return ok;
}

// False for an uncompressed BMP shorter than its pixels.
bool FisPdfBmpWhole(const QByteArray& b) {
  auto u32 = [&](int at) {
    return quint32(uchar(b[at])) | quint32(uchar(b[at + 1])) << 8 | quint32(uchar(b[at + 2])) << 16 |
           quint32(uchar(b[at + 3])) << 24;
  };
  if (b.size() < 54 || u32(14) < 40) return true;  // the core header: left to the reader
  const qint64 w = qint32(u32(18)), h = std::abs(qint64(qint32(u32(22))));
  const int bpp = uchar(b[28]) | uchar(b[29]) << 8;
  const quint32 compression = u32(30);
  if (compression != 0 && compression != 3) return true;
  const qint64 stride = (w * bpp + 31) / 32 * 4;
  return qint64(u32(10)) + stride * h <= b.size();
}

// True when a picture of that kind decodes whole (the kinds whose readers
// give what they read of a damaged file without an error).
bool FisPdfPictureWhole(const QByteArray& b) {
  if (b.startsWith("\xFF\xD8")) return FisPdfJpegWhole(b);
  if (b.startsWith("GIF8")) return FisPdfGifWhole(b);
  if (b.startsWith("BM")) return FisPdfBmpWhole(b);
  return true;
}

QPDFObjectHandle FisPdfImageDict(int w, int h, const char* colorSpace, int bpc) {
  QPDFObjectHandle d = QPDFObjectHandle::newDictionary();
  d.replaceKey("/Type", QPDFObjectHandle::newName("/XObject"));
  d.replaceKey("/Subtype", QPDFObjectHandle::newName("/Image"));
  d.replaceKey("/Width", QPDFObjectHandle::newInteger(w));
  d.replaceKey("/Height", QPDFObjectHandle::newInteger(h));
  d.replaceKey("/ColorSpace", QPDFObjectHandle::newName(colorSpace));
  d.replaceKey("/BitsPerComponent", QPDFObjectHandle::newInteger(bpc));
  return d;
}

QPDFObjectHandle FisPdfRawImage(QPDF& pdf, int w, int h, const char* cs, int bpc, const QByteArray& samples) {
  QPDFObjectHandle img = QPDFObjectHandle::newStream(&pdf, samples.toStdString());
  img.replaceDict(FisPdfImageDict(w, h, cs, bpc));
  return img;
}

// The image object of a single picture file; null handle when it cannot be read.
QPDFObjectHandle FisPdfPictureObject(QPDF& pdf, const QString& fileName) {
  QFile f(fileName);
  if (!f.open(QIODevice::ReadOnly)) return {};
  const QByteArray bytes = f.readAll();
  if (!FisPdfPictureWhole(bytes)) return {};
  QImage probe;
  const int comps = FisPdfJpegComponents(bytes);
  if (comps == 1 || comps == 3 || comps == 4) {
    if (!probe.loadFromData(bytes)) return {};
    QPDFObjectHandle img = QPDFObjectHandle::newStream(&pdf, bytes.toStdString());
    QPDFObjectHandle d = FisPdfImageDict(probe.width(), probe.height(),
                                         comps == 1 ? "/DeviceGray" : comps == 3 ? "/DeviceRGB" : "/DeviceCMYK", 8);
    d.replaceKey("/Filter", QPDFObjectHandle::newName("/DCTDecode"));
    if (comps == 4)  // the writers of CMYK JPEG files store the inks inverted
      d.replaceKey("/Decode", QPDFObjectHandle::parse("[1 0 1 0 1 0 1 0]"));
    img.replaceDict(d);
    return img;
  }
  if (!probe.loadFromData(bytes)) return {};
  // A picture with see-through pixels keeps them as a soft mask: the page
  // shows through, as a viewer shows the picture.
  if (probe.hasAlphaChannel()) {
    const QImage argb = probe.convertToFormat(QImage::Format_ARGB32);
    QByteArray rgb, alpha;
    rgb.reserve(qsizetype(argb.width()) * argb.height() * 3);
    alpha.reserve(qsizetype(argb.width()) * argb.height());
    bool seeThrough = false;
    for (int y = 0; y < argb.height(); ++y) {
      const QRgb* line = reinterpret_cast<const QRgb*>(argb.constScanLine(y));
      for (int x = 0; x < argb.width(); ++x) {
        rgb += char(qRed(line[x]));
        rgb += char(qGreen(line[x]));
        rgb += char(qBlue(line[x]));
        alpha += char(qAlpha(line[x]));
        seeThrough = seeThrough || qAlpha(line[x]) != 255;
      }
    }
    if (seeThrough) {
      QPDFObjectHandle img = FisPdfRawImage(pdf, argb.width(), argb.height(), "/DeviceRGB", 8, rgb);
      img.getDict().replaceKey("/SMask", FisPdfRawImage(pdf, argb.width(), argb.height(), "/DeviceGray", 8, alpha));
      return img;
    }
  }
  const bool grey = probe.isGrayscale();
  const QImage im = probe.convertToFormat(grey ? QImage::Format_Grayscale8 : QImage::Format_RGB888);
  const int rowBytes = im.width() * (grey ? 1 : 3);
  QByteArray samples;
  samples.reserve(qsizetype(rowBytes) * im.height());
  for (int y = 0; y < im.height(); ++y)
    samples.append(reinterpret_cast<const char*>(im.constScanLine(y)), rowBytes);
  return FisPdfRawImage(pdf, im.width(), im.height(), grey ? "/DeviceGray" : "/DeviceRGB", 8, samples);
}

// Appends a page of pw x ph mm showing image (pixel size wpx x hpx at dpiX, dpiY).
void FisPdfAddImagePage(QPDF& pdf, QPDFObjectHandle image, int wpx, int hpx, int dpiX, int dpiY,
                        float pw, float ph, float topMM) {
  if (dpiX <= 0 || dpiY <= 0) dpiX = dpiY = 96;
  const TImgPlacement p = PlaceImageOnPage(wpx / double(dpiX) * 25.4, hpx / double(dpiY) * 25.4, pw, ph, topMM);
  const double k = kFisPdfPtPerMM;
  const double x = p.Left * k, w = p.Width * k, h = p.Height * k;
  const double y = (p.PageH - p.Top - p.Height) * k;
  const std::string content = "q " + FisPdfNum(w) + " 0 0 " + FisPdfNum(h) + " " + FisPdfNum(x) + " " +
                              FisPdfNum(y) + " cm /Im0 Do Q\n";
  QPDFObjectHandle page = QPDFObjectHandle::newDictionary();
  page.replaceKey("/Type", QPDFObjectHandle::newName("/Page"));
  QPDFObjectHandle box = QPDFObjectHandle::newArray();
  box.appendItem(QPDFObjectHandle::newInteger(0));
  box.appendItem(QPDFObjectHandle::newInteger(0));
  box.appendItem(QPDFObjectHandle::newReal(p.PageW * k, 3));
  box.appendItem(QPDFObjectHandle::newReal(p.PageH * k, 3));
  page.replaceKey("/MediaBox", box);
  QPDFObjectHandle xobj = QPDFObjectHandle::newDictionary();
  xobj.replaceKey("/Im0", pdf.makeIndirectObject(image));
  QPDFObjectHandle res = QPDFObjectHandle::newDictionary();
  res.replaceKey("/XObject", xobj);
  page.replaceKey("/Resources", res);
  page.replaceKey("/Contents", QPDFObjectHandle::newStream(&pdf, content));
  QPDFPageDocumentHelper(pdf).addPage(QPDFPageObjectHelper(pdf.makeIndirectObject(page)), false);
}

void FisPdfSetInfo(QPDF& pdf, const QString& title, const QString& subject, const QString& author,
                   const QString& producer, bool asciiOnly) {
  QPDFObjectHandle info = QPDFObjectHandle::newDictionary();
  auto put = [&](const char* key, const QString& v) {
    if (asciiOnly) info.replaceKey(key, QPDFObjectHandle::newString(UnicodeToAscii(v).toStdString()));
    else info.replaceKey(key, QPDFObjectHandle::newUnicodeString(v.toStdString()));
  };
  put("/Author", author);
  put("/Title", title);
  put("/Subject", subject);
  put("/Producer", producer);
  pdf.getTrailer().replaceKey("/Info", pdf.makeIndirectObject(info));
}

// The document as written; false on failure.
bool FisPdfBytes(QPDF& pdf, QByteArray& bytes) {
  try {
    QPDFWriter w(pdf);
    w.setOutputMemory();
    w.write();
    std::shared_ptr<Buffer> buf = w.getBufferSharedPointer();
    bytes = QByteArray(reinterpret_cast<const char*>(buf->getBuffer()), qsizetype(buf->getSize()));
  } catch (const std::exception&) {
    return false;
  }
  return true;
}

// Writes the document beside fileName and renames it over; false on failure.
bool FisPdfWrite(QPDF& pdf, const QString& fileName) {
  QByteArray bytes;
  if (!FisPdfBytes(pdf, bytes)) return false;
  QSaveFile out(fileName);
  if (!out.open(QIODevice::WriteOnly)) return false;
  if (out.write(bytes) != bytes.size()) {
    out.cancelWriting();
    return false;
  }
  return out.commit();
}

}  // namespace

TImgPlacement PlaceImageOnPage(double w, double h, float pw, float ph, float topMM) {
  TImgPlacement r;
  double PW = pw, PH = ph;
  double k;
  const bool same = (w >= h && PW >= PH) || (h > w && PH > PW);
  if (same) {
    k = std::min(std::min(PW / w, PH / h), 1.0);
  } else {
    k = std::min(std::min(PW / h, PH / w), 1.0);
  }
  const double w2 = k * w, h2 = k * h;
  if (!same && (w2 > PW || h2 > PH)) std::swap(PW, PH);
  const double left = std::max(0.0, (PW - w2) / 2);
  const double right = std::min(left + w2, PW);
  double top = (PH / 2 > h2) ? topMM : (PH - h2) / 2;
  top = std::max(0.0, top);
  const double bottom = std::min(top + h2, PH);
  r.PageW = float(PW);
  r.PageH = float(PH);
  r.Left = float(left);
  r.Top = float(top);
  r.Width = float(right - left);
  r.Height = float(bottom - top);
  return r;
}

int PdfPageCount(const QString& fileName, int& error) {
  error = 0;
  if (!QFileInfo(fileName).isFile() || !FisPdfIsExt(fileName, {"pdf"})) return 0;
  std::unique_ptr<QPDF> pdf = FisPdfLoad(fileName);
  if (!pdf) {
    error = 7;
    return 0;
  }
  return FisPdfPages(*pdf);
}

bool SetPdfFileInfo(const QString& pdfFile, const QString& title, const QString& subject,
                    const QString& author, const QString& producer, bool asciiOnly) {
  std::unique_ptr<QPDF> pdf = FisPdfLoad(pdfFile);
  if (!pdf) return false;
  try {
    FisPdfSetInfo(*pdf, title, subject, author, producer, asciiOnly);
  } catch (const std::exception&) {
    return false;
  }
  return FisPdfWrite(*pdf, pdfFile);
}

bool PdfWithFileInfo(const QString& pdfFile, const QString& title, const QString& subject, const QString& author,
                     const QString& producer, bool asciiOnly, QByteArray& bytes) {
  bytes.clear();
  QFile in(pdfFile);
  if (!in.open(QIODevice::ReadOnly)) return false;
  const QByteArray source = in.readAll();
  in.close();
  std::unique_ptr<QPDF> pdf = FisPdfLoadBytes(pdfFile, source);
  if (!pdf) return false;
  try {
    FisPdfSetInfo(*pdf, title, subject, author, producer, asciiOnly);
  } catch (const std::exception&) {
    return false;
  }
  return FisPdfBytes(*pdf, bytes);
}

struct TPdfMerger::TKit {
  std::unique_ptr<QPDF> Out;
  std::vector<std::unique_ptr<QPDF>> Sources;  // alive until the output is written
};

TPdfMerger::TPdfMerger(const QString& basePdfFile, bool /*isInsideThread*/) : FBasePdfFile(basePdfFile) {}

void TPdfMerger::AddFile(const QString& fileName) {
  FFiles << fileName;
  FPages.push_back(0);
}

QString TPdfMerger::GetFileWithNoAddedPages() const {
  for (int i = 0; i < FFiles.size(); ++i)
    if (FPages[i] == 0) return FFiles[i];
  return {};
}

int TPdfMerger::GetAddedPages() const {
  int s = 0;
  for (int p : FPages) s += p;
  return s;
}

void TPdfMerger::SetError(int code, const QString& s1, const QString& s2) {
  FNrError = code;
  FStrError1 = s1;
  FStrError2 = s2;
}

bool TPdfMerger::Save(TKit& kit) {
  if (SetDocInfo) FisPdfSetInfo(*kit.Out, InfoTitle, InfoSubject, InfoAuthor, InfoProducer, InfoAsciiOnly);
  if (KeepOutput ? !FisPdfBytes(*kit.Out, FOutput) : !FisPdfWrite(*kit.Out, FBasePdfFile)) {
    SetError(4, FBasePdfFile);
    return false;
  }
  return true;
}

namespace {

// Opens the base file into kit (or an empty document); false with code 7 set by the caller.
bool FisPdfOpenBase(const QString& base, std::unique_ptr<QPDF>& out, bool& hasContent) {
  hasContent = QFileInfo(base).isFile();
  if (hasContent) {
    out = FisPdfLoad(base);
    return out != nullptr;
  }
  out = std::make_unique<QPDF>();
  out->emptyPDF();
  return true;
}

void FisPdfAppendPages(QPDF& out, QPDF& src) {
  QPDFPageDocumentHelper dst(out);
  for (QPDFPageObjectHelper& p : QPDFPageDocumentHelper(src).getAllPages()) dst.addPage(p, false);
}

// Appends every frame of a TIFF file; -1 on a page that cannot be read.
int FisPdfAppendTiff(QPDF& out, const QString& fileName, float pw, float ph, float top) {
  TTiffImage tif(fileName);
  if (!tif.IsOpen()) return -1;
  int added = 0;
  for (int i = 0; i < tif.FrameCount(); ++i) {
    int w = 0, h = 0, dx = 0, dy = 0;
    if (!tif.GetFrameSize(i, w, h, dx, dy)) return -1;
    if (w <= 0 || h <= 0) continue;
    TTiffFrame fr;
    if (!tif.ReadFrame(i, fr)) return -1;
    QPDFObjectHandle img = FisPdfRawImage(out, fr.Width, fr.Height,
                                          fr.Components == 1 ? "/DeviceGray" : "/DeviceRGB",
                                          fr.BitsPerComponent, fr.Samples);
    FisPdfAddImagePage(out, img, w, h, dx, dy, pw, ph, top);
    ++added;
  }
  return added;
}

// Appends the pages of a picture file (every frame of a TIFF file, one page
// for any other picture): the pages added, -1 when the picture cannot be
// read or does not decode whole (an error naming it: a scan left out in
// silence would be a deed missing from the merged document).
int FisPdfAppendPicture(QPDF& out, const QString& f, float pw, float ph, float top) {
  if (FisPdfIsExt(f, {"tif", "tiff"})) return FisPdfAppendTiff(out, f, pw, ph, top);
  int w = 0, h = 0, dx = 0, dy = 0;
  if (!GetImgSizeResGdip(f, w, h, dx, dy) || w <= 0 || h <= 0) return -1;
  QPDFObjectHandle img = FisPdfPictureObject(out, f);
  if (!img.isInitialized() || img.isNull()) return -1;
  FisPdfAddImagePage(out, img, w, h, dx, dy, pw, ph, top);
  return 1;
}

}  // namespace

bool TPdfMerger::OpenBase(TKit& kit, bool& hasContent) {
  if (FisPdfOpenBase(FBasePdfFile, kit.Out, hasContent)) return true;
  SetError(7, FBasePdfFile);
  return false;
}

void TPdfMerger::AddMultiFiles(float pw, float ph, float top) {
  if (FFiles.isEmpty()) return;
  for (const QString& f : FFiles)
    if (!QFileInfo(f).isFile()) {
      SetError(5, FBasePdfFile, f);
      return;
    }
  if (std::fabs(pw) < 0.0001f || std::fabs(ph) < 0.0001f) return;
  try {
    TKit kit;
    bool hasContent = false;
    if (!OpenBase(kit, hasContent)) return;
    if (hasContent) FBasePageCount = FisPdfPages(*kit.Out);
    for (int i = 0; i < FFiles.size(); ++i) {
      const QString& f = FFiles[i];
      int count = 0;
      if (FisPdfIsExt(f, {"pdf"})) {
        std::unique_ptr<QPDF> src = FisPdfLoad(f);
        if (!src) {
          SetError(7, f);
          return;
        }
        count = FisPdfPages(*src);
        FisPdfAppendPages(*kit.Out, *src);
        kit.Sources.push_back(std::move(src));
      } else {
        count = FisPdfAppendPicture(*kit.Out, f, pw, ph, top);
        if (count < 0) {
          SetError(7, f);
          return;
        }
      }
      FPages[i] = count;
    }
    Save(kit);
  } catch (const std::exception& e) {
    SetError(1, QString::fromUtf8(e.what()));
  }
}

void TPdfMerger::AddSinglePdfFile(const QString& fileName, int& addedPages) {
  addedPages = 0;
  if (!QFileInfo(fileName).isFile()) return;
  try {
    TKit kit;
    std::unique_ptr<QPDF> src = FisPdfLoad(fileName);
    if (!src) {
      SetError(7, fileName);
      return;
    }
    bool hasContent = false;
    if (!OpenBase(kit, hasContent)) return;
    FBasePageCount = hasContent ? FisPdfPages(*kit.Out) : 0;
    FisPdfAppendPages(*kit.Out, *src);
    kit.Sources.push_back(std::move(src));
    if (!Save(kit)) return;
    addedPages = FisPdfPages(*kit.Out) - FBasePageCount;
  } catch (const std::exception& e) {
    SetError(1, QString::fromUtf8(e.what()));
  }
}

void TPdfMerger::AddSingleImageFile(const QString& fileName, float pw, float ph, float top,
                                    int& addedPages) {
  addedPages = 0;
  if (!QFileInfo(fileName).isFile()) {
    SetError(5, FBasePdfFile, fileName);
    return;
  }
  if (std::fabs(pw) < 0.0001f || std::fabs(ph) < 0.0001f) return;
  try {
    TKit kit;
    bool hasContent = false;
    if (!OpenBase(kit, hasContent)) return;
    const int added = FisPdfAppendPicture(*kit.Out, fileName, pw, ph, top);
    if (added < 0) {
      SetError(7, fileName);
      return;
    }
    if (added == 0 || !Save(kit)) return;
    addedPages = added;
    FBasePageCount = FisPdfPages(*kit.Out) - addedPages;
  } catch (const std::exception& e) {
    SetError(1, QString::fromUtf8(e.what()));
  }
}

}  // namespace plovit::documents
