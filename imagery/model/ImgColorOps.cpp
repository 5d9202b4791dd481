#include "ImgColorOps.h"

#include "ImgRecords.h"

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstring>
#include <exception>
#include <iterator>
#include <vector>

#include <jpeglib.h>
#include <setjmp.h>

namespace plovit::imagery {

namespace {

struct TProgress {
  TJobControl* ctl;
  bool on;
  TProgress(TJobControl* c, bool withProgress) : ctl(c), on(withProgress && c) {}
  void Init(int count) {
    if (on) ctl->ProgressInit(count);
  }
  void Marquee() {
    if (on) {
      ctl->ProgressInit(100);
      ctl->ProgressMarquee();
    }
  }
  void Step() {
    if (on) ctl->ProgressStep();
  }
  void Finish() {
    if (on) ctl->ProgressFinish();
  }
  bool Stopped() const { return ctl && ctl->Stopped(); }
};

bool Usable(const TBitmap& bmp) { return bmp.Width() > 0 && bmp.Height() > 0 && bmp.BitsPerPixel() > 0; }

QRgb InvertRgb(QRgb c) { return qRgba(255 - qRed(c), 255 - qGreen(c), 255 - qBlue(c), qAlpha(c)); }

}  // namespace

QString ColorDepthName(TPixelFormat pf) {
  switch (pf) {
    case pf1bit: return QStringLiteral("Black and White");
    case pf4bit: return QStringLiteral("16 Colors");
    case pf8bit: return QStringLiteral("256 Colors");
    case pf15bit:
    case pf16bit: return QStringLiteral("High color (16 bit)");
    case pf24bit: return QStringLiteral("True color (24 bit)");
    case pf32bit: return QStringLiteral("True color (32 bit)");
    default: return {};
  }
}

bool InvertColors(TBitmap& bmp, TJobControl* ctl, bool withProgress) {
  TProgress pr(ctl, withProgress);
  if (!Usable(bmp)) return false;
  const TPixelFormat pf = bmp.PixelFormat();
  if (pf == pf1bit || pf == pf4bit || pf == pf8bit) {
    // The indices stay; the colours they show are inverted.
    QVector<QRgb> pal = bmp.EffectivePalette();
    for (QRgb& c : pal) c = InvertRgb(c);
    bmp.Palette = pal;
    pr.Finish();
    return true;
  }
  pr.Init(bmp.Height());
  TBitmap work = bmp;
  const int w = work.Width();
  for (int y = 0; y < work.Height(); ++y) {
    if (pr.Stopped()) return true;
    pr.Step();
    uint8_t* row = work.ScanLine(y);
    switch (pf) {
      case pf15bit:
      case pf16bit:
        for (int x = 0; x < w; ++x) {
          uint16_t v;
          std::memcpy(&v, row + 2 * x, 2);
          v = pf == pf15bit ? uint16_t((v & 0x8000) | (~v & 0x7FFF)) : uint16_t(~v);
          std::memcpy(row + 2 * x, &v, 2);
        }
        break;
      case pf24bit:
        for (int i = 0; i < 3 * w; ++i) row[i] = uint8_t(~row[i]);
        break;
      case pf32bit:
        for (int x = 0; x < w; ++x)
          for (int c = 0; c < 3; ++c) row[4 * x + c] = uint8_t(~row[4 * x + c]);
        break;
      default: break;
    }
  }
  bmp = std::move(work);
  pr.Finish();
  return true;
}

bool MirrorImage(int kind, TBitmap& bmp, TJobControl* ctl, bool withProgress) {
  TProgress pr(ctl, withProgress);
  if (!Usable(bmp)) return false;
  const int w = bmp.Width(), h = bmp.Height(), stride = bmp.Stride();
  if (kind == 1) {
    if (h < 2) return true;
    pr.Init(h / 2);
    std::vector<uint8_t> buf(static_cast<size_t>(stride));
    for (int i = 0; i < h - 1 - i; ++i) {
      if (pr.Stopped()) return true;
      pr.Step();
      uint8_t* a = bmp.ScanLine(i);
      uint8_t* b = bmp.ScanLine(h - 1 - i);
      std::memcpy(buf.data(), a, size_t(stride));
      std::memcpy(a, b, size_t(stride));
      std::memcpy(b, buf.data(), size_t(stride));
    }
  } else if (kind == 2) {
    if (w < 2) return true;
    const TPixelFormat pf = bmp.PixelFormat();
    const int bytes = bmp.BitsPerPixel() / 8;
    pr.Init(h);
    for (int y = 0; y < h; ++y) {
      if (pr.Stopped()) return true;
      pr.Step();
      uint8_t* row = bmp.ScanLine(y);
      for (int j = 0; j < w - 1 - j; ++j) {
        const int k = w - 1 - j;
        if (pf == pf1bit) {
          const int a = GetBitPixel(row[j / 8], j % 8), b = GetBitPixel(row[k / 8], k % 8);
          SetBitPixel(b, j % 8, row[j / 8]);
          SetBitPixel(a, k % 8, row[k / 8]);
        } else if (pf == pf4bit) {
          const int a = GetNibblePixel(row[j / 2], j % 2), b = GetNibblePixel(row[k / 2], k % 2);
          SetNibblePixel(b, j % 2, row[j / 2]);
          SetNibblePixel(a, k % 2, row[k / 2]);
        } else if (bytes > 0) {
          for (int c = 0; c < bytes; ++c) std::swap(row[j * bytes + c], row[k * bytes + c]);
        }
      }
    }
  }
  pr.Finish();
  return true;
}

bool ConvertToBlackWhite(TBitmap& bmp, TJobControl* ctl, bool withProgress) {
  TProgress pr(ctl, withProgress);
  if (!Usable(bmp)) return false;
  try {
    pr.Marquee();
    TBitmap bw(bmp.Width(), bmp.Height(), pf1bit);
    bw.Palette = MakeTwoColorPalette(0x000000, 0xFFFFFF);
    bmp.SetPixelFormat(pf24bit);
    for (int y = 0; y < bmp.Height(); ++y) {
      if (pr.Stopped()) return true;
      pr.Step();
      const uint8_t* s = bmp.ScanLine(y);
      uint8_t* d = bw.ScanLine(y);
      for (int x = 0; x < bmp.Width(); ++x) {
        const int grey = (int(s[3 * x]) + s[3 * x + 1] + s[3 * x + 2]) / 3;
        SetBitPixel(grey >= 128 ? 1 : 0, x % 8, d[x / 8]);
      }
    }
    bmp = std::move(bw);
    pr.Finish();
    return true;
  } catch (const std::exception&) {
    pr.Finish();
    return false;
  }
}

bool ConvertTo16Bit(TBitmap& bmp, TJobControl* ctl, bool withProgress) {
  TProgress pr(ctl, withProgress);
  if (!Usable(bmp)) return false;
  try {
    pr.Init(bmp.Height());
    TBitmap src = bmp;
    src.SetPixelFormat(pf24bit);
    TBitmap out(bmp.Width(), bmp.Height(), pf16bit);
    for (int y = 0; y < src.Height(); ++y) {
      if (pr.Stopped()) return true;
      pr.Step();
      const uint8_t* s = src.ScanLine(y);
      uint8_t* d = out.ScanLine(y);
      for (int x = 0; x < src.Width(); ++x) {
        const uint16_t v = uint16_t(((s[3 * x + 2] >> 3) << 11) | ((s[3 * x + 1] >> 2) << 5) |
                                    (s[3 * x] >> 3));
        d[2 * x] = uint8_t(v & 0xFF);
        d[2 * x + 1] = uint8_t(v >> 8);
      }
    }
    bmp = std::move(out);
    pr.Finish();
    return true;
  } catch (const std::exception&) {
    pr.Finish();
    return false;
  }
}

namespace {

struct TJpegErr {
  jpeg_error_mgr mgr;
  jmp_buf jump;
};

void JpegErrorExit(j_common_ptr cinfo) {
  longjmp(reinterpret_cast<TJpegErr*>(cinfo->err)->jump, 1);
}

// The coder's progress while it compresses, as a percentage of its passes;
// the job hears of it only when the percentage changes.
struct TJpegProgress {
  jpeg_progress_mgr mgr;
  TJobControl* ctl;
  int shown;
};

void JpegProgressMonitor(j_common_ptr cinfo) {
  auto* p = reinterpret_cast<TJpegProgress*>(cinfo->progress);
  const jpeg_progress_mgr& m = p->mgr;
  if (m.pass_limit <= 0 || m.total_passes <= 0) return;
  const long done = long(m.completed_passes) * m.pass_limit + m.pass_counter;
  const int pct = int(std::min(100L, done * 100 / (long(m.pass_limit) * m.total_passes)));
  if (pct == p->shown) return;
  p->shown = pct;
  p->ctl->ProgressPercent(pct);
}

// The 24-bit pixels compressed at quality 100 and decompressed into 8-bit
// indices with their colour map (or greys).
bool JpegRoundTrip(const TBitmap& src24, bool grey, TBitmap& out, TJobControl* progress) {
  const int w = src24.Width(), h = src24.Height();
  unsigned char* mem = nullptr;
  unsigned long memSize = 0;
  TJpegErr err;
  jpeg_compress_struct c;
  c.err = jpeg_std_error(&err.mgr);
  err.mgr.error_exit = JpegErrorExit;
  TJpegProgress prog{{}, progress, -1};
  prog.mgr.progress_monitor = JpegProgressMonitor;
  std::vector<uint8_t> rgb(size_t(w) * 3);
  if (setjmp(err.jump)) {
    jpeg_destroy_compress(&c);
    std::free(mem);
    return false;
  }
  jpeg_create_compress(&c);
  if (progress) c.progress = &prog.mgr;
  jpeg_mem_dest(&c, &mem, &memSize);
  c.image_width = JDIMENSION(w);
  c.image_height = JDIMENSION(h);
  c.input_components = 3;
  c.in_color_space = JCS_RGB;
  jpeg_set_defaults(&c);
  jpeg_set_quality(&c, 100, TRUE);
  jpeg_start_compress(&c, TRUE);
  for (int y = 0; y < h; ++y) {
    const uint8_t* s = src24.ScanLine(y);
    for (int x = 0; x < w; ++x) {
      rgb[3 * size_t(x)] = s[3 * x + 2];
      rgb[3 * size_t(x) + 1] = s[3 * x + 1];
      rgb[3 * size_t(x) + 2] = s[3 * x];
    }
    JSAMPROW row = rgb.data();
    jpeg_write_scanlines(&c, &row, 1);
  }
  jpeg_finish_compress(&c);
  jpeg_destroy_compress(&c);

  TJpegErr derr;
  jpeg_decompress_struct d;
  d.err = jpeg_std_error(&derr.mgr);
  derr.mgr.error_exit = JpegErrorExit;
  if (setjmp(derr.jump)) {
    jpeg_destroy_decompress(&d);
    std::free(mem);
    return false;
  }
  jpeg_create_decompress(&d);
  jpeg_mem_src(&d, mem, memSize);
  jpeg_read_header(&d, TRUE);
  if (grey) {
    d.out_color_space = JCS_GRAYSCALE;
  } else {
    d.quantize_colors = TRUE;
    d.desired_number_of_colors = 256;
    d.two_pass_quantize = TRUE;
  }
  jpeg_start_decompress(&d);
  out = TBitmap(w, h, pf8bit);
  for (int y = 0; y < h; ++y) {
    JSAMPROW row = out.ScanLine(y);
    jpeg_read_scanlines(&d, &row, 1);
  }
  QVector<QRgb> pal;
  if (grey) {
    for (int i = 0; i < 256; ++i) pal << qRgb(i, i, i);
  } else {
    for (int i = 0; i < d.actual_number_of_colors; ++i)
      pal << qRgb(d.colormap[0][i], d.colormap[1][i], d.colormap[2][i]);
  }
  out.Palette = pal;
  jpeg_finish_decompress(&d);
  jpeg_destroy_decompress(&d);
  std::free(mem);
  return true;
}

// The sixteen standard colours of a 4-bit image, in their usual order.
const QRgb kStandard16[16] = {
    qRgb(0, 0, 0),       qRgb(128, 0, 0),   qRgb(0, 128, 0),   qRgb(128, 128, 0),
    qRgb(0, 0, 128),     qRgb(128, 0, 128), qRgb(0, 128, 128), qRgb(192, 192, 192),
    qRgb(128, 128, 128), qRgb(255, 0, 0),   qRgb(0, 255, 0),   qRgb(255, 255, 0),
    qRgb(0, 0, 255),     qRgb(255, 0, 255), qRgb(0, 255, 255), qRgb(255, 255, 255)};

bool AllGrey(const QImage& argb) {
  for (int y = 0; y < argb.height(); ++y) {
    const QRgb* s = reinterpret_cast<const QRgb*>(argb.constScanLine(y));
    for (int x = 0; x < argb.width(); ++x)
      if (qRed(s[x]) != qGreen(s[x]) || qGreen(s[x]) != qBlue(s[x])) return false;
  }
  return true;
}

// 16 colours: every pixel takes the nearest of the standard colours (the
// least sum of squared channel differences, the first of equals). An image of
// greys (the grey option asked with 16 colours) takes the nearest of 16 greys
// instead: the standard colours hold only four greys.
void ConvertTo4Bit(TBitmap& bmp) {
  const QImage img = bmp.ToImage().convertToFormat(QImage::Format_ARGB32);
  const bool grey = AllGrey(img);
  QVector<QRgb> pal;
  for (int i = 0; i < 16; ++i) pal << (grey ? qRgb(17 * i, 17 * i, 17 * i) : kStandard16[i]);
  TBitmap out(bmp.Width(), bmp.Height(), pf4bit);
  out.Palette = pal;
  for (int y = 0; y < img.height(); ++y) {
    const QRgb* s = reinterpret_cast<const QRgb*>(img.constScanLine(y));
    uint8_t* d = out.ScanLine(y);
    for (int x = 0; x < img.width(); ++x) {
      int best = 0, bestDist = INT_MAX;
      for (int i = 0; i < 16; ++i) {
        const int dr = qRed(s[x]) - qRed(pal[i]), dg = qGreen(s[x]) - qGreen(pal[i]),
                  db = qBlue(s[x]) - qBlue(pal[i]);
        const int dist = dr * dr + dg * dg + db * db;
        if (dist < bestDist) {
          bestDist = dist;
          best = i;
        }
      }
      SetPixelNibble4(best, x % 2, d[x / 2]);
    }
  }
  bmp = std::move(out);
}

}  // namespace

bool QuantizeByJpeg(bool grey, TBitmap& bmp, TJobControl* ctl, bool withProgress) {
  TProgress pr(ctl, withProgress);
  if (!Usable(bmp)) return false;
  pr.Init(100);
  if (bmp.PixelFormat() == pf1bit) {
    pr.Finish();
    return true;
  }
  try {
    const bool was4 = bmp.PixelFormat() == pf4bit;
    TBitmap src = bmp;
    src.SetPixelFormat(pf24bit);
    TBitmap out;
    if (!JpegRoundTrip(src, grey, out, pr.on ? ctl : nullptr)) {
      pr.Finish();
      return false;
    }
    bmp = std::move(out);
    if (grey && was4) ConvertTo4Bit(bmp);
    pr.Finish();
    return true;
  } catch (const std::exception&) {
    pr.Finish();
    return false;
  }
}

bool ConvertToGray(TBitmap& bmp, TJobControl* ctl, bool withProgress) {
  return QuantizeByJpeg(true, bmp, ctl, withProgress);
}

namespace {

bool ConvertTo(TPixelFormat pf, TBitmap& bmp, TJobControl* ctl, bool withProgress) {
  switch (pf) {
    case pf1bit: return ConvertToBlackWhite(bmp, ctl, withProgress);
    case pf8bit: return QuantizeByJpeg(false, bmp, ctl, withProgress);
    case pf16bit: return ConvertTo16Bit(bmp, ctl, withProgress);
    default: {
      TProgress pr(ctl, withProgress);
      try {
        pr.Marquee();
        if (pf == pf4bit) ConvertTo4Bit(bmp);
        else bmp.SetPixelFormat(pf);
        pr.Finish();
        return true;
      } catch (const std::exception&) {
        pr.Finish();
        return false;
      }
    }
  }
}
}  // namespace

bool ReduceColorDepth(TPixelFormat target, TPixelFormat final_, TBitmap& bmp, TJobControl* ctl,
                      bool withProgress) {
  const TPixelFormat pf = bmp.PixelFormat();
  if (pf == pf1bit || pf == pfCustom || (pf >= pf1bit && pf <= target)) return true;
  if (!Usable(bmp)) return false;
  if (!ConvertTo(target, bmp, ctl, withProgress)) return false;
  if (ctl && ctl->Stopped()) return true;
  if (final_ != target && !ConvertTo(final_, bmp, ctl, withProgress)) return false;
  return true;
}

}  // namespace plovit::imagery
