#pragma once
#include <QImage>
#include <QPicture>
#include <QPoint>
#include <QString>
#include <optional>
#include <vector>

// Turns a text into a picture of its QR Code symbol: the library encodes the text into the
// module matrix; this class traces the outlines of the dark modules and draws them as filled
// polygons (holes stay white) on a white square that keeps the four-module quiet zone that
// readers need around the symbol.
class clsQRGen {
 public:
  // Settings (the panel sets all of them before every call).
  int xMinVersion = 1;
  int xModuleSize = 120;  // one module, in twips
  int xMask = -1;         // 0..7, or -1 for the encoder's choice (written back after encoding)
  bool xSquare = true;
  bool xBoostEcl = true;
  QString xColor = QStringLiteral("Black");
  int xEcl = 1;           // 0 low, 1 medium, 2 quartile, 3 high (written back after encoding)
  int xMaxVersion = 40;

  static constexpr int kQuietZone = 4;  // modules of white around the symbol

  // The picture in twips (y upward as drawn from the outlines), or nothing when the text does
  // not fit a symbol of version xMaxVersion.
  std::optional<QPicture> QRCodegenBarcode(const QString& text);
  // The last symbol drawn into a square image of the given side in pixels (white when none).
  QImage render(int side) const;

  // The UTF-8 bytes of a text without a terminating NUL.
  static QByteArray StrToUtf8(const QString& strInput);
  // The Windows colour number of a colour name (any case); black for a name not known.
  static int colorOf(const QString& name);

  // The symbol of the last call: its size in modules and its outlines (points in modules).
  int size() const { return n_; }
  const std::vector<std::vector<QPoint>>& outlines() const { return outlines_; }

  // Tracing on a given module matrix (dark(x, y) for 0 <= x, y < n), for tests.
  void traceMatrix(int n, const std::vector<bool>& dark);

 private:
  bool dark(int x, int y) const;
  void BuildEdgeGrid();
  void TraceOutlines();
  QPicture DrawQRPicture() const;

  int n_ = 0;
  std::vector<bool> modules_;
  struct EdgeCell {
    bool West = false, North = false, East = false, South = false;
  };
  std::vector<EdgeCell> grid_;  // (n + 1) x (n + 1) vertices
  std::vector<std::vector<QPoint>> outlines_;
};
