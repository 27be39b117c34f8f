#!/usr/bin/env python3
"""Writes docs/manual.md from manual.md.in: every line "@params ID ..." becomes a table of
those parameters with their ranges and defaults, read from lumivox-render --list-params ("ID0..7"
is one row for a numbered family), and it fails when a parameter has no row anywhere; the
line "@shortcuts" the editor's keyboard shortcuts, read from their table in the source; and the
line "@options" the renderer's options, each with its argument and the first sentence of its
description, read from lumivox-render --help; so the manual always tells the truth about them.
Usage: make-manual.py RENDERER TEMPLATE OUT"""
import os
import re
import subprocess
import sys

SHORTCUTS = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "src", "editor", "window", "EditorShortcuts.h")


def shortcut_table():
    """The table of EditorShortcuts.h as rows of (keys, what); one row per action, its keys
    joined with "or"."""
    rows = {}
    with open(SHORTCUTS) as f:
        for action, keys, what in re.findall(r'\{\s*Action::(\w+),[^"\n]*"([^"]+)",\s*"([^"]+)"\s*\}', f.read()):
            rows.setdefault(action, ([], what))[0].append(keys)
    lines = ["| keys | what they do |", "|---|---|"]
    for keys, what in rows.values():
        lines.append(f"| {' or '.join(keys)} | {what} |")
    return lines


def options_list(help_text):
    """lumivox-render --help as a list per part of the help (its heading up to the first comma
    or colon): each option as it is written, with the first sentence of its description."""
    sections, paragraph = [], []
    for line in help_text.splitlines():
        option = re.fullmatch(r"  (-\S.*?)(?: {2,}(.*))?", line)
        if option:
            if paragraph:
                sections.append((re.split(r"[,:]", paragraph[0])[0], []))
                paragraph = []
            sections[-1][1].append((option.group(1), [option.group(2)] if option.group(2) else []))
        elif line.startswith(" ") and sections and sections[-1][1]:
            # The description's lines; the example under it is left to --help.
            if not line.strip().startswith("e.g. "):
                sections[-1][1][-1][1].append(line.strip())
        elif line.strip():
            paragraph.append(line)
        else:
            paragraph = []
    lines = []
    for title, options in sections:
        lines.extend([f"{title}:", ""])
        for label, description in options:
            sentence = re.split(r"(?<=\.) +(?=[A-Z])", " ".join(description))[0].rstrip(".")
            lines.append(f"- `{label}`: {sentence}")
        lines.append("")
    return lines[:-1]


def number(text):
    value = float(text)
    return str(int(value)) if value == int(value) else f"{value:g}"


def family(token):
    """"modSource0..7" names modSource0 to modSource7; any other token names itself."""
    match = re.fullmatch(r"([A-Za-z]+)(\d+)\.\.(\d+)", token)
    if not match:
        return [token]
    stem, first, last = match.group(1), int(match.group(2)), int(match.group(3))
    return [f"{stem}{n}" for n in range(first, last + 1)]


def shown_range(kind, value_range, default):
    if kind == "choice":
        items = value_range.split("|")
        return ", ".join(items), items[int(float(default))]
    if kind == "bool":
        return "off, on", "on" if float(default) >= 0.5 else "off"
    low, high = value_range.split("..")
    return f"{number(low)} to {number(high)}", number(default)


def main():
    renderer, template, out = sys.argv[1:4]

    def run(option):
        return subprocess.run([renderer, option], check=True, capture_output=True, text=True,
                              env={"HOME": "/tmp", "XDG_CONFIG_HOME": "/tmp/.lumivox-manual"}).stdout

    listing = run("--list-params")
    params = {}
    for line in listing.splitlines():
        pid, name, kind, value_range, interval, default, _current = line.split("\t")
        params[pid] = (name, kind, value_range, default)

    lines, listed = [], set()
    for line in open(template):
        if line.strip() == "@shortcuts":
            lines.extend(shortcut_table())
            continue
        if line.strip() == "@options":
            lines.extend(options_list(run("--help")))
            continue
        if not line.startswith("@params"):
            lines.append(line.rstrip("\n"))
            continue
        lines.append("| control | parameter | range | default |")
        lines.append("|---|---|---|---|")
        for token in line.split()[1:]:
            members = family(token)
            listed.update(members)
            rows = [params[pid] for pid in members]
            name, kind, value_range, default = rows[0]
            shown, default_shown = shown_range(kind, value_range, default)
            if len(members) > 1:
                # One row for the family: its numbers as a span, a default per member if they differ.
                first, last = re.search(r"\d+", rows[0][0]).group(), re.search(r"\d+", rows[-1][0]).group()
                name = re.sub(r"\d+", f"{first} to {last}", name, count=1)
                if len({row[3] for row in rows}) > 1:
                    default_shown = ", ".join(shown_range(*row[1:])[1] for row in rows)
                lines.append(f"| {name} | `{members[0]}` to `{members[-1]}` | {shown} | {default_shown} |")
            else:
                lines.append(f"| {name} | `{token}` | {shown} | {default_shown} |")
    missing = [pid for pid in params if pid not in listed]
    if missing:
        print("make-manual: the manual lists no row for " + ", ".join(missing), file=sys.stderr)
        return 1
    with open(out, "w") as f:
        f.write("\n".join(lines) + "\n")
    return 0


if __name__ == "__main__":
    sys.exit(main())
