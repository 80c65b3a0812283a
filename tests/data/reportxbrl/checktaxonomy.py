#!/usr/bin/env python3
"""Reads an XBRL instance against the names lists (tests/data/xbrlnames/taxonomy.txt, and participants.txt for the
participants' document), independently of the program: every fact's namespace is a list's for its prefix, its
element is in that list, its context is of the element's period type, an amount stands in a currency, a ratio in
"pure", a count in a unit that is neither; every unit's measure is ISO 4217's or XBRL's, as the taxonomy declares none
of its own; a value of an enumerated type is one of its values word for word; and the schema references are files
the list names, all from the list whose namespaces the facts use.
Exits 0 when the instance holds, 1 with the faults on stderr."""

import pathlib
import re
import sys
import xml.etree.ElementTree as ET

INSTANCE = "{http://www.xbrl.org/2003/instance}"
LINK = "{http://www.xbrl.org/2003/linkbase}"
XLINK = "{http://www.w3.org/1999/xlink}"
LISTS = pathlib.Path(__file__).resolve().parent.parent / "xbrlnames"
MEASURE = re.compile(r"(iso4217:[A-Z]{3}|xbrli:pure|xbrli:shares)$")


def read_names(names):
    """The list's namespaces by address, its elements with their period and item type, its schema files and the
    values of its enumerated item types."""
    namespaces, elements, schemas, enumerations = {}, {}, set(), {}
    for line in (LISTS / names).read_text(encoding="utf-8").splitlines():
        enumerated = re.match(r"#\s+enum\s+(\S+)\s\s(.+)$", line)
        if enumerated:
            enumerations.setdefault(enumerated.group(1), set()).add(enumerated.group(2))
            continue
        declared = re.match(r"#\s+(se-[a-z-]+)\s+(http://\S+)", line)
        if declared:
            namespaces[declared.group(2)] = declared.group(1)
            continue
        schema = re.match(r"#\s+schema\s+(http://\S+)", line)
        if schema:
            schemas.add(schema.group(1))
            continue
        words = line.split("#", 1)[0].split()
        if len(words) == 4:
            elements[words[0]] = (words[1], words[3])
        elif len(words) == 2:
            elements[words[0]] = (words[1], "")
    return namespaces, elements, schemas, enumerations


def faults(path):
    root = ET.parse(path).getroot()
    found = []
    uses = {tag[1:].split("}", 1)[0] for tag in (fact.tag for fact in root.iter()) if tag.startswith("{")}
    names = "participants.txt" if any("/se/br/proc-" in uri for uri in uses) else "taxonomy.txt"
    namespaces, elements, schemas, enumerations = read_names(names)
    refs = [ref.get(XLINK + "href", "") for ref in root.iter(LINK + "schemaRef")]
    if not refs or not all(ref in schemas for ref in refs):
        found.append(f"schema references not the files {names} names: {refs}")
    periods = {}
    for context in root.iter(INSTANCE + "context"):
        periods[context.get("id")] = "instant" if context.find(f"{INSTANCE}period/{INSTANCE}instant") is not None \
            else "duration"
    measures = {unit.get("id"): "".join(m.text or "" for m in unit.iter(INSTANCE + "measure"))
                for unit in root.iter(INSTANCE + "unit")}
    for unit, measure in measures.items():
        if not MEASURE.match(measure):
            found.append(f"unit {unit}: measure {measure!r} is not ISO 4217's or XBRL's")
    for fact in root.iter():
        context = fact.get("contextRef")
        if context is None:
            continue
        uri, name = fact.tag[1:].split("}", 1)
        prefix = namespaces.get(uri)
        if prefix is None:
            found.append(f"{name}: namespace {uri} is not the taxonomy's")
            continue
        element = f"{prefix}:{name}"
        if element not in elements:
            found.append(f"{element}: not in the taxonomy")
            continue
        period, kind = elements[element]
        if periods.get(context) != period:
            found.append(f"{element} in {context}: a {period} element in a {periods.get(context)} context")
        measure = measures.get(fact.get("unitRef"), "")
        if kind in enumerations and (fact.text or "") not in enumerations[kind]:
            found.append(f"{element} in {context}: {fact.text!r} is none of the values its type enumerates")
        if kind == "monetaryItemType" and not measure.startswith("iso4217:"):
            found.append(f"{element} in {context}: an amount in {measure!r}")
        if kind == "pureItemType" and measure != "xbrli:pure":
            found.append(f"{element} in {context}: a ratio in {measure!r}")
        if kind == "decimalItemType" and (measure.startswith("iso4217:") or not measure):
            found.append(f"{element} in {context}: a count in {measure!r}")
    return found


if __name__ == "__main__":
    problems = faults(sys.argv[1])
    for problem in problems:
        print(problem, file=sys.stderr)
    sys.exit(1 if problems else 0)
