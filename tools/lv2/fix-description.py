#!/usr/bin/env python3
"""Mends the LV2 description that JUCE 7.0.5 writes into the bundle, after every build of it.

dsp.ttl:
- Its scale points carry normalised values (stutter rate "1/16" as 0.333333), while the
  parameter's range is its own (0 ... 9): point k of a parameter becomes its minimum + k.
- Its maintainer's mailbox is the bare address, a relative URI that resolves to the file itself;
  it becomes a mailto: URI.
- It requires a URID map, the options and a bounded block length, which the plug-in's own entry
  point supplies to hosts that leave them out: they become optional features.
- Its event ports, which the entry point serves when a host leaves them unconnected, are marked
  lv2:connectionOptional.
- Its enabled port is lv2:toggled, which GStreamer turns into a switch that starts off, ignoring
  the port's default of 1: every pipeline would bypass the plug-in. Without the property the
  port is a plain control from 0 to 1 whose default hosts take; its designation still makes
  it the host's bypass.
- It gives parameters (not ports) port properties, and the plug-in a maintainer and a release
  without saying it is a project: the properties go (each parameter's scale points still list
  its steps), and the plug-in is also a doap:Project.
- The factory presets keep their program in a property of the plug-in's own, which it defines
  here with a label: stored sessions and presets hold it as they are.
ui.ttl:
- It lists ui:noUserResize, a feature, as extension data, and opts:interface, extension data,
  as a feature: each goes where it belongs.

Every change leaves a mended file as it is, so the script may run on its own output.
Usage: fix-description.py BUNDLE_DIR
"""
import os
import re
import sys

PROGRAM_PROPERTY = """
plug:Program
	a rdf:Property ;
	rdfs:label "Program" ;
	rdfs:comment "The factory sound that a factory preset loads, by its number." ;
	rdfs:range xsd:int .
"""


def fix_parameter(block):
    # Parameters are not ports: their steps are in their scale points.
    block = re.sub(r"\n\tlv2:portProperty [^;]*;", "", block)
    if "lv2:scalePoint" not in block:
        return block
    minimum = re.search(r"lv2:minimum\s+(-?[0-9.]+)", block)
    start = float(minimum.group(1)) if minimum else 0.0
    counter = iter(range(1 << 20))

    def value(match):
        v = start + next(counter)
        return match.group(1) + ("%d" % v if v == int(v) else repr(v))

    return re.sub(r"(rdf:value\s+)-?[0-9.e+-]+", value, block)


def fix_plugin(text):
    text = re.sub(r"foaf:mbox <(?!mailto:)([^>]+@[^>]+)>", r"foaf:mbox <mailto:\1>", text)
    text = re.sub(r"\n\ta lv2:Plugin ;", "\n\ta lv2:Plugin , doap:Project ;", text)
    # The entry point supplies what the framework required of every host.
    required = []
    text = edit_list(text, "lv2:requiredFeature", lambda items: required.extend(items) or items)
    text = re.sub(r"\n\tlv2:requiredFeature\n(?:\t\t[^\n]*\n)*?\t\t[^\n]*;", "", text)
    text = edit_list(text, "lv2:optionalFeature", lambda items: items + [f for f in required if f not in items])
    text = re.sub(r"(\ta lv2:(?:In|Out)putPort , atom:AtomPort ;\n)(?!\t\tlv2:portProperty)",
                  r"\1\t\tlv2:portProperty lv2:connectionOptional ;\n", text)
    text = re.sub(r'(lv2:symbol "enabled" ;(?:\n\t\t[^\n]*)*?\n\t\tlv2:portProperty )lv2:toggled , ', r"\1", text)
    if "\nplug:Program\n" not in text:
        text = text.rstrip("\n") + "\n" + PROGRAM_PROPERTY
    return text


def fix_dsp(text):
    # Statements end with " ." at the end of a line; each parameter is one statement.
    statements = re.split(r"(?<= \.)\n", text)
    text = "\n".join(fix_parameter(s) if s.lstrip().startswith("plug:") else s for s in statements)
    return fix_plugin(text)


def edit_list(text, predicate, edit):
    """Applies edit to the objects of one predicate, written one a line as JUCE writes them."""
    match = re.search(r"(\n\t%s\n)((?:\t\t[^\n]*\n)*?\t\t[^\n]*;)" % re.escape(predicate), text)
    if not match:
        return text
    items = [i.strip(" \t,;") for i in match.group(2).split("\n")]
    items = edit(items)
    return text.replace(match.group(0), match.group(1) + " ,\n".join("\t\t" + i for i in items) + " ;")


def fix_ui(text):
    text = edit_list(text, "lv2:extensionData", lambda items: [i for i in items if i != "ui:noUserResize"])
    text = edit_list(text, "lv2:optionalFeature",
                     lambda items: ["ui:noUserResize"] * ("ui:noUserResize" not in items) + [i for i in items if i != "opts:interface"])
    return text


def rewrite(path, fix):
    with open(path, encoding="utf-8") as f:
        text = f.read()
    with open(path + ".tmp", "w", encoding="utf-8") as f:
        f.write(fix(text))
    os.replace(path + ".tmp", path)


def main(bundle):
    rewrite(os.path.join(bundle, "dsp.ttl"), fix_dsp)
    rewrite(os.path.join(bundle, "ui.ttl"), fix_ui)


if __name__ == "__main__":
    if len(sys.argv) != 2:
        sys.exit("usage: fix-description.py BUNDLE_DIR")
    main(sys.argv[1])
