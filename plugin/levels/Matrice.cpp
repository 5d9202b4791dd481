// The small dense matrix of the B-spline curve.
#include "Bspline.h"

#include <cmath>
#include <cstddef>

namespace plovit::plugin {

namespace {

bool g_matriceError = false;

}  // namespace

Matrice::Matrice() { Allocate(1, 1); }

Matrice::Matrice(int rows, int cols) { Allocate(rows, cols); }

Matrice::Matrice(double* data, int rows, int cols) {
  g_matriceError = false;
  if (!data || rows <= 0 || cols <= 0) return;
  rows_ = rows;
  cols_ = cols;
  SetRows(data);
}

Matrice::Matrice(const Matrice& other) { Assign(other); }

void Matrice::Release() {
  storage_.clear();
  rowPtr_.clear();
  rows_ = cols_ = 0;
  owns_ = false;
}

void Matrice::SetRows(double* base) {
  rowPtr_.resize(static_cast<size_t>(rows_));
  for (int r = 0; r < rows_; ++r) rowPtr_[static_cast<size_t>(r)] = base + static_cast<std::ptrdiff_t>(r) * cols_;
}

void Matrice::Allocate(int rows, int cols) {
  g_matriceError = false;
  Release();
  if (rows <= 0 || cols <= 0) return;
  rows_ = rows;
  cols_ = cols;
  storage_.assign(static_cast<size_t>(rows) * static_cast<size_t>(cols), 0.0);
  owns_ = true;
  SetRows(storage_.data());
}

void Matrice::Resize(int rows, int cols) { Allocate(rows, cols); }

void Matrice::Assign(const Matrice& other) {
  if (&other == this) return;
  if (rows_ != other.rows_ || cols_ != other.cols_) Allocate(other.rows_, other.cols_);
  for (int r = 0; r < rows_; ++r)
    for (int c = 0; c < cols_; ++c) (*this)[r][c] = other[r][c];
}

void Matrice::Fill(double x) {
  for (int r = 0; r < rows_; ++r)
    for (int c = 0; c < cols_; ++c) (*this)[r][c] = x;
}

void Matrice::ScaleBy(double x) {
  for (int r = 0; r < rows_; ++r)
    for (int c = 0; c < cols_; ++c) (*this)[r][c] *= x;
}

void Matrice::DivideBy(double x) {
  for (int r = 0; r < rows_; ++r)
    for (int c = 0; c < cols_; ++c) (*this)[r][c] /= x;
}

void Matrice::AddScalar(double x) {
  for (int r = 0; r < rows_; ++r)
    for (int c = 0; c < cols_; ++c) (*this)[r][c] += x;
}

void Matrice::SubtractScalar(double x) { AddScalar(-x); }

void Matrice::AddMatrix(const Matrice& m) {
  if (m.rows_ != rows_ || m.cols_ != cols_) {
    g_matriceError = true;
    return;
  }
  for (int r = 0; r < rows_; ++r)
    for (int c = 0; c < cols_; ++c) (*this)[r][c] += m[r][c];
}

void Matrice::SubtractMatrix(const Matrice& m) {
  if (m.rows_ != rows_ || m.cols_ != cols_) {
    g_matriceError = true;
    return;
  }
  for (int r = 0; r < rows_; ++r)
    for (int c = 0; c < cols_; ++c) (*this)[r][c] -= m[r][c];
}

Matrice Matrice::Sum(const Matrice& a, const Matrice& b) {
  Matrice out(a);
  if (a.rows_ != b.rows_ || a.cols_ != b.cols_) {
    g_matriceError = true;
    return out;
  }
  out.AddMatrix(b);
  return out;
}

Matrice Matrice::Difference(const Matrice& a, const Matrice& b) {
  Matrice out(a);
  if (a.rows_ != b.rows_ || a.cols_ != b.cols_) {
    g_matriceError = true;
    return out;
  }
  out.SubtractMatrix(b);
  return out;
}

Matrice Matrice::Product(const Matrice& a, const Matrice& b) {
  Matrice out(a.rows_, b.cols_);
  if (a.cols_ != b.rows_) {
    g_matriceError = true;
    return out;
  }
  for (int r = 0; r < a.rows_; ++r)
    for (int k = 0; k < a.cols_; ++k) {
      const double x = a[r][k];
      if (x == 0) continue;
      for (int c = 0; c < b.cols_; ++c) out[r][c] += x * b[k][c];
    }
  return out;
}

Matrice Matrice::Inverse(const Matrice& a) {
  const int n = a.rows_;
  if (a.rows_ != a.cols_) {
    Matrice zero(n, n);
    g_matriceError = true;
    return zero;
  }
  Matrice m(a), next(n, n);
  for (int step = 0; step < n; ++step) {
    const double pivot = m[0][0];
    if (std::fabs(pivot) < 1e-12) {
      // a half-inverted matrix is no answer: zero, with the flag
      Matrice zero(n, n);
      g_matriceError = true;
      return zero;
    }
    // row 0 divided by the pivot, column 0 eliminated from the other rows;
    // the pivot row moves to the bottom and the columns one place left
    for (int i = 1; i < n; ++i) {
      const double f = m[i][0] / pivot;
      for (int j = 1; j < n; ++j) next[i - 1][j - 1] = m[i][j] - f * m[0][j];
      next[i - 1][n - 1] = -f;
    }
    for (int j = 1; j < n; ++j) next[n - 1][j - 1] = m[0][j] / pivot;
    next[n - 1][n - 1] = 1 / pivot;
    for (int i = 0; i < n; ++i)
      for (int j = 0; j < n; ++j) m[i][j] = next[i][j];
  }
  return m;
}

Matrice Matrice::Transpose(const Matrice& a) {
  Matrice out(a.cols_, a.rows_);
  for (int r = 0; r < a.rows_; ++r)
    for (int c = 0; c < a.cols_; ++c) out[c][r] = a[r][c];
  return out;
}

Matrice Matrice::SubMatrix(const Matrice& a, int firstRow, int firstCol, int rows, int cols) {
  Matrice out(rows, cols);
  if (firstRow < 0 || firstCol < 0 || firstRow + rows > a.rows_ || firstCol + cols > a.cols_) {
    g_matriceError = true;
    return out;
  }
  for (int r = 0; r < rows; ++r)
    for (int c = 0; c < cols; ++c) out[r][c] = a[firstRow + r][firstCol + c];
  return out;
}

bool Matrice::ErrorFlag() { return g_matriceError; }

}  // namespace plovit::plugin
