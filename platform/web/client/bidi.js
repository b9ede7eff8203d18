// Numbers, ranges, codes, dates, times and telephone numbers read left to right in either language. Inside
// right-to-left text the bidirectional algorithm lets the signs between two numbers take the direction of the
// Arabic around them: a normal range "10 - 20" would read "20 - 10" and a telephone number "055 123 4567"
// would read "4567 123 055". Every text the client shows goes through setText, which isolates each such run
// left to right (a <bdi dir="ltr">) and leaves the rest of the text to its own direction; the text itself is
// not changed, so what an element holds (its textContent) is still what the server sent.

// A letter or digit of a left-to-right script (Arabic and the other right-to-left scripts end a run).
const atom =
  String
    .raw`(?:(?![\p{Script=Arabic}\p{Script=Hebrew}\p{Script=Syriac}\p{Script=Thaana}\p{Script=Nko}])[\p{N}\p{L}\p{M}])`;
// A run: digits and the letters of a code or a unit ("4.5 - 11 ×10³/µL", "INV-0042"), joined by blanks and
// the signs that stand between the parts of a number, a range, a date, a time or a telephone number. A sign
// right before its first digit and a percent or degree sign right after its last belong to it.
const runPattern = new RegExp(
  String.raw`(?:[+\-−](?=\p{N}))?${atom}+(?:[ \u00A0\-‐‑–—−+/\\:.,×*_]*${atom}+)*(?:(?<=\p{N})[%‰°])?`, 'gu');
const digit = /\p{N}/u;

// The parts of text: [text, true] for a run with a digit, to isolate left to right, [text, false] for the
// rest. Null when the text has no such run.
export function ltrRuns(text) {
  if (!text || !digit.test(text)) return null;
  const parts = [];
  let at = 0;
  for (const m of text.matchAll(runPattern)) {
    if (!digit.test(m[0])) continue;
    if (m.index > at) parts.push([text.slice(at, m.index), false]);
    parts.push([m[0], true]);
    at = m.index + m[0].length;
  }
  if (!parts.length) return null;
  if (at < text.length) parts.push([text.slice(at), false]);
  return parts;
}

// Shows text in el, each left-to-right run isolated.
export function setText(el, text) {
  const parts = ltrRuns(text);
  if (!parts) {
    el.textContent = text;
    return;
  }
  el.replaceChildren(...parts.map(([part, ltr]) => {
    if (!ltr) return document.createTextNode(part);
    const run = document.createElement('bdi');
    run.dir = 'ltr';
    run.textContent = part;
    return run;
  }));
}
