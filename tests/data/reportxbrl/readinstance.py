#!/usr/bin/env python3
"""Reads an XBRL instance as a receiver does, with a reader of its own: the XML and its namespaces must parse, every
fact must stand in a namespace, name a declared context, and appear once in its place (the same element and
context twice under one parent is a repeated fact). Exits 0 when the instance holds, 1 with the faults on stderr."""

import sys
import xml.etree.ElementTree as ET

INSTANCE = "{http://www.xbrl.org/2003/instance}"


def faults(path):
    try:
        root = ET.parse(path).getroot()
    except ET.ParseError as error:
        return [f"not readable: {error}"]
    contexts = {context.get("id") for context in root.iter(INSTANCE + "context")}
    found = []
    for parent in root.iter():
        seen = set()
        for fact in parent:
            context = fact.get("contextRef")
            if context is None:
                continue
            if not fact.tag.startswith("{"):
                found.append(f"{fact.tag} has no namespace")
            if context not in contexts:
                found.append(f"{fact.tag} names the undeclared context {context}")
            if (fact.tag, context) in seen:
                found.append(f"{fact.tag} in {context} twice")
            seen.add((fact.tag, context))
    return found


if __name__ == "__main__":
    problems = faults(sys.argv[1])
    for problem in problems:
        print(problem, file=sys.stderr)
    sys.exit(1 if problems else 0)
