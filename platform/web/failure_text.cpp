/*
 * Turns a kind of failure into the sentence the user reads, and its detail into a line for the
 * log. The two are tied by a reference: the caller draws it once with NewFailureReference and
 * passes the same one to FailureText and FailureLogLine. The functions keep no state between
 * calls.
 */
#include "platform/web/failure_text.h"

#include <cstdint>
#include <cstdio>

#include "platform/web/random_id.h"

namespace web {

// Refusal and Unexpected leave the switch for the general sentence at the end, which also catches
// a value outside the enumeration.
Text FailureSentence(failure::Kind kind) {
  using failure::Kind;
  switch (kind) {
    case Kind::DiskFull:
      return {.en = "The data could not be saved: the disk is full.",
              .ar = "تعذر حفظ البيانات: القرص ممتلئ."};
    case Kind::ReadOnly:
      return {.en = "The data could not be saved: the database or its folder cannot be written to.",
              .ar = "تعذر حفظ البيانات: لا يمكن الكتابة في قاعدة البيانات أو مجلدها."};
    case Kind::Unreachable:
      return {
          .en =
              "The database cannot be reached. Please try again shortly; if this goes on, call the system "
              "administrator.",
          .ar =
              "لا يمكن الوصول إلى قاعدة البيانات. من فضلك أعد المحاولة بعد قليل، وإن تكرر ذلك فاتصل بمسؤول "
              "النظام."};
    case Kind::Busy:
      return {.en = "The database is busy with other users' work. Please try again.",
              .ar = "قاعدة البيانات مشغولة بعمل مستخدمين آخرين. من فضلك أعد المحاولة."};
    case Kind::Conflict:
      return {.en =
                  "The data could not be saved: it conflicts with data already stored (another user may have "
                  "saved the same record first).",
              .ar =
                  "تعذر حفظ البيانات: إنها تتعارض مع بيانات محفوظة من قبل (ربما حفظ مستخدم آخر السجل نفسه "
                  "أولاً)."};
    case Kind::BadValue:
      return {.en = "The action could not be completed: a value is out of range or not valid.",
              .ar = "تعذر إتمام العملية: إحدى القيم خارج المدى المسموح أو غير صالحة."};
    case Kind::Refusal:  // shown in its own words by the session; a sentence only when asked here
    case Kind::Unexpected:
      break;
  }
  return {.en = "The action could not be completed because of an unexpected error.",
          .ar = "تعذر إتمام العملية بسبب خطأ غير متوقع."};
}

Text FailureText(failure::Kind kind, std::string_view reference, const Text& unexpected) {
  // The caller's wording replaces the sentence for Unexpected only; for DiskFull, say, it is
  // ignored, since the fixed sentence names the cause.
  Text sentence =
      kind == failure::Kind::Unexpected && !unexpected.empty() ? unexpected : FailureSentence(kind);
  const std::string ref(reference);
  sentence.en += " Reference: " + ref + " (the details are in the program's log).";
  sentence.ar += " رقم المرجع: " + ref + " (التفاصيل في سجل البرنامج).";
  return sentence;
}

std::string NewFailureReference() {
  // Random rather than counted: a count would start again at every restart of the server, and several
  // server processes may write to one log.
  const std::uint64_t n = std::stoull(randomHex(4), nullptr, 16) % 1000000;
  // Room for six digits and the closing zero; the remainder above keeps n at 999999 or less.
  char text[8];
  // Padding with zeros keeps the length fixed: 42 becomes "000042".
  std::snprintf(text, sizeof text, "%06u", static_cast<unsigned>(n));
  return text;
}

// With reference "000042" and where "Save", the line starts "Error 000042: Save: "; an empty where
// drops its colon too. Each line break character becomes one space, so "\r\n" leaves two.
std::string FailureLogLine(std::string_view reference, std::string_view where, std::string_view detail) {
  std::string line = "Error " + std::string(reference) + ": ";
  if (!where.empty()) line += std::string(where) + ": ";
  line += detail;
  // One failure, one line: a statement kept after the engine's words keeps its line breaks.
  for (char& c : line)
    if (c == '\r' || c == '\n') c = ' ';
  return line;
}

}  // namespace web
