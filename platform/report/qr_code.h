// QR codes for the TfrxQRcode object: the module matrix of a text (UTF-8, 8-bit mode, lowest error
// correction as the object always used), with a quiet zone of `margin` modules on every side.
#pragma once

#include <string>
#include <vector>

namespace report {

struct QrMatrix {
  int size = 0;               // modules per side, quiet zone included
  std::vector<bool> modules;  // row by row, true = dark
};

// Throws ReportError when the text is too long for any QR version.
QrMatrix EncodeQr(const std::string& text, int margin);

}  // namespace report
