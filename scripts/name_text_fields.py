#!/usr/bin/env python3
"""Writes every bilingual web::Text with its languages named, and checks that the names hold the right language.

A text in both languages is written {.en = "Delete", .ar = "حذف"}; the positional pair {"Delete", "حذف"} no longer
builds, so that the order can never be swapped unseen. This script rewrites the positional forms it recognises:
  web::Text("a", "b") / web::Text{a, b} / web::Text(a, b)  -> web::Text{.en = a, .ar = b}
  web::Text("same") / web::Text{"same"}                    -> web::Text::Same("same")
  {"English", "عربي"} (a pair of string literals, Arabic only in the second)
                                                           -> {.en = "English", .ar = "عربي"}
It can be run again at any time: named forms are left as they are. The compiler finds what it leaves (a text
passed as a bare std::string, a pair of two English literals); the touched files are then run through
clang-format.

With --check it rewrites nothing and fails when a named literal holds the wrong language: an .en literal with an
Arabic letter, or an .ar literal with a Latin letter and no Arabic one. (A positional pair with its Arabic first
is only noted by the rewrite: it is as likely a pair of something else, and a text written so does not build.) A
text that holds the other language on purpose says "languages swapped on purpose" on its line or the line before.

With --from-build LOG it reads the errors of a build (-k 0) and rewrites each place the compiler points at: a
plain string passed, returned or assigned where a text is due becomes Text::Same(...), a positional pair the
first pass could not recognise (two expressions, or two equal literals) gets its names. Build, run, build again
until the build is clean; what it cannot place it names for a hand.

Usage: scripts/name_text_fields.py [--check] [files...]   (default: every tracked .cpp, .h and .md)
       scripts/name_text_fields.py --from-build build.log
"""

import os
import re
import subprocess
import sys
import unicodedata

ARABIC = re.compile("[\u0600-\u06ff\u0750-\u077f\ufb50-\ufdff\ufe70-\ufeff]")
LATIN = re.compile("[A-Za-z]")

TOKEN = re.compile(
    r"""
    (?P<comment>//[^\n]*|/\*.*?\*/)
  | (?P<raw>(?:u8|u|U|L)?R"(?P<delim>[^(\s]*)\(.*?\)(?P=delim)")
  | (?P<string>(?:u8|u|U|L)?"(?:\\.|[^"\\\n])*")
  | (?P<char>(?:u8|u|U|L)?'(?:\\.|[^'\\\n])*')
  | (?P<ident>[A-Za-z_]\w*)
  | (?P<number>\.?\d(?:[\w.']|[eEpP][+-])*)
  | (?P<punct>::|->|<<|>>|[^\s\w])
  | (?P<space>\s+)
    """,
    re.S | re.X,
)

OPEN = {"(": ")", "[": "]", "{": "}"}
# Tokens after which "web::Text(" or "{" starts an expression rather than ends a name or a declaration.
TEXT_KINDS = {"string", "raw"}


class Tok:
    __slots__ = ("kind", "text", "start", "end")

    def __init__(self, kind, text, start, end):
        self.kind, self.text, self.start, self.end = kind, text, start, end


def tokenize(src):
    toks = []
    pos = 0
    while pos < len(src):
        m = TOKEN.match(src, pos)
        if not m:  # a stray byte (a backslash continuing a macro line): keep it as punctuation
            toks.append(Tok("punct", src[pos], pos, pos + 1))
            pos += 1
            continue
        kind = m.lastgroup if m.lastgroup != "delim" else "raw"
        if m.group("raw") is not None:
            kind = "raw"
        if kind not in ("space", "comment"):
            toks.append(Tok(kind, m.group(0), m.start(), m.end()))
        pos = m.end()
    return toks


def matching(toks, i):
    """Index of the token closing the bracket at toks[i], or None."""
    depth = 0
    for j in range(i, len(toks)):
        t = toks[j].text
        if toks[j].kind != "punct":
            continue
        if t in OPEN:
            depth += 1
        elif t in (")", "]", "}"):
            depth -= 1
            if depth == 0:
                return j
    return None


