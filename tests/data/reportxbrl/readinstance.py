#!/usr/bin/env python3
"""Reads an XBRL instance as a receiver does, with a reader of its own: the XML and its namespaces must parse, every
fact must stand in a namespace, name a declared context, and appear once in its place (the same element and
context twice under one parent is a repeated fact); a number (a fact with decimals) must name a declared unit; and
where the balance sheet's two totals stand in one context they must agree (with --balanced, they must stand in at
least one). The values are read as far as their type shows without the taxonomy's schema files: a number carries
decimals and holds a number, a fact without a unit carries no decimals, and a date ("...Datum") is a calendar date.
The changes in equity add up as the taxonomy reads them: in each column of the table, the balance at the year's start
and the year's changes give the balance at its end, where a dividend, a repaid contribution and own shares bought
are filed as the positive amounts that lower equity (the taxonomy's example instances file their dividend so) and
every other change with the sign of its effect; to the unit, as the table's balances are the balance sheet's.
Exits 0 when the instance holds, 1 with the faults on stderr."""

import datetime
import re
import sys
import xml.etree.ElementTree as ET

INSTANCE = "{http://www.xbrl.org/2003/instance}"
# The balance sheet's two sides: total assets, total equity and liabilities.
BALANCE_TOTALS = ("Tillgangar", "EgetKapitalSkulder")
# The table's columns: the balance each column opens and closes with, and the taxonomy's columns whose changes it
# holds ("ForandringEgetKapitalAretsResultatUtdelning" is a change of the year's result, in free equity). The
# taxonomy spells one of its revaluation reserve's changes without the "l".
EQUITY_COLUMNS = (
    ("ForandringEgetKapitalTotalt", ("Totalt",)),
    ("BundetEgetKapital", ("Aktiekapital", "EjRegistreratAktiekapital", "Reservfond", "Uppskrivningsfond")),
    ("FrittEgetKapital", ("Overkursfond", "BalanseratResultat", "AretsResultat")),
)
EQUITY_CHANGE = re.compile(r"ForandringEgetKapital?(Totalt|Aktiekapital|EjRegistreratAktiekapital|Reservfond|"
                           r"Uppskrivningsfond|Overkursfond|BalanseratResultat|AretsResultat)([A-Z][A-Za-z]*)")
# The kinds of change filed as the amounts that lower equity.
EQUITY_REDUCTIONS = ("Utdelning", "AterbetalningAktieagartillskott", "EgnaAktier", "ForandringEgnaAktier")


def local(tag):
    return tag.rsplit("}", 1)[-1]


NUMBER = re.compile(r"-?[0-9]+(\.[0-9]+)?")
DECIMALS = re.compile(r"INF|-?[0-9]+")


def value_faults(fact, context):
    name = f"{fact.tag} in {context}"
    text = (fact.text or "").strip()
    if fact.get("unitRef") is not None:
        found = [] if DECIMALS.fullmatch(fact.get("decimals") or "") else [f"{name} has no decimals"]
        return found + ([] if NUMBER.fullmatch(text) else [f"{name} holds no number: {text!r}"])
    if fact.get("decimals") is not None:
        return [f"{name} has decimals without a unit"]
    if local(fact.tag).endswith("Datum"):
        try:
            datetime.date.fromisoformat(text)
        except ValueError:
            return [f"{name} holds no date: {text!r}"]
    return []


def periods(root):
    """Each context's period: (start, end) of a duration, (None, day) of an instant."""
    found = {}
    for context in root.iter(INSTANCE + "context"):
        instant = context.find(f"{INSTANCE}period/{INSTANCE}instant")
        start = context.find(f"{INSTANCE}period/{INSTANCE}startDate")
        end = context.find(f"{INSTANCE}period/{INSTANCE}endDate")
        try:
            if instant is not None:
                found[context.get("id")] = (None, datetime.date.fromisoformat(instant.text.strip()))
            elif start is not None and end is not None:
                found[context.get("id")] = (datetime.date.fromisoformat(start.text.strip()),
                                            datetime.date.fromisoformat(end.text.strip()))
        except (AttributeError, ValueError):
            continue
    return found


def equity_faults(root):
    spans = periods(root)
    balances, changes = {}, {}
    for fact in root.iter():
        name, context = local(fact.tag), fact.get("contextRef")
        if context not in spans or fact.get("unitRef") is None or not NUMBER.fullmatch((fact.text or "").strip()):
            continue
        value = float(fact.text)
        start, end = spans[context]
        if start is None:
            balances[(name, end)] = value
            continue
        change = EQUITY_CHANGE.fullmatch(name)
        if change and name != "ForandringEgetKapitalTotalt":
            sign = -1 if change.group(2) in EQUITY_REDUCTIONS else 1
            changes.setdefault((change.group(1), start, end), []).append(sign * value)
    found = []
    for balance, columns in EQUITY_COLUMNS:
        for start, end in sorted({(s, e) for (c, s, e) in changes if c in columns}):
            opening = balances.get((balance, start - datetime.timedelta(days=1)))
            closing = balances.get((balance, end))
            # An instance without the year before files no balance at its start: there is nothing to add up from.
            if opening is None and not any(day == start - datetime.timedelta(days=1) for (_, day) in balances):
                continue
            if opening is None or closing is None:
                found.append(f"the changes in equity of {balance} from {start} to {end} lack a balance to add up to")
                continue
            total = opening + sum(sum(changes.get((c, start, end), [])) for c in columns)
            if abs(total - closing) > 0.005:
                found.append(f"the changes in equity of {balance} do not add up: {opening} and the changes give "
                             f"{total}, not {closing}")
    return found


def faults(path, balanced=False):
    try:
        root = ET.parse(path).getroot()
    except ET.ParseError as error:
        return [f"not readable: {error}"]
    contexts = {context.get("id") for context in root.iter(INSTANCE + "context")}
    units = {unit.get("id") for unit in root.iter(INSTANCE + "unit")}
    found = []
    totals = {}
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
            if fact.get("decimals") is not None and fact.get("unitRef") not in units:
                found.append(f"{fact.tag} in {context} names no declared unit")
            found += value_faults(fact, context)
            if local(fact.tag) in BALANCE_TOTALS:
                totals.setdefault(context, {})[local(fact.tag)] = fact.text
    for context, sides in sorted(totals.items()):
        if len(sides) == 2 and sides[BALANCE_TOTALS[0]] != sides[BALANCE_TOTALS[1]]:
            found.append(f"the balance sheet does not balance in {context}: {sides}")
    if balanced and not any(len(sides) == 2 for sides in totals.values()):
        found.append("no context holds both totals of the balance sheet")
    return found + equity_faults(root)


if __name__ == "__main__":
    arguments = [argument for argument in sys.argv[1:] if argument != "--balanced"]
    problems = faults(arguments[0], balanced="--balanced" in sys.argv[1:])
    for problem in problems:
        print(problem, file=sys.stderr)
    sys.exit(1 if problems else 0)
