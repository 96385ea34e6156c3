#!/usr/bin/env python3
"""Convert language tables between their shipped form and an editable UTF-8 text.

A language table is INI text in UTF-16 little-endian with the byte-order mark FF FE and CR LF
line ends. Editors and diff tools handle UTF-8 better, so tables are edited as UTF-8 text and
written back:

    tools/langtable.py to-utf8 data/lang/101.ini > /tmp/101.txt
    (edit /tmp/101.txt)
    tools/langtable.py from-utf8 /tmp/101.txt data/lang/101.ini

Only the encoding and the line ends change; the escapes "#13#" and "#10#" for line breaks inside
a text are kept as they are in both forms.

New texts written as UTF-8 INI text are merged into a table in place; a key already in its
section gets the new text, other keys are added at the end of their section, new sections at the
end of the table:

    tools/langtable.py merge data/lang/101.ini new-texts.txt
"""

import re
import sys

BOM = b"\xff\xfe"
_LINE_END = re.compile(r"\r\n|\r|\n")


def read_table(path):
    data = open(path, "rb").read()
    if not data.startswith(BOM):
        raise ValueError(f"{path}: not a language table (no UTF-16 LE byte-order mark)")
    return data[len(BOM) :].decode("utf-16-le")


def split_lines(text):
    lines = _LINE_END.split(text)
    if lines and lines[-1] == "":
        lines.pop()
    return lines


def to_utf8(path):
    out = "".join(line + "\n" for line in split_lines(read_table(path)))
    sys.stdout.buffer.write(out.encode("utf-8"))


def from_utf8(source, target):
    text = open(source, "rb").read().decode("utf-8")
    if text.startswith("\ufeff"):
        text = text[1:]
    body = "".join(line + "\r\n" for line in split_lines(text))
    with open(target, "wb") as f:
        f.write(BOM + body.encode("utf-16-le"))


def parse_sections(lines):
    """The (section, [(key, line)]) pairs of INI lines, in order; lines before any section are dropped."""
    sections = []
    for line in lines:
        stripped = line.strip()
        if stripped.startswith("[") and stripped.endswith("]"):
            sections.append((stripped[1:-1], []))
        elif sections and "=" in line:
            sections[-1][1].append((line.split("=", 1)[0].strip().lower(), line))
    return sections


def merge(table, fragment):
    lines = split_lines(read_table(table))
    text = open(fragment, "rb").read().decode("utf-8").lstrip("\ufeff")
    for section, entries in parse_sections(split_lines(text)):
        header = None
        for i, line in enumerate(lines):
            if line.strip().lower() == f"[{section.lower()}]":
                header = i
                break
        if header is None:
            lines.append(f"[{section}]")
            header = len(lines) - 1
        for key, entry in entries:
            end = header + 1
            while end < len(lines) and not lines[end].strip().startswith("["):
                end += 1
            for i in range(header + 1, end):
                if "=" in lines[i] and lines[i].split("=", 1)[0].strip().lower() == key:
                    lines[i] = entry
                    break
            else:
                # After the section's last text, before the blank lines that part it from the next.
                at = end
                while at > header + 1 and not lines[at - 1].strip():
                    at -= 1
                lines.insert(at, entry)
    with open(table, "wb") as f:
        f.write(BOM + "".join(line + "\r\n" for line in lines).encode("utf-16-le"))


def main(argv):
    if len(argv) == 3 and argv[1] == "to-utf8":
        to_utf8(argv[2])
    elif len(argv) == 4 and argv[1] == "from-utf8":
        from_utf8(argv[2], argv[3])
    elif len(argv) >= 4 and argv[1] == "merge":
        for fragment in argv[3:]:
            merge(argv[2], fragment)
    else:
        sys.stderr.write("usage: langtable.py to-utf8 FILE.ini\n       langtable.py from-utf8 IN.txt OUT.ini\n"
            "       langtable.py merge TABLE.ini TEXTS.txt...\n")
        return 2
    return 0


if __name__ == "__main__":
    try:
        sys.exit(main(sys.argv))
    except (OSError, ValueError) as e:
        sys.stderr.write(f"langtable.py: {e}\n")
        sys.exit(1)