def split_args(toks, open_i, close_i):
    """The top-level comma-separated token ranges between two brackets, as (first, last) index pairs."""
    args = []
    depth = 0
    start = open_i + 1
    for j in range(open_i + 1, close_i):
        t = toks[j]
        if t.kind != "punct":
            continue
        if t.text in OPEN:
            depth += 1
        elif t.text in (")", "]", "}"):
            depth -= 1
        elif t.text == "," and depth == 0:
            args.append((start, j - 1))
            start = j + 1
    if start <= close_i - 1:
        args.append((start, close_i - 1))
    return args


def literal_text(toks, a, b):
    return "".join(t.text for t in toks[a : b + 1] if t.kind in TEXT_KINDS)


def only_literals(toks, a, b):
    return a <= b and all(t.kind in TEXT_KINDS for t in toks[a : b + 1])


def only_strings(toks, a, b):
    return a <= b and all(t.kind == "string" for t in toks[a : b + 1])


def is_named(toks, a):
    return toks[a].text == "." and a + 1 < len(toks) and toks[a + 1].kind == "ident"


def source(src, toks, a, b):
    return src[toks[a].start : toks[b].end]


# Tokens after which a bare "Text(" or "Text{" (inside namespace web) builds a text rather than names a method.
EXPRESSION_START = {"(", ",", "=", "return", "?", ":", "{", ";", "!", "+", "<<", "[", "&&", "||"}


def names_text(toks, i, bare_ok=True):
    """Whether toks[i] ("Text") names the type web::Text rather than a method, a declaration or a helper of
    the same name (a bare "Text" only in the web layer's own files)."""
    if i >= 2 and toks[i - 1].text == "::":
        return toks[i - 2].text == "web"
    return bare_ok and i >= 1 and toks[i - 1].text in EXPRESSION_START


# Members of the kit's declarations that hold a text.
TEXT_MEMBERS = {"Caption", "Hint"}


def in_macro(toks, i):
    """Whether toks[i] is an argument of a call whose name is all capitals (a test macro)."""
    o = enclosing(toks, i - 2 if i >= 2 and toks[i - 1].text == "::" else i)
    return (
        o is not None
        and toks[o].text == "("
        and o >= 1
        and re.fullmatch(r"[A-Z][A-Z0-9_]+", toks[o - 1].text) is not None
    )


def rewrite(src):
    """Returns (new source, notes) for one file."""
    toks = tokenize(src)
    bare_ok = re.search(r"^namespace web \{|^using web::Text;", src, re.M) is not None
    edits = []  # (start, end, replacement), never overlapping
    notes = []
    taken = set()  # indices of '{' / '(' tokens already rewritten
    n = len(toks)

    for i, t in enumerate(toks):
        # web::Text( ... ) and web::Text{ ... }
        if (
            t.kind == "ident"
            and t.text == "Text"
            and i + 1 < n
            and toks[i + 1].text in ("(", "{")
            and names_text(toks, i, bare_ok)
        ):
            o = i + 1
            c = matching(toks, o)
            if c is None:
                continue
            args = split_args(toks, o, c)
            if any(is_named(toks, a) for a, _ in args):
                continue
            if len(args) == 2:
                (a1, b1), (a2, b2) = args
                rep = "{.en = %s, .ar = %s}" % (source(src, toks, a1, b1), source(src, toks, a2, b2))
                start = toks[o].start
                if in_macro(toks, i):  # a macro splits its arguments at the comma between braces
                    start = toks[i - 2].start if toks[i - 1].text == "::" else toks[i].start
                    rep = "(%s%s)" % (src[start : toks[o].start], rep)
                edits.append((start, toks[c].end, rep))
                taken.add(o)
            elif len(args) == 1 and only_literals(toks, *args[0]):
                a1, b1 = args[0]
                edits.append((toks[i].start, toks[c].end, "Text::Same(%s)" % source(src, toks, a1, b1)))
                taken.add(o)

    for i, t in enumerate(toks):
        # {"English", "عربي"}
        if t.text != "{" or t.kind != "punct" or i in taken or (i >= 1 and toks[i - 1].text == "Text"):
            continue
        c = matching(toks, i)
        if c is None:
            continue
        args = split_args(toks, i, c)
        # Raw literals hold JSON, SQL or markup in this tree, never a caption.
        if len(args) != 2 or not all(only_strings(toks, a, b) for a, b in args):
            continue
        first, second = (literal_text(toks, a, b) for a, b in args)
        # A toolbar action's caption or hint is a text whatever its letters ({"...", "..."}).
        if (
            i >= 3
            and toks[i - 1].text == "="
            and toks[i - 2].text in TEXT_MEMBERS
            and toks[i - 3].text == "."
        ):
            edits.append((toks[i].start, toks[c].end, named(src, toks, args)))
            continue
        # An English caption has a letter; a number or a sign beside its Arabic words is a table of cases.
        # An Arabic text with Latin letters in it is as likely an English session's name marked "(Arabic)".
        if (
            ARABIC.search(second)
            and not LATIN.search(second)
            and not ARABIC.search(first)
            and LATIN.search(first)
        ):
            (a1, b1), (a2, b2) = args
            edits.append(
                (
                    toks[i].start,
                    toks[c].end,
                    "{.en = %s, .ar = %s}" % (source(src, toks, a1, b1), source(src, toks, a2, b2)),
                )
            )
        elif ARABIC.search(first) and not ARABIC.search(second) and LATIN.search(second):
            notes.append((line_of(src, t.start), "a pair with its Arabic first: " + source(src, toks, i, c)))

    # Rewrites nest (a brace pair inside a web::Text call); apply the outermost and let a later run take the
    # rest, or apply inner ones first when they do not overlap.
    edits.sort()
    kept = []
    last_end = -1
    for e in edits:
        if e[0] >= last_end:
            kept.append(e)
            last_end = e[1]
    out = src
    for start, end, rep in reversed(kept):
        out = out[:start] + rep + out[end:]
    return out, notes, len(kept) < len(edits)


