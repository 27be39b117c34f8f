"""Sections of docs/performance.md that a script of their own measures apart from
`./lumivox bench --report`: each between "<!-- NAME: SCRIPT -->" and "<!-- /NAME -->"."""

SECTIONS = [("windows", "tools/perf/windows-vs-linux.py"), ("python", "bench/python-vs-renderer.py")]


def markers(name):
    script = dict(SECTIONS)[name]
    return f"<!-- {name}: {script} -->", f"<!-- /{name} -->"


def write(path, name, lines):
    """Replaces the section in the file at path (or appends it) with lines between its markers."""
    begin, end = markers(name)
    section = "\n".join([begin, *lines, end])
    try:
        with open(path) as f:
            text = f.read()
    except FileNotFoundError:
        text = ""
    if begin in text and end in text:
        text = text[:text.index(begin)] + section + text[text.index(end) + len(end):]
    else:
        text = text.rstrip("\n") + "\n\n" + section + "\n"
    with open(path, "w") as f:
        f.write(text)
    return section


def kept(text):
    """The measured-apart sections found in text, each whole with its markers, in order."""
    found = []
    for name, _ in SECTIONS:
        begin, end = markers(name)
        if begin in text and end in text:
            found.append(text[text.index(begin):text.index(end) + len(end)])
    return found
