/*
 * Encodes a text with libqrencode and copies the modules into a square matrix, shifted by the
 * margin so that the border stays light.
 */
#include "platform/report/qr_code.h"

#include <qrencode.h>

#include "platform/report/report_error.h"

namespace report {

QrMatrix EncodeQr(const std::string& text, int margin) {
  QRcode* code = QRcode_encodeData(static_cast<int>(text.size()),
                                   reinterpret_cast<const unsigned char*>(text.data()), 0, QR_ECLEVEL_L);
  if (!code)
    throw ReportError("The text of a QR code is too long to encode (" + std::to_string(text.size()) +
                      " bytes).");
  QrMatrix m;
  m.size = code->width + 2 * margin;
  m.modules.assign(static_cast<size_t>(m.size) * m.size, false);
  // Only the lowest bit of a libqrencode module byte tells dark from light; the other bits
  // describe the module's role.
  for (int y = 0; y < code->width; ++y)
    for (int x = 0; x < code->width; ++x)
      m.modules[static_cast<size_t>(y + margin) * m.size + (x + margin)] =
          code->data[y * code->width + x] & 1;
  QRcode_free(code);
  return m;
}

}  // namespace report