def line_of(src, pos):
    return src.count("\n", 0, pos) + 1


# Named pairs of literals: the texts' own .en and .ar, and the other bilingual pairs' names for the same.
LITERALS = r'((?:(?:u8)?"(?:\\.|[^"\\\n])*"\s*)+)'
NAMED = re.compile(
    r"\.(?:en|English|english)\s*=\s*"
    + LITERALS
    + r",\s*\.(?:ar|Arabic|arabic)\s*=\s*"
    + LITERALS
    + r"(?=[,}])"
)


def literal_value(text):
    return "".join(re.findall(r'"((?:\\.|[^"\\\n])*)"', text))


# A text that names the other language in that language (the switch to the other language) says so on its line
# or the line before.
ON_PURPOSE = "languages swapped on purpose"


def check(path, src):
    faults = []
    lines = src.split("\n")
    for m in NAMED.finditer(src):
        line = line_of(src, m.start())
        if any(ON_PURPOSE in lines[k] for k in (line - 2, line - 1) if 0 <= k < len(lines)):
            continue
        en, ar = literal_value(m.group(1)), literal_value(m.group(2))
        # A name written alike in both (a login, a probe's name) is not a swap; an English text that marks
        # an Arabic name "(Arabic)" has letters of both.
        if ARABIC.search(en) and not LATIN.search(en):
            faults.append((line, "the English holds only Arabic: " + m.group(0).strip()))
        if LATIN.search(ar) and not ARABIC.search(ar) and ar != en:
            faults.append((line, "the Arabic holds no Arabic: " + m.group(0).strip()))
    return faults


# What the compiler says where a text is still built the old way (GCC's wording). The column points into the
# expression that needs the named form or Text::Same.
BUILD_ERROR = re.compile(r"^(?P<path>[^\s:]+):(?P<line>\d+):(?P<col>\d+): error: (?P<what>.*)$")
ERROR_KINDS = [
    ("byname", re.compile(r"could not convert .* to \u2018web::Text::ByName\u2019")),
    (
        "brace",
        re.compile(
            r"convert \u2018<brace-enclosed initializer list>\u2019 to \u2018(?:const )?web::Text&?\u2019"
        ),
    ),
    ("convert", re.compile(r"convert .* to \u2018(?:const )?web::Text&?\u2019")),
    ("call", re.compile(r"no matching function for call to .*<brace-enclosed initializer list>")),
]


def offset_of(src, line, col):
    """Offset of a 1-based line and GCC column in a str. GCC counts display columns: a combining mark (an
    Arabic vowel sign) takes none, a wide character two."""
    start = 0
    for _ in range(line - 1):
        start = src.index("\n", start) + 1
    pos, width = start, 1
    while width < col and pos < len(src) and src[pos] != "\n":
        ch = src[pos]
        if not unicodedata.combining(ch):
            width += 2 if unicodedata.east_asian_width(ch) in ("W", "F") else 1
        pos += 1
    return pos


