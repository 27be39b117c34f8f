#!/usr/bin/env python3
"""Writes docs/manual.md from manual.md.in: every line "@params ID ..." becomes a table of
those parameters with their ranges and defaults, read from lumivox-render --list-params, and
the line "@shortcuts" the editor's keyboard shortcuts, read from their table in the source, so
the manual always tells the truth about them. Usage: make-manual.py RENDERER TEMPLATE OUT"""
import os
import re
import subprocess
import sys

SHORTCUTS = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "src", "editor", "EditorShortcuts.h")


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


def number(text):
    value = float(text)
    return str(int(value)) if value == int(value) else f"{value:g}"


def main():
    renderer, template, out = sys.argv[1:4]
    listing = subprocess.run([renderer, "--list-params"], check=True, capture_output=True, text=True,
                             env={"HOME": "/tmp", "XDG_CONFIG_HOME": "/tmp/.lumivox-manual"}).stdout
    params = {}
    for line in listing.splitlines():
        pid, name, kind, value_range, interval, default, _current = line.split("\t")
        params[pid] = (name, kind, value_range, default)

    lines = []
    for line in open(template):
        if line.strip() == "@shortcuts":
            lines.extend(shortcut_table())
            continue
        if not line.startswith("@params"):
            lines.append(line.rstrip("\n"))
            continue
        lines.append("| control | parameter | range | default |")
        lines.append("|---|---|---|---|")
        for pid in line.split()[1:]:
            name, kind, value_range, default = params[pid]
            if kind == "choice":
                items = value_range.split("|")
                shown, default_shown = ", ".join(items), items[int(float(default))]
            elif kind == "bool":
                shown, default_shown = "off, on", "on" if float(default) >= 0.5 else "off"
            else:
                low, high = value_range.split("..")
                shown, default_shown = f"{number(low)} to {number(high)}", number(default)
            lines.append(f"| {name} | `{pid}` | {shown} | {default_shown} |")
    with open(out, "w") as f:
        f.write("\n".join(lines) + "\n")


if __name__ == "__main__":
    main()