def enclosing(toks, at):
    """Index of the innermost bracket open before token index `at` and not closed before it."""
    depth = 0
    for j in range(at - 1, -1, -1):
        t = toks[j]
        if t.kind != "punct":
            continue
        if t.text in (")", "]", "}"):
            depth += 1
        elif t.text in OPEN:
            if depth == 0:
                return j
            depth -= 1
    return None


def named(src, toks, args):
    (a1, b1), (a2, b2) = args
    return "{.en = %s, .ar = %s}" % (source(src, toks, a1, b1), source(src, toks, a2, b2))


def same(src, toks, a, b, prefix="web::Text"):
    return "%s::Same(%s)" % (prefix, source(src, toks, a, b))


def fix_line_pairs(src, toks, offset):
    """A call that takes a text through a template (addField<T>) finds no match for a positional pair: names
    the pairs of literals in the call ({"", ""} among them), a lone literal in braces becoming Text::Same."""
    line_start = src.rfind("\n", 0, offset) + 1
    line_end = src.find("\n", offset)
    # The call may go on over the next lines: to the end of the first bracket opened on its line.
    first = next((k for k, t in enumerate(toks) if t.start >= line_start and t.text == "("), None)
    if first is not None and toks[first].start < line_end and matching(toks, first) is not None:
        line_end = max(line_end, toks[matching(toks, first)].end)
    edits = []
    for k, t in enumerate(toks):
        if not (line_start <= t.start < line_end) or t.text != "{" or t.kind != "punct":
            continue
        c = matching(toks, k)
        if c is None:
            continue
        args = split_args(toks, k, c)
        if not args or not all(only_strings(toks, a, b) for a, b in args):
            continue
        if len(args) == 2:
            edits.append((toks[k].start, toks[c].end, named(src, toks, args)))
        elif len(args) == 1:
            edits.append((toks[k].start, toks[c].end, same(src, toks, *args[0])))
    if not edits:
        return None
    out = src[edits[0][0] : edits[-1][1]]
    for start, end, rep in reversed(edits):
        out = out[: start - edits[0][0]] + rep + out[end - edits[0][0] :]
    return (edits[0][0], edits[-1][1], out)


def fix_at(src, offset, kind):
    """One rewrite for the error of `kind` at offset, as (start, end, replacement), or None.

    kind: "byname" (a positional aggregate start: the bracket holds a text's parts), "brace" (a braced list
    where a text is due) or "convert" (a plain string where a text is due)."""
    toks = tokenize(src)
    at = next((k for k, t in enumerate(toks) if t.end > offset), None)
    if at is None:
        return None
    if kind == "call":
        return fix_line_pairs(src, toks, offset)
    if kind == "brace" and toks[at].text == "(":
        # GCC points at the call; the braced argument that is due a text is the one written as a pair.
        c = matching(toks, at)
        pairs = [(a, b) for a, b in split_args(toks, at, c) if toks[a].text == "{" and matching(toks, a) == b]
        pairs = [
            (a, b) for a, b in pairs if len(split_args(toks, a, b)) in (1, 2) and not is_named(toks, a + 1)
        ]
        if len(pairs) != 1:
            return None
        at = pairs[0][0]
    o = at if toks[at].text == "{" else enclosing(toks, at)
    if o is None:
        return None
    c = matching(toks, o)
    if c is None:
        return None
    args = split_args(toks, o, c)
    if any(is_named(toks, a) for a, _ in args):
        return None
    statement = toks[o].text == "{" and any(toks[k].text == ";" for k in range(o + 1, c))
    text_call = o >= 1 and toks[o - 1].text == "Text"
    declaration = (
        o >= 2 and toks[o].text == "(" and toks[o - 1].kind == "ident" and toks[o - 2].text == "Text"
    )
    if statement:
        if kind != "convert":
            return None
        # A returned or assigned plain string: wrap what follows "return" or "=" up to the ";".
        k = at
        while k > o + 1 and toks[k - 1].text not in (";", "{", "}", "return", "="):
            k -= 1
        if toks[k - 1].text not in ("return", "="):
            return None
        e = at
        while toks[e + 1].text != ";":
            e += 1
        return (toks[k].start, toks[e].end, same(src, toks, k, e))
    if text_call or (toks[o].text == "{" and kind in ("byname", "brace")):
        if len(args) == 2:
            return (toks[o].start, toks[c].end, named(src, toks, args))
        if len(args) == 1:
            start = toks[o - 1].start if text_call else toks[o].start
            return (
                start,
                toks[c].end,
                same(src, toks, *args[0], prefix="Text" if text_call else "web::Text"),
            )
        return None
    if declaration and kind == "byname" and len(args) == 2:
        return (toks[o].start, toks[c].end, named(src, toks, args))
    if kind == "byname" and not declaration:
        return None
    # A plain string passed where a text is due: wrap the argument.
    a, b = next(((a, b) for a, b in args if a <= at <= b), (None, None))
    if a is None:
        return None
    return (toks[a].start, toks[b].end, same(src, toks, a, b))


def fix_from_build(log):
    """Applies one rewrite per error the build log reports; returns the files touched."""
    sites = {}
    with open(log, encoding="utf-8", errors="replace") as f:
        for line in f:
            m = BUILD_ERROR.match(line.rstrip("\n"))
            if not m:
                continue
            kind = next((k for k, r in ERROR_KINDS if r.search(m.group("what"))), None)
            if kind is None:
                continue
            path = m.group("path")
            if not os.path.isabs(path):  # ninja names sources from the build folder
                path = os.path.join("build", "debug", path)
            path = os.path.relpath(os.path.normpath(path))
            if path.startswith("..") or path.startswith("build" + os.sep):
                continue  # only the project's own sources: never a system header or a generated file
            sites.setdefault(path, set()).add((int(m.group("line")), int(m.group("col")), kind))
    # The places are the build's: a source changed since would be rewritten at the wrong place.
    stale = [p for p in sites if os.path.getmtime(p) > os.path.getmtime(log)]
    if stale:
        raise SystemExit("changed since the build: %s; build again first" % ", ".join(sorted(stale)))
    touched = []
    for path, places in sorted(sites.items()):
        with open(path, encoding="utf-8") as f:
            src = f.read()
        edits = []
        for line, col, kind in sorted(places):
            e = fix_at(src, offset_of(src, line, col), kind)
            if e is None:
                print("%s:%d:%d: left for a hand" % (path, line, col))
            elif e not in edits:
                edits.append(e)
        edits.sort()
        out = src
        last = None
        for start, end, rep in reversed(edits):
            if last is not None and end > last:
                print("%s: overlapping rewrites near offset %d; run the build again" % (path, start))
                continue
            out = out[:start] + rep + out[end:]
            last = start
        if out != src:
            with open(path, "w", encoding="utf-8") as f:
                f.write(out)
            touched.append(path)
    return touched


def tracked_files():
    # The documents too: their examples are copied into screens.
    out = subprocess.run(
        ["git", "ls-files", "--", "*.cpp", "*.h", "*.md"], capture_output=True, text=True, check=True
    )
    return [f for f in out.stdout.splitlines() if f]


def main(argv):
    start_dir = os.getcwd()
    os.chdir(os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
    check_only = "--check" in argv
    if "--from-build" in argv:
        log = argv[argv.index("--from-build") + 1]
        touched = fix_from_build(
            os.path.abspath(os.path.join(start_dir, log)) if not os.path.isabs(log) else log
        )
        if touched:
            subprocess.run(["clang-format", "-i"] + touched, check=True)
        print("rewrote %d files from the build's errors" % len(touched))
        return 0
    files = [a for a in argv if not a.startswith("--")] or tracked_files()
    failed = False
    touched = []
    for path in files:
        if path == "platform/web/text.h":
            continue
        with open(path, encoding="utf-8") as f:
            src = f.read()
        if check_only:
            for line, what in check(path, src):
                print("%s:%d: %s" % (path, line, what))
                failed = True
            continue
        out = src
        for _ in range(5):  # nested rewrites settle in a few rounds
            out, notes, more = rewrite(out)
            if not more:
                break
        if out != src:
            with open(path, "w", encoding="utf-8") as f:
                f.write(out)
            touched.append(path)
        for line, what in notes:
            print("%s:%d: %s" % (path, line, what))
    sources = [p for p in touched if p.endswith((".cpp", ".h"))]
    if sources:
        subprocess.run(["clang-format", "-i"] + sources, check=True)
    if touched:
        print("rewrote %d files" % len(touched))
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
